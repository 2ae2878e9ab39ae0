// Dialog controls driven by queued keys and clicks, one RunControls step at a time.
#include <gtest/gtest.h>

#include <functional>

#include "kit/kit.h"
#include "kit_test_input.h"
#include "pc/pump.h"

namespace {

// Three buttons on row 5 of the screen window: " OK " at 10, "Cancel" at 20, "Help" at 30.
struct ThreeButtons : KitScreen {
  ThreeButtons() {
    BeginControls(1, 3, 1);
    AddButton(1, 10, 5);
    SetButtonCaption(1, " OK ");
    AddButton(2, 20, 5);
    SetButtonCaption(2, "Cancel");
    AddButton(3, 30, 5);
    SetButtonCaption(3, "Help");
  }
};

TEST(KitButtons, TabAndShiftTabMoveTheFocusRoundAndEnterPressesTheFocusedOne) {
  ThreeButtons s;
  s.Key(host::Key::Tab);
  s.Key(host::Key::Tab);
  s.Key(host::Key::Tab);  // round to the first
  s.Key(host::Key::Tab, true);  // back to the third
  s.Key(host::Key::Enter);
  EXPECT_EQ(RunUntilReport(), (StepReport{3, 1, 13}));
}

TEST(KitButtons, EscAndOtherUnusedKeysAreReportedWithoutCompleting) {
  ThreeButtons s;
  s.Key(host::Key::Escape);
  EXPECT_EQ(RunUntilReport(), (StepReport{1, 0, 27}));
  s.Alt('p');
  EXPECT_EQ(RunUntilReport(), (StepReport{1, 0, 0x1900}));
  s.Key(host::Key::F5);
  EXPECT_EQ(RunUntilReport(), (StepReport{1, 0, 0x3F00}));
}

TEST(KitButtons, SpacePressesTheFocusedButtonUnlessItsButtonPassesSpaceOn) {
  ThreeButtons s;
  s.Key(host::Key::Space);
  EXPECT_EQ(RunUntilReport(), (StepReport{1, 1, 13}));
  AddButton(2, 20, 5, 11, kButtonPassesSpace);
  SetButtonCaption(2, "Cancel");
  FocusControl(2);
  s.Key(host::Key::Space);
  EXPECT_EQ(RunUntilReport(), (StepReport{2, 0, 32}));
  s.Key(host::Key::Enter);
  EXPECT_EQ(RunUntilReport(), (StepReport{2, 1, 13})) << "Enter still presses it";
}

TEST(KitButtons, AClickPressesTheButtonUnderThePointerOnRelease) {
  ThreeButtons s;
  s.ClickCell(22, 5);
  StepReport r = RunUntilReport();
  EXPECT_EQ(r, (StepReport{2, 1, 13}));
  // The focus followed the click: Enter now presses the same button.
  s.Key(host::Key::Enter);
  EXPECT_EQ(RunUntilReport(), (StepReport{2, 1, 13}));
}

TEST(KitButtons, PressThenSlideOffBeforeReleaseChoosesNothing) {
  ThreeButtons s;
  s.Down(20 * 8, 4 * 14 + 7);
  s.Move(200, 200, 30000);
  s.Up(200, 200, 60000);
  for (int i = 0; i < 30; i++) EXPECT_EQ(RunStep().done, 0);
  EXPECT_EQ(RunStep().id, 2) << "the pressed button took the focus all the same";
}

TEST(KitButtons, ABoxStaysWithinItsCaptionsCells) {
  // The name dialog's two buttons side by side, and a Cancel flush with the window's frame.
  struct Place {
    int column, row;
    const char* caption;
  } places[] = {{21, 1, "Over Write"}, {31, 1, "New Name"}, {1, 3, "Cancel"}};
  constexpr int kLeft = 20, kTop = 8;
  KitScreen s;
  pc::Video& video = s.machine.machine->video;
  for (int y = 0; y < pc::kVideoHeight; y++) {
    for (int x = 0; x < pc::kVideoWidth; x++) pc::PutPixel(video, x, y, (x * 3 + y * 5) % 16);
  }
  OpenWindow(kLeft, kTop, 61, 13, 17, 31, "", true, 4);
  auto inside = [&](const Place& p, int x, int y) {
    int x1 = (kLeft + p.column - 1) * 8, y1 = (kTop + p.row - 1) * 14;
    int x2 = x1 + 8 * int(std::string(p.caption).size()) - 1, y2 = y1 + 13;
    return x >= x1 && x <= x2 && y >= y1 && y <= y2;
  };
  auto insideAButton = [&](int x, int y) {
    for (const Place& p : places) {
      if (inside(p, x, y)) return true;
    }
    return false;
  };
  // Where the screen first differs from `before` at a pixel that `counts`, or "".
  auto changed = [&](const std::vector<uint8_t>& before, auto counts) {
    for (int y = 0; y < pc::kVideoHeight; y++) {
      for (int x = 0; x < pc::kVideoWidth; x++) {
        size_t at = size_t(y * pc::kVideoWidth + x);
        if (counts(x, y) && video.pages[0][at] != before[at]) {
          return std::to_string(x) + "," + std::to_string(y);
        }
      }
    }
    return std::string();
  };
  auto untouched = [&](const std::vector<uint8_t>& before) {
    return changed(before, [&](int x, int y) { return !insideAButton(x, y); });
  };
  std::vector<uint8_t> window = video.pages[0];
  BeginControls(4, 3, 1);
  AddButton(1, places[0].column, places[0].row);
  SetButtonCaption(1, places[0].caption);
  std::vector<uint8_t> first = video.pages[0];
  for (int id = 2; id <= 3; id++) {
    AddButton(id, places[id - 1].column, places[id - 1].row);
    SetButtonCaption(id, places[id - 1].caption);
  }
  EXPECT_EQ(untouched(window), "") << "drawn outside the buttons' cells";
  EXPECT_EQ(changed(first, [&](int x, int y) { return inside(places[0], x, y); }), "")
      << "\"New Name\" drew over \"Over Write\"";
  // The focus moving on redraws them, still each within its own cells; a pressed one too.
  // Each box is drawn: its top left corner is the outline, in the focus colour or black.
  s.Key(host::Key::Tab);
  s.Key(host::Key::Tab);
  for (int i = 0; i < 20; i++) RunStep();
  EXPECT_EQ(untouched(window), "") << "redrawn outside the buttons' cells";
  EXPECT_EQ(s.Pixel(kLeft * 8, (kTop + 2) * 14), 14) << "the focused Cancel";
  s.Down((kLeft + 31) * 8 + 4, kTop * 14 + 7);
  for (int i = 0; i < 20; i++) RunStep();
  EXPECT_EQ(untouched(window), "") << "pressed, drawn outside the buttons' cells";
  EXPECT_EQ(s.Pixel((kLeft + 30) * 8, kTop * 14), 14) << "the pressed New Name";
  EXPECT_EQ(s.Pixel((kLeft + 20) * 8, kTop * 14), 0) << "Over Write";
  EXPECT_EQ(s.Pixel(kLeft * 8, (kTop + 2) * 14), 0) << "Cancel";
}

// A quick click (down and up before the next step) on a control is the control's; one
// anywhere else is the program's, which reads it with ReadMousePress, whichever of the two
// polls the mouse first.
TEST(KitButtons, QuickClicksOnAControlAreItsAndOthersAreLeftForReadMousePress) {
  struct Case {
    const char* what;
    int x, y;
    bool programReadsFirst;
    int completes;  // the button the click completes, 0 for none
  } cases[] = {
      {"off the controls", 200, 200, false, 0},
      {"off the controls, read by the program first", 200, 200, true, 0},
      {"on Cancel", 22 * 8, 4 * 14 + 7, false, 2},
      {"on Cancel, read by the program first", 22 * 8, 4 * 14 + 7, true, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ThreeButtons s;
    s.Down(c.x, c.y);
    s.Up(c.x, c.y, 0);
    int status = 0, count = 0, x = 0, y = 0;
    int programCount = 0;
    if (c.programReadsFirst) {
      ReadMousePress(0, status, count, x, y);
      programCount += count;
    }
    StepReport step = RunStep();
    EXPECT_EQ(step.done ? step.id : 0, c.completes);
    ReadMousePress(0, status, count, x, y);
    programCount += count;
    EXPECT_EQ(programCount, c.completes ? 0 : 1);
    if (!c.completes) {
      EXPECT_EQ(x, c.x);
      EXPECT_EQ(y, c.y);
    }
    EXPECT_EQ(status, 0) << "the button is up again";
    ReadMousePress(0, status, count, x, y);
    EXPECT_EQ(count, 0) << "reading takes the presses";
  }
}

TEST(KitButtons, ACaptionIsWrittenIntoTheTextCells) {
  ThreeButtons s;
  EXPECT_EQ(s.Row(5).substr(9, 25), " OK       Cancel    Help ");
}

}  // namespace

namespace {

// ---- Input fields ------------------------------------------------------------------------

TEST(KitFields, TypingEditsTheValueInPlaceAndKeepsItsWidth) {
  struct Case {
    const char* name;
    std::string start;
    std::string allowed;
    std::function<void(KitScreen&)> keys;
    std::string expected;
  } cases[] = {
      {"overwrites from the start", "987", "0123456789", [](KitScreen& s) { s.Type("15"); }, "157"},
      {"refuses characters not allowed", "   ", "0123456789",
       [](KitScreen& s) { s.Type("1x2.3"); }, "123"},
      {"stays in the field at its end", "  ", "", [](KitScreen& s) { s.Type("abc"); }, "ac"},
      {"backspace pulls the rest left (End stops on the last cell)", "abcd", "",
       [](KitScreen& s) {
         s.Key(host::Key::End);
         s.Key(host::Key::Left);
         s.Key(host::Key::Backspace);
       },
       "acd "},
      {"delete at home", "abcd", "",
       [](KitScreen& s) {
         s.Key(host::Key::Right);
         s.Key(host::Key::Home);
         s.Key(host::Key::Delete);
       },
       "bcd "},
      {"insert pushes blanks off the end only", "ab  ", "",
       [](KitScreen& s) {
         s.Key(host::Key::Insert);
         s.Type("xyz");
       },
       "xyab"},
      {"any printable character when nothing is listed", "    ", "",
       [](KitScreen& s) { s.Type("*.W~"); }, "*.W~"},
  };
  for (const Case& c : cases) {
    KitScreen s;
    std::string value = c.start;
    BeginControls(1, 1, 1);
    AddInputField(1, 5, 3, "Value:", 31, 0, c.allowed, value, 31);
    c.keys(s);
    for (int i = 0; i < 20; i++) RunStep();
    EXPECT_EQ(value, c.expected) << c.name;
    EXPECT_EQ(s.Row(3).substr(11, value.size()), value) << c.name << ": shown after the prompt";
  }
}

TEST(KitFields, EnterCompletesWithKey13AndOtherKeysAreReported) {
  KitScreen s;
  std::string value = "000";
  BeginControls(1, 1, 1);
  AddInputField(1, 1, 1, "", 31, 0, "0123456789", value);
  s.Type("7");
  s.Key(host::Key::Enter);
  EXPECT_EQ(RunUntilReport(), (StepReport{1, 1, 13}));
  EXPECT_EQ(value, "7  ");
  s.Key(host::Key::Escape);
  EXPECT_EQ(RunUntilReport(), (StepReport{1, 0, 27}));
  s.Alt('n');
  EXPECT_EQ(RunUntilReport(), (StepReport{1, 0, 0x3100}));
}

TEST(KitFields, WithKey12FlagEnterAndTabEndTheTypingAndMoveOn) {
  KitScreen s;
  std::string first = " ", second = "000";
  BeginControls(1, 3, 1);
  AddInputField(1, 1, 1, "Increase/Decrease (I/D):", 27, kFieldEndsWithKey12, "IDid", first);
  AddInputField(2, 18, 2, "Volume:", 27, 0, "0123456789", second);
  AddButton(3, 1, 3);
  SetButtonCaption(3, "Cancel");
  s.Type("i");
  s.Key(host::Key::Enter);
  EXPECT_EQ(RunUntilReport(), (StepReport{1, 0, 12}));
  EXPECT_EQ(first, "i");
  s.Type("5");  // the focus moved on to the volume
  s.Key(host::Key::Enter);
  EXPECT_EQ(RunUntilReport(), (StepReport{2, 1, 13}));
  EXPECT_EQ(second, "5  ");
  s.Key(host::Key::Tab, true);  // back into the first field
  s.Key(host::Key::Tab);
  EXPECT_EQ(RunUntilReport(), (StepReport{1, 0, 12}));
  s.Key(host::Key::Enter);
  EXPECT_EQ(RunUntilReport(), (StepReport{2, 1, 13})) << "Tab moved on as well";
}

TEST(KitFields, WithFirstKeyClearsTheFirstKeyReplacesTheWholeValue) {
  struct Case {
    std::function<void(KitScreen&)> keys;
    std::string expected;
  } cases[] = {
      {[](KitScreen& s) { s.Type("ab"); }, "ab      "},
      {[](KitScreen& s) { s.Key(host::Key::Backspace); }, "        "},
      // Moving the cursor first means editing the value as it stands.
      {[](KitScreen& s) {
         s.Key(host::Key::End);
         s.Type(".X");
       },
       "*.VOC.X "},
  };
  for (const Case& c : cases) {
    KitScreen s;
    std::string value = "*.VOC   ";
    BeginControls(1, 2, 1);
    AddInputField(1, 1, 1, "", 31, kFieldFirstKeyClears, "", value);
    AddButton(2, 1, 3);
    SetButtonCaption(2, "Go");
    c.keys(s);
    for (int i = 0; i < 20; i++) RunStep();
    EXPECT_EQ(value, c.expected);
  }
  // Coming back to the field arms it again.
  KitScreen s;
  std::string value = "abc";
  BeginControls(1, 2, 1);
  AddInputFieldAlt(1, 1, 1, "Name", 52, kFieldFirstKeyClears, "", value, 31);
  AddButton(2, 1, 3);
  SetButtonCaption(2, "Go");
  s.Key(host::Key::Tab);
  s.Key(host::Key::Tab);
  s.Type("z");
  for (int i = 0; i < 20; i++) RunStep();
  EXPECT_EQ(value, "z  ");
}

TEST(KitFields, AFieldOfZerosIsReplacedByTheFirstDigitTyped) {
  struct Case {
    const char* name;
    std::string start;
    std::function<void(KitScreen&)> keys;
    std::string expected;
  } cases[] = {
      {"two digits", "000", [](KitScreen& s) { s.Type("50"); }, "50 "},
      {"a rate", "00000", [](KitScreen& s) { s.Type("8000"); }, "8000 "},
      {"leading zeros typed as well", "000", [](KitScreen& s) { s.Type("050"); }, "050"},
      {"backspace empties it", "000", [](KitScreen& s) { s.Key(host::Key::Backspace); }, "   "},
      {"moving the cursor first edits it", "000",
       [](KitScreen& s) {
         s.Key(host::Key::Right);
         s.Type("5");
       },
       "050"},
      {"a refused character leaves it armed", "000", [](KitScreen& s) { s.Type("x5"); }, "5  "},
      {"other numbers are edited in place", "100", [](KitScreen& s) { s.Type("5"); }, "500"},
  };
  for (const Case& c : cases) {
    KitScreen s;
    std::string value = c.start;
    BeginControls(1, 1, 1);
    AddInputField(1, 1, 1, "Volume:", 27, 0, "0123456789", value);
    c.keys(s);
    for (int i = 0; i < 20; i++) RunStep();
    EXPECT_EQ(value, c.expected) << c.name;
  }
  // A field of zeros reached later is armed when it takes the focus.
  KitScreen s;
  std::string direction = " ", volume = "000";
  BeginControls(1, 2, 1);
  AddInputField(1, 1, 1, "Increase/Decrease (I/D):", 27, kFieldEndsWithKey12, "IDid", direction);
  AddInputField(2, 18, 2, "Volume:", 27, 0, "0123456789", volume);
  s.Type("I");
  s.Key(host::Key::Tab);
  s.Type("7");
  for (int i = 0; i < 20; i++) RunStep();
  EXPECT_EQ(volume, "7  ");
}

TEST(KitFields, AClickPutsTheCursorUnderThePointer) {
  KitScreen s;
  std::string a = "aaaa", b = "bbbbbb";
  BeginControls(1, 2, 1);
  AddInputField(1, 1, 1, "A:", 31, 0, "", a);
  AddInputField(2, 1, 2, "B:", 31, 0, "", b);
  s.ClickCell(7, 2);  // the field starts at column 4: the fourth character
  s.Type("X");
  for (int i = 0; i < 20; i++) RunStep();
  EXPECT_EQ(b, "bbbXbb");
  EXPECT_EQ(a, "aaaa");
}

}  // namespace

namespace {

// ---- Option buttons and check boxes ---------------------------------------------------

// Two groups of options and a check box: 1-3 group 1, 4-5 group 2, 6 a check box.
struct Choices : KitScreen {
  Choices() {
    BeginControls(1, 6, 1);
    AddOptionButton(1, 5, 2, 1, "CD Input", true, 27);
    AddOptionButton(2, 5, 3, 1, "Mic Input", false, 27);
    AddOptionButton(3, 5, 4, 1, "Line Input", false, 27);
    AddOptionButton(4, 25, 2, 2, "Mono", true, 27);
    AddOptionButton(5, 25, 3, 2, "Stereo", false, 27);
    AddCheckBox(6, 5, 6, "Edit Recording", false, 27);
  }
  // The mark's middle pixel: black when chosen.
  bool Marked(int column, int row) { return Pixel(CellX(column) + 6, CellY(row) + 6) == 0; }
  // A pixel of the check box's tick.
  bool Ticked(int column, int row) { return Pixel(CellX(column) + 4, CellY(row) + 6) == 0; }
  static int CellX(int column) { return (column - 1) * 8; }
  static int CellY(int row) { return (row - 1) * 14; }
};

TEST(KitChoices, ClickingAnOptionChoosesItAndClearsOnlyItsGroup) {
  Choices s;
  s.ClickCell(8, 4);  // on "Line Input"'s caption
  EXPECT_EQ(RunUntilReport(), (StepReport{3, 1, 13}));
  EXPECT_FALSE(s.Marked(5, 2));
  EXPECT_FALSE(s.Marked(5, 3));
  EXPECT_TRUE(s.Marked(5, 4));
  EXPECT_TRUE(s.Marked(25, 2)) << "the other group keeps its choice";
}

TEST(KitChoices, ArrowsStepThroughTheGroupChoosingAsTheyGo) {
  Choices s;
  s.Key(host::Key::Down);
  EXPECT_EQ(RunUntilReport(), (StepReport{2, 1, 13}));
  s.Key(host::Key::Up);
  s.Key(host::Key::Up);  // round to the group's end, not into group 2
  RunUntilReport();
  EXPECT_EQ(RunUntilReport(), (StepReport{3, 1, 13}));
  EXPECT_TRUE(s.Marked(5, 4));
  EXPECT_FALSE(s.Marked(5, 2));
  EXPECT_TRUE(s.Marked(25, 2));
}

TEST(KitChoices, ACheckBoxTogglesBySpaceOrClick) {
  Choices s;
  EXPECT_FALSE(s.Ticked(5, 6));
  FocusControl(6);
  s.Key(host::Key::Space);
  EXPECT_EQ(RunUntilReport(), (StepReport{6, 1, 13}));
  EXPECT_TRUE(s.Ticked(5, 6));
  s.ClickCell(10, 6);
  EXPECT_EQ(RunUntilReport(), (StepReport{6, 1, 13}));
  EXPECT_FALSE(s.Ticked(5, 6));
}

// ---- Sliders ------------------------------------------------------------------------

// A slider 1..9 in a window 24 columns wide whose bar takes the row below its label.
struct SliderDialog : KitScreen {
  SliderDialog(int start = 1) {
    OpenWindow(29, 7, 54, 13, 17, 31, "LOOPING", false, 4);
    BeginControls(4, 2, 1);
    AddScrollBar(1, 1, 1, 9, start, 240, " Loops", 31);
    AddButton(2, 4, 4);
    SetButtonCaption(2, "- OK -");
  }
};

TEST(KitSlider, KeysMoveThePositionAndReportIt) {
  SliderDialog s(5);
  struct Case {
    host::Key key;
    int position;
  } cases[] = {{host::Key::Right, 6}, {host::Key::Left, 5}, {host::Key::Up, 6},
               {host::Key::End, 9},   {host::Key::Home, 1}};
  for (const Case& c : cases) {
    s.Key(c.key);
    EXPECT_EQ(RunUntilReport(), (StepReport{1, 1, c.position}));
  }
  s.Key(host::Key::Left);  // already at 1: nothing moved, the key goes unreported
  s.Key(host::Key::Enter);
  EXPECT_EQ(RunUntilReport(), (StepReport{1, 1, 1})) << "Enter reports where it stands";
}

TEST(KitSlider, TheThumbFollowsADragAndTheArrowsStepAndRepeat) {
  SliderDialog s;
  // Window 4's first cell is screen column 30, row 8; the bar is on row 9, 192 pixels wide
  // less a little margin, with 11-pixel arrows at both ends.
  int y = 8 * 14 + 6;
  int left = 29 * 8;
  s.Down(left + 14, y);  // the thumb at position 1
  s.Move(left + 60, y, 50000);
  s.Move(left + 400, y, 100000);  // far past the end: the last position
  s.Up(left + 400, y, 150000);
  std::vector<int> reported;
  for (int i = 0; i < 40; i++) {
    StepReport r = RunStep();
    if (r.done) reported.push_back(r.key);
  }
  ASSERT_GE(reported.size(), 2u);
  EXPECT_GT(reported.front(), 1);
  EXPECT_LT(reported.front(), 9);
  EXPECT_EQ(reported.back(), 9);
  // Holding the left arrow steps once, then repeats after a pause.
  s.Down(left + 4, y);
  s.Up(left + 4, y, 1000000);
  reported.clear();
  for (int i = 0; i < 150; i++) {
    StepReport r = RunStep();
    if (r.done) reported.push_back(r.key);
  }
  ASSERT_GE(reported.size(), 3u);
  EXPECT_EQ(reported[0], 8);
  EXPECT_EQ(reported[1], 7);
}

}  // namespace

namespace {

// ---- Lists ----------------------------------------------------------------------------

std::vector<std::string> Names(int count) {
  std::vector<std::string> names;
  for (int i = 0; i < count; i++) names.push_back("F" + std::to_string(i) + ".VOC");
  return names;
}

// A list box placed at column 5, row 3: 12-character entries from column 6, 4 rows, its
// scroll bar at column 18.
struct ListDialog : KitScreen {
  std::vector<std::string> items = Names(10);
  ListDialog() {
    BeginControls(1, 2, 1);
    AddListBox(1, 5, 3, 12, 4, items, 10, 31, 31);
    AddButton(2, 30, 3);
    SetButtonCaption(2, "OK");
  }
  // The entry shown on a list row, without the blanks around it.
  std::string Shown(int row, int column = 6, int width = 12) {
    std::string text = Row(row).substr(column - 1, width);
    size_t a = text.find_first_not_of(' '), b = text.find_last_not_of(' ');
    return a == std::string::npos ? "" : text.substr(a, b - a + 1);
  }
};

TEST(KitLists, ArrowsAndPagesMoveTheHighlightAndScrollToKeepItShown) {
  ListDialog s;
  struct Case {
    host::Key key;
    int entry;     // the entry Enter then chooses (0-based)
    int topShown;  // the entry on the first row
  } cases[] = {
      {host::Key::Down, 1, 0},     {host::Key::PageDown, 5, 2}, {host::Key::End, 9, 6},
      {host::Key::Up, 8, 6},       {host::Key::PageUp, 4, 4},   {host::Key::Home, 0, 0},
      {host::Key::Up, 0, 0},
  };
  for (const Case& c : cases) {
    s.Key(c.key);
    s.Key(host::Key::Enter);
    EXPECT_EQ(RunUntilReport(), (StepReport{1, 1, c.entry + 1}));
    EXPECT_EQ(s.Shown(3), "F" + std::to_string(c.topShown) + ".VOC");
  }
  s.Key(host::Key::Left);  // a list box has no columns to move between
  EXPECT_EQ(RunUntilReport(), (StepReport{1, 0, 0x4B00}));
}

TEST(KitLists, AClickChoosesTheEntrySoTwoClicksOnOneEntryReportItTwice) {
  ListDialog s;
  s.ClickCell(8, 5);             // the third row
  s.ClickCell(8, 5, 200000);     // again
  s.ClickCell(8, 4, 400000);     // another entry
  EXPECT_EQ(RunUntilReport(), (StepReport{1, 1, 3}));
  EXPECT_EQ(RunUntilReport(), (StepReport{1, 1, 3}));
  EXPECT_EQ(RunUntilReport(), (StepReport{1, 1, 2}));
}

TEST(KitLists, TheScrollBarArrowsAndTrackScrollWithoutChoosing) {
  ListDialog s;
  int x = 17 * 8 + 4;  // the bar's column 18
  s.Click(x, 6 * 14 - 4);          // the down arrow at the bottom of row 6
  s.Click(x, 4 * 14 + 4, 200000);  // the track below the thumb: a page on
  for (int i = 0; i < 60; i++) EXPECT_EQ(RunStep().done, 0);
  EXPECT_EQ(s.Shown(3), "F5.VOC");
  s.Click(x, 2 * 14 + 4);  // the up arrow on row 3
  for (int i = 0; i < 30; i++) RunStep();
  EXPECT_EQ(s.Shown(3), "F4.VOC");
}

TEST(KitLists, TheThumbDragsTheListToItsEnd) {
  ListDialog s;
  int x = 17 * 8 + 4;
  s.Down(x, 3 * 14 + 2);  // the thumb sits at the track's top
  s.Move(x, 3 * 14 + 30, 50000);
  s.Move(x, 300, 100000);
  s.Up(x, 300, 150000);
  for (int i = 0; i < 30; i++) RunStep();
  EXPECT_EQ(s.Shown(3), "F6.VOC");
  EXPECT_EQ(s.Shown(6), "F9.VOC");
}

TEST(KitLists, AnEmptyListChoosesNothing) {
  KitScreen s;
  std::vector<std::string> none;
  BeginControls(1, 1, 1);
  AddListBox(1, 5, 3, 12, 4, none, 0);
  s.Key(host::Key::Down);
  s.Key(host::Key::Enter);
  s.ClickCell(8, 3);
  for (int i = 0; i < 30; i++) EXPECT_EQ(RunStep().done, 0);
}

// The file screen's list placed at column 4, row 6: 4 columns of 13 characters from column 5,
// 7 rows.
struct ColumnDialog : KitScreen {
  std::vector<std::string> items;
  explicit ColumnDialog(int count) : items(Names(count)) {
    BeginControls(1, 1, 1);
    AddColumnList(1, 4, 6, 13, 7, 4, items, count, 31, 31);
  }
  std::string Shown(int column, int row) {
    std::string text = Row(row).substr(4 + column * 13, 13);
    size_t a = text.find_first_not_of(' '), b = text.find_last_not_of(' ');
    return a == std::string::npos ? "" : text.substr(a, b - a + 1);
  }
};

TEST(KitColumnList, FillsColumnByColumnAndScrollsByWholeColumns) {
  ColumnDialog s(40);
  EXPECT_EQ(s.Shown(0, 6), "F0.VOC");
  EXPECT_EQ(s.Shown(0, 12), "F6.VOC");
  EXPECT_EQ(s.Shown(1, 6), "F7.VOC");
  EXPECT_EQ(s.Shown(3, 12), "F27.VOC");
  // Right moves a column on; past the fourth column the list moves by one column.
  for (int i = 0; i < 4; i++) s.Key(host::Key::Right);
  s.Key(host::Key::Enter);
  EXPECT_EQ(RunUntilReport(), (StepReport{1, 1, 29}));
  EXPECT_EQ(s.Shown(0, 6), "F7.VOC");
  EXPECT_EQ(s.Shown(3, 6), "F28.VOC");
  // The last column holds what is left.
  s.Key(host::Key::End);
  s.Key(host::Key::Enter);
  EXPECT_EQ(RunUntilReport(), (StepReport{1, 1, 40}));
  EXPECT_EQ(s.Shown(3, 10), "F39.VOC");
  EXPECT_EQ(s.Shown(3, 11), "");
}

TEST(KitColumnList, ClicksChooseByColumnAndTheBarBeneathScrollsByColumns) {
  ColumnDialog s(40);
  s.ClickCell(4 + 13 * 2 + 3, 8);  // third column, third row
  EXPECT_EQ(RunUntilReport(), (StepReport{1, 1, 17}));
  s.ClickCell(56, 13, 100000);  // the right arrow at the end of the bar on row 13
  for (int i = 0; i < 30; i++) RunStep();
  EXPECT_EQ(s.Shown(0, 6), "F7.VOC");
  s.ClickCell(5, 13);  // the left arrow
  for (int i = 0; i < 30; i++) RunStep();
  EXPECT_EQ(s.Shown(0, 6), "F0.VOC");
}

TEST(KitColumnList, LongNamesAreCutToTheColumn) {
  KitScreen s;
  std::vector<std::string> items = {"AVERYLONGNAMEINDEED.WAV", "B.VOC"};
  BeginControls(1, 1, 1);
  AddColumnList(1, 4, 6, 13, 7, 4, items, 2);
  EXPECT_EQ(s.Row(6).substr(4, 14), " AVERYLONGNAM ");
  EXPECT_EQ(s.Row(7).substr(4, 7), " B.VOC ");
}

}  // namespace

namespace {

// ---- Hot spots, hot texts, nested sets --------------------------------------------------

TEST(KitHotControls, HotSpotsAndHotTextsCompleteWhenClickedOrByEnter) {
  KitScreen s;
  BeginControls(1, 3, 1);
  AddHotSpot(1, 44, 13, 6, 1);
  PrintScreenText(44, 13, 31, "[MORE]");
  AddHotSpot(2, 51, 13, 6, 2);
  AddHotText(3, 5, 1, "Delete", 31, 79);
  EXPECT_EQ(s.Row(1).substr(4, 6), "Delete");
  s.ClickCell(56, 14);  // the second spot's lower row
  EXPECT_EQ(RunUntilReport(), (StepReport{2, 1, 13}));
  s.ClickCell(50, 13);  // between the spots: nothing
  s.ClickCell(6, 1, 100000);
  EXPECT_EQ(RunUntilReport(), (StepReport{3, 1, 13}));
  s.Key(host::Key::Tab);
  s.Key(host::Key::Enter);
  EXPECT_EQ(RunUntilReport(), (StepReport{1, 1, 13}));
}

TEST(KitHotControls, AFocusedHotTextShowsInItsFocusColours) {
  KitScreen s;
  BeginControls(1, 2, 2);
  AddHotText(1, 5, 1, "Delete", 31, 79);
  AddHotText(2, 15, 1, "Rename", 31, 79);
  // Without fonts the cells show their background: blue unfocused, red focused.
  EXPECT_EQ(s.Pixel(4 * 8 + 1, 1), 1);
  EXPECT_EQ(s.Pixel(14 * 8 + 1, 1), 4);
  FocusControl(1);
  EXPECT_EQ(s.Pixel(4 * 8 + 1, 1), 4);
  EXPECT_EQ(s.Pixel(14 * 8 + 1, 1), 1);
}

TEST(KitNestedSets, SaveAndRestoreBringBackTheWholeSetWithItsFocusAndValues) {
  KitScreen s;
  std::string name = "AB  ";
  BeginControls(1, 3, 1);
  AddInputField(1, 1, 1, "", 31, 0, "", name);
  AddButton(2, 1, 3);
  SetButtonCaption(2, "Play");
  AddButton(3, 10, 3);
  SetButtonCaption(3, "Quit");
  FocusControl(3);
  SaveControls();

  BeginControls(4, 1, 1);  // a nested dialog with a single button at another place
  AddButton(1, 40, 10);
  SetButtonCaption(1, "OK");
  s.Key(host::Key::Enter);
  EXPECT_EQ(RunUntilReport(), (StepReport{1, 1, 13}));
  SaveControls();  // and one more level
  BeginControls(1, 0, 1);
  RestoreControls();
  s.Key(host::Key::Enter);
  EXPECT_EQ(RunUntilReport(), (StepReport{1, 1, 13})) << "the nested set is back";

  RestoreControls();
  s.Key(host::Key::Enter);
  EXPECT_EQ(RunUntilReport(), (StepReport{3, 1, 13})) << "the outer set with its focus";
  s.ClickCell(3, 3);
  EXPECT_EQ(RunUntilReport(), (StepReport{2, 1, 13}));
  FocusControl(1);
  s.Key(host::Key::End);
  s.Type("C");
  for (int i = 0; i < 10; i++) RunStep();
  EXPECT_EQ(name, "ABC ") << "the field still edits the caller's value";
  RestoreControls();  // nothing more kept: the set stays
  s.Key(host::Key::Enter);
  EXPECT_EQ(RunUntilReport(), (StepReport{1, 1, 13}));
}

TEST(KitNestedSets, AButtonHeldWhenTheSetWasKeptDoesNotFireAfterwards) {
  KitScreen s;
  BeginControls(1, 1, 1);
  AddButton(1, 10, 5);
  SetButtonCaption(1, "Go");
  s.Down(10 * 8, 4 * 14 + 7);
  RunStep();
  SaveControls();
  s.Up(10 * 8, 4 * 14 + 7, 10000);
  pc::Pump(20000);
  RestoreControls();
  for (int i = 0; i < 10; i++) EXPECT_EQ(RunStep().done, 0);
}

TEST(KitRefresh, RefreshRedrawsAFieldWhoseValueTheCallerChanged) {
  KitScreen s;
  std::string value = "*.VOC   ";
  BeginControls(1, 1, 1);
  AddInputField(1, 18, 3, "", 31, 0, "", value);
  EXPECT_EQ(s.Row(3).substr(17, 8), "*.VOC   ");
  value = "B.WAV   ";
  RefreshControl(1);
  EXPECT_EQ(s.Row(3).substr(17, 8), "B.WAV   ");
}

}  // namespace
