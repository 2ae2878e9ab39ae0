// The position marker, marking a block with two presses (or the marker keys), and block
// mode's commands driven by queued presses and keys; blocks are checked through EditorState
// and the work files the commands leave.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "block_fixture.h"
#include "sound_fixtures.h"
#include "ui/block_selection.h"
#include "ui/editor_screen.h"
#include "ui/mark_drawing.h"

namespace {

using voc_fixture::Join;

constexpr int kY = 200;  // a row inside the waveform

class BlockSelectionTest : public BlockScreenTest {
 protected:
  // Marks from the full view as the editor hands over a left press in the waveform, then
  // leaves block mode with `leave` (New by default).
  void MarkThenLeave(int first, int second, char leave = 0) {
    PressNow(first, kY);
    Click(second, kY, 60 * kMs);
    if (leave) {
      Alt(leave, 200 * kMs);
    } else {
      Key(host::Key::Escape, 200 * kMs);
    }
    Editor().ZoomLevel = 0;
    SelectBlock();
  }
};

TEST_F(BlockSelectionTest, TwoPressesInTheFullViewGiveTheBlock) {
  struct Case {
    const char* what;
    int32_t type, length, perColumn;
    int first, second;
    int32_t markA, markB;
  } cases[] = {
      {"the first column starts after the header", 1, 64000, 100, 1, 11, 41, 1000},
      {"right to left is the same block", 1, 64000, 100, 11, 1, 41, 1000},
      {"a short block grows to 640 bytes", 1, 64000, 100, 3, 5, 200, 840},
      {"the right edge reaches the last sample", 1, 64000, 100, 3, 639, 200, 63999},
      {"growing stops at the last sample", 1, 64000, 100, 637, 638, 63600, 63999},
      {"a stereo block starts on a pair", 2, 64000, 100, 1, 11, 42, 1000},
      {"a stereo block holds whole pairs", 2, 64640, 101, 3, 10, 202, 908},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Describe("SONG.VOC", c.type, c.length, c.perColumn);
    MarkThenLeave(c.first, c.second);
    EditorState& e = Editor();
    EXPECT_EQ(e.MarkA, c.markA);
    EXPECT_EQ(e.MarkB, c.markB);
    EXPECT_EQ(e.PlayStartColumn, std::min(c.first, c.second));
    EXPECT_EQ(e.FirstMarking.MarkA, c.markA);
    EXPECT_EQ(e.FirstMarking.MarkB, c.markB);
    EXPECT_EQ(e.FirstMarking.LeftColumn, std::min(c.first, c.second));
    // Block mode has ended and handed the sound bar back.
    EXPECT_FALSE(e.BlockBar);
    EXPECT_EQ(e.ZoomLevel, 0);
    EXPECT_EQ(e.KeyCode, 0);
  }
}

TEST_F(BlockSelectionTest, TheTimeReadoutShowsTheBlockUntilThePointerMoves) {
  Describe("SONG.VOC", 1, 64000, 100);  // 0.0125 seconds to a column
  MarkThenLeave(1, 11);
  // (959 - 40) / 8000 seconds for the block of 959 bytes, not the time of column 11.
  std::string readout = pc::TextCellRows(Video())[23].substr(24, 14);
  EXPECT_NE(readout.find("0.115"), std::string::npos) << readout;
}

// The time readout (column 25, row 24) as the screen shows it `at` ms from now.
class ReadoutTest : public BlockSelectionTest {
 protected:
  void ReadoutAt(uint64_t at, std::string& readout) {
    Front().Schedule(Now() + at * kMs, [&readout](host::EventSink& s) { readout = s.TextRows()[23].substr(24, 7); });
  }
};

TEST_F(ReadoutTest, AfterUnZoomTheBlocksTimeStaysUntilThePointerMovesOn) {
  struct Case {
    const char* what;
    bool secondLevel;
    const char* blockTime;
  } cases[] = {
      // (29900 - 9900 - 32) / 8000 seconds for the first marking.
      {"back to the full view", false, "  2.496"},
      // 20000 bytes / 8000 for the first level's range.
      {"back to the first level", true, "  2.500"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlainSound("SONG.VOC", 64000, [](int32_t i) { return uint8_t(i % 200 + 20); });
    PressNow(100, kY);
    Click(300, kY, 60 * kMs);
    Alt('z', 200 * kMs);
    uint64_t unzoom = 400;
    if (c.secondLevel) {
      // A block inside the zoomed view, zoomed into in turn.
      Click(100, kY, 400 * kMs);
      Click(300, kY, 500 * kMs);
      Alt('z', 700 * kMs);
      unzoom = 900;
    }
    Alt('u', unzoom * kMs);
    std::string kept, moved;
    ReadoutAt(unzoom + 300, kept);
    Front().Schedule(Now() + (unzoom + 400) * kMs, [](host::EventSink& s) { s.OnMouseMove(320, kY); });
    // A pass of block mode polls the mouse and keys several times: the move is taken
    // within two passes.
    ReadoutAt(unzoom + 600, moved);
    Key(host::Key::Escape, (unzoom + 700) * kMs);
    Editor().ZoomLevel = 0;
    SelectBlock();
    EXPECT_EQ(kept, c.blockTime) << "not the time of the pointer's column 300, 3.750";
    EXPECT_EQ(moved, "  4.000") << "column 320 at 0.0125 seconds a column";
  }
}

TEST_F(ReadoutTest, AfterMarkingInAZoomedViewTheBlocksTimeStaysUntilThePointerMovesOn) {
  struct Case {
    const char* what;
    bool escape;
    const char* blockTime;
  } cases[] = {
      // Columns 11 to 101 of the view from 1000 at ten bytes a column: 1100 to 2010.
      {"two presses", false, "  0.110"},
      // The whole view, 1000 to 7400.
      {"Esc", true, "  0.796"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlainSound("SONG.VOC", 64000, [](int32_t i) { return uint8_t(i % 250 + 1); });
    EditorState& e = Editor();
    e.ZoomLevel = 1;
    e.Zoomed = true;
    e.ZoomStep = 10;
    e.MarkA = 1000;
    e.MarkB = 7400;
    Program().ZoomHistory[1] = {1000, 7400};
    e.FirstMarking = {300, 5000, 4, 51, 4};
    PressNow(11, kY);
    if (c.escape) {
      Key(host::Key::Escape, 60 * kMs);
    } else {
      Click(101, kY, 60 * kMs);
    }
    std::string kept, moved;
    ReadoutAt(300, kept);
    Front().Schedule(Now() + 400 * kMs, [](host::EventSink& s) { s.OnMouseMove(120, kY); });
    ReadoutAt(500, moved);
    Key(host::Key::Escape, 600 * kMs);
    SelectBlock();
    EXPECT_EQ(kept, c.blockTime) << "not the full view's time under the pointer";
    EXPECT_EQ(moved, "  1.500");
  }
}

TEST_F(BlockSelectionTest, RowNineteenShowsItsTextsWholeAfterBlockMode) {
  Describe("$$UNTIT.VOC", 1, 64000, 100);
  Editor().ShortName = "BIRD.WAV";
  Editor().ZoomLabel = " 1:100";
  MarkThenLeave(1, 11);
  EXPECT_EQ(pc::TextCellRows(Video())[18].substr(73, 5), "1:100");
  EXPECT_TRUE(ShownWhole(Video(), 74, 19, 5)) << "1:100";
  EXPECT_TRUE(ShownWhole(Video(), 1, 19, 8)) << "BIRD.WAV";
}

TEST_F(BlockSelectionTest, ASecondPressOnTheFirstMarkIsIgnored) {
  Describe("SONG.VOC", 1, 64000, 100);
  PressNow(21, kY);
  Click(21, kY, 60 * kMs);
  Click(41, kY, 120 * kMs);
  Key(host::Key::Escape, 250 * kMs);
  SelectBlock();
  EXPECT_EQ(Editor().MarkA, 2000);
  EXPECT_EQ(Editor().MarkB, 4000);
}

TEST_F(BlockSelectionTest, APressBelowTheWaveformSelectsNothing) {
  Describe("SONG.VOC", 1, 64000, 100);
  EditorState& e = Editor();
  e.MarkA = 7, e.MarkB = 8;
  PressNow(100, 300);
  SelectBlock();
  EXPECT_EQ(e.MarkA, 7);
  EXPECT_EQ(e.MarkB, 8);
  EXPECT_FALSE(e.BlockBar);
}

TEST_F(BlockSelectionTest, TheSecondMarkPromptLeavesNothingOfTheSoundBar) {
  Describe("SONG.VOC", 1, 64000, 100);
  pc::FillBox(Video(), 6, 263, 633, 343, 3);  // the panel box
  Editor().BlockBar = false;
  ResetStatusArea();
  // Where the sound bar was, from left of "Play" (column 38) to right of "More", apart from
  // the prompt's box (columns 48 to 76, rows 21 to 23).
  auto leftovers = [this] {
    int count = 0;
    for (int y = 272; y <= 330; y++) {
      for (int x = 280; x <= 620; x++) {
        bool prompt = x >= 376 && x <= 607 && y >= 280 && y <= 321;
        count += !prompt && Pixel(x, y) != 3;
      }
    }
    return count;
  };
  ASSERT_GT(leftovers(), 0) << "the bar is there to begin with";
  int waiting = -1;
  PressNow(100, kY);
  Front().Schedule(Now() + 100 * kMs, [&](host::EventSink&) { waiting = leftovers(); });
  Key(host::Key::Escape, 200 * kMs);
  SelectBlock();
  EXPECT_EQ(waiting, 0);
}

TEST_F(BlockSelectionTest, EscWhileWaitingForTheSecondMarkInTheFullViewMarksNothing) {
  Describe("SONG.VOC", 1, 64000, 100);
  EditorState& e = Editor();
  e.MarkA = 7, e.MarkB = 8;
  e.KeyCode = 0x4100;
  PressNow(100, kY);
  Key(host::Key::Escape, 100 * kMs);
  SelectBlock();
  EXPECT_EQ(e.MarkA, 7);
  EXPECT_EQ(e.MarkB, 8);
  EXPECT_EQ(e.KeyCode, 0);
  EXPECT_FALSE(e.BlockBar);
}

// A zoomed view of 6400 bytes from offset 1000, ten bytes to a column.
class ZoomedSelectionTest : public BlockSelectionTest {
 protected:
  void SetUp() override {
    BlockSelectionTest::SetUp();
    sound = PlainSound("SONG.VOC", 64000, [](int32_t i) { return uint8_t(i % 250 + 1); });
    EditorState& e = Editor();
    e.ZoomLevel = 1;
    e.Zoomed = true;
    e.ZoomStep = 10;
    e.MarkA = 1000;
    e.MarkB = 7400;
    Program().ZoomHistory[1] = {1000, 7400};
    e.FirstMarking = {300, 5000, 4, 51, 4};
  }
  Bytes sound;
};

TEST_F(ZoomedSelectionTest, MarksInAZoomedViewAreTakenWithinTheView) {
  PressNow(11, kY);
  Click(101, kY, 60 * kMs);
  Key(host::Key::Escape, 200 * kMs);
  SelectBlock();
  EditorState& e = Editor();
  EXPECT_EQ(e.MarkA, 1000 + 10 * 10);
  EXPECT_EQ(e.MarkB, 7400 - 10 * (640 - 101));
  // The full view's marking stays what UnZoom returns to.
  EXPECT_EQ(e.FirstMarking.MarkA, 300);
  EXPECT_EQ(e.FirstMarking.MarkB, 5000);
  EXPECT_FALSE(e.Zoomed);
  EXPECT_EQ(e.ZoomLevel, 0);
  EXPECT_EQ(e.ZoomStep, 0);
}

TEST_F(ZoomedSelectionTest, EscInAZoomedViewMakesTheWholeViewTheBlock) {
  // Esc in the second-mark wait, then Cut: the cut takes out exactly the range shown.
  PressNow(300, kY);
  Key(host::Key::Escape, 60 * kMs);
  Alt('c', 300 * kMs);
  SelectBlock();
  Bytes expected(sound.begin(), sound.begin() + 1000);
  expected.insert(expected.end(), sound.begin() + 7400, sound.end());
  Bytes cut = Get("$$UNTIT.VOC");
  ASSERT_EQ(cut.size(), expected.size());
  EXPECT_TRUE(std::equal(expected.begin() + 32, expected.end() - 1, cut.begin() + 32));
  EXPECT_EQ(cut.back(), 0);
  EXPECT_EQ(Get("SONG.VOC"), sound);
  EXPECT_TRUE(Editor().ReloadRequested);
}

TEST_F(ZoomedSelectionTest, APressInTheZoomedWaveformAsksForANewSelection) {
  EditorState& e = Editor();
  Click(50, 100, 30 * kMs);
  EXPECT_TRUE(BlockMode());
  // Once a block is marked inside the view, presses there start nothing.
  e.Zoomed = false;
  Click(50, 100, 30 * kMs);
  Key(host::Key::Escape, 200 * kMs);
  EXPECT_FALSE(BlockMode());
}

class MarkerTest : public BlockSelectionTest {
 protected:
  void SetUp() override {
    BlockSelectionTest::SetUp();
    Describe("SONG.VOC", 1, 64000, 100);
  }
};

TEST_F(MarkerTest, KeysPutTheMarkerRelativeToWhereItWasLast) {
  struct Case {
    int last, key, buttonDone;
    int marker, mouseX, buttons;
  } cases[] = {
      {100, 0x4B00, 0, 99, 99, 2},    // Left
      {100, 0x4D00, 0, 101, 101, 2},  // Right
      {100, 0x5000, 0, 90, 90, 2},    // Down: ten back
      {100, 0x4800, 0, 110, 110, 2},  // Up: ten on
      {8, 0x5000, 0, 5, 5, 2},        // never left of column 5
      {630, 0x4800, 0, 634, 634, 2},  // never right of column 634
      {634, 0x4D00, 0, 0, 634, 2},    // already there: the marker stays as it was
      {100, 32, 0, 320, 320, 2},      // Space: the middle of the screen
      {100, 32, 1, 0, 50, 0},         // Space that completed a button is no marker key
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EditorState& e = Editor();
    e.LastMarkerColumn = c.last;
    e.MarkerColumn = 0;
    e.KeyCode = c.key;
    e.ButtonDone = c.buttonDone;
    e.MouseButtons = 0, e.MouseX = 50, e.MouseY = 300;
    HandlePositionMarker();
    EXPECT_EQ(e.MarkerColumn, c.marker);
    EXPECT_EQ(e.MouseX, c.mouseX);
    EXPECT_EQ(e.MouseButtons, c.buttons);
    if (c.key != 32 && c.buttons) {
      int buttons = 0, x = 0, y = 0;
      ReadMouse(buttons, x, y);
      EXPECT_EQ(x, c.mouseX);
    }
  }
}

TEST_F(MarkerTest, SpacePutsTheMarkerInTheMiddleWhileMarkingAndInBlockMode) {
  struct Case {
    const char* what;
    uint64_t spaceAt;  // ms
  } cases[] = {{"waiting for the second mark", 30}, {"in block mode, where Play has the focus", 200}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EditorState& e = Editor();
    e.MarkerColumn = e.LastMarkerColumn = 0;
    PressNow(11, kY);
    Key(host::Key::Space, c.spaceAt * kMs);
    Click(81, kY, 60 * kMs);
    Key(host::Key::Escape, 400 * kMs);
    e.ZoomLevel = 0;
    SelectBlock();
    EXPECT_EQ(e.MarkerColumn, 320);
    EXPECT_EQ(Pixel(320, 257), 15);
    EXPECT_EQ(e.MarkA, 1000);
    EXPECT_EQ(e.MarkB, 8000);
  }
}

TEST_F(MarkerTest, ARightPressMovesTheMarkerAndColumnTenIsRememberedButNotDrawn) {
  EditorState& e = Editor();
  auto rightPress = [&](int x, int y) {
    e.KeyCode = 0;
    e.MouseButtons = 2, e.MouseX = x, e.MouseY = y;
    HandlePositionMarker();
  };
  rightPress(100, 150);
  EXPECT_EQ(e.MarkerColumn, 100);
  EXPECT_EQ(Pixel(100, 257), 15);
  EXPECT_EQ(Pixel(93, 264), 15);

  rightPress(200, 150);
  EXPECT_EQ(e.MarkerColumn, 200);
  EXPECT_EQ(e.LastMarkerColumn, 200);
  EXPECT_NE(Pixel(100, 257), 15);  // the old one is gone
  EXPECT_EQ(Pixel(200, 257), 15);

  rightPress(300, 255);  // too low: nothing happens
  EXPECT_EQ(e.MarkerColumn, 200);

  ErasePositionMarker(200);
  e.MarkerColumn = 0;  // as the editor leaves it after erasing
  rightPress(10, 150);
  EXPECT_EQ(e.MarkerColumn, 10);
  EXPECT_EQ(e.LastMarkerColumn, 10);
  // Not a pixel of the triangle's place has the marker's colour.
  for (int y = 257; y <= 264; y++) {
    for (int x = 0; x <= 40; x++) EXPECT_NE(Pixel(x, y), 15) << x << "," << y;
  }
}

TEST_F(MarkerTest, MStartsAndFinishesABlockAtTheMarker) {
  EditorState& e = Editor();
  e.MarkerColumn = e.LastMarkerColumn = 21;
  e.KeyCode = 'm';
  e.ButtonDone = 0;
  HandlePositionMarker();
  EXPECT_EQ(e.MouseButtons, 1);
  EXPECT_EQ(e.MouseX, 21);
  // In the second-mark wait: Up moves the marker ten columns on, "m" ends the block there.
  Key(host::Key::Up, 50 * kMs);
  Type("m", 100 * kMs);
  Key(host::Key::Escape, 300 * kMs);
  SelectBlock();
  EXPECT_EQ(e.MarkerColumn, 31);
  EXPECT_EQ(e.MarkA, 2000);
  EXPECT_EQ(e.MarkB, 3000);
}

// Block commands on a plain mono sound of 6432 bytes (ten bytes to a column); the block of
// columns 11 to 81 is the bytes 100 to 799.
class BlockCommandTest : public BlockSelectionTest {
 protected:
  void SetUp() override {
    BlockSelectionTest::SetUp();
    sound = PlainSound("SONG.VOC", 6432, [](int32_t i) { return uint8_t(i < 300 ? 200 : 60); });
  }
  // The sound with the block's bytes replaced by `block` and the edit cycle's finishing.
  Bytes Expected(const Bytes& block) {
    Bytes file;
    file.reserve(sound.size() + block.size());
    file.insert(file.end(), sound.begin(), sound.begin() + 100);
    file.insert(file.end(), block.begin(), block.end());
    file.insert(file.end(), sound.begin() + 800, sound.end());
    int32_t length = int32_t(file.size()) - 31;
    file[27] = uint8_t(length), file[28] = uint8_t(length >> 8), file[29] = uint8_t(length >> 16);
    return file;
  }
  // Marks columns 11 to 81 and chooses the item of the Tools list by its letter.
  void MarkAndChooseTool(const char* letter) {
    PressNow(11, kY);
    Click(81, kY, 60 * kMs);
    Alt('t', 200 * kMs);
    Type(letter, 400 * kMs);
    SelectBlock();
  }
  Bytes sound;
};

TEST_F(BlockCommandTest, CutTakesTheBlockOut) {
  MarkThenLeave(11, 81, 'c');
  EXPECT_EQ(Get("$$UNTIT.VOC"), Expected({}));
  EXPECT_EQ(Get("SONG.VOC"), sound);
  EXPECT_EQ(Editor().CurrentFile, "$$UNTIT.VOC");
  EXPECT_TRUE(Editor().ReloadRequested);
}

// A cut to the end of a sound already changed needs no copy: the untitled sound is
// shortened where it lies, and no undo copy of it is kept.
TEST_F(BlockCommandTest, ACutToTheEndOfTheUntitledSoundShortensItInPlace) {
  Bytes untitled = PlainSound("$$UNTIT.VOC", 6432, [](int32_t i) { return uint8_t(i < 300 ? 200 : 60); });
  Put("$$UNDO", {1, 2, 3});
  MarkThenLeave(11, 639, 'c');
  // The block starts at column 11 (byte 100); the last sample left becomes the terminator.
  Bytes expected(untitled.begin(), untitled.begin() + 100);
  expected.back() = 0;
  expected[27] = 100 - 31, expected[28] = 0, expected[29] = 0;
  EXPECT_EQ(Get("$$UNTIT.VOC"), expected);
  EXPECT_FALSE(Has("$$UNDO"));
  EXPECT_FALSE(Has("$$EDIT.VOC"));
  EXPECT_EQ(Editor().EditDone, EditOutcome::HeaderChanged);
  EXPECT_TRUE(Editor().ReloadRequested);
}

TEST_F(BlockCommandTest, ToolsVolumeIncreaseChangesTheBlockOnly) {
  PressNow(11, kY);
  Click(81, kY, 60 * kMs);
  Alt('t', 200 * kMs);
  Type("v", 400 * kMs);
  Type("I", 500 * kMs);
  Key(host::Key::Enter, 550 * kMs);
  Type("050", 600 * kMs);
  Key(host::Key::Enter, 700 * kMs);
  SelectBlock();
  // 200 becomes 236 and 60 becomes 26 at one and a half times the distance from 128.
  Bytes block(232, 236);
  block.insert(block.end(), 468, 26);
  EXPECT_EQ(Get("$$UNTIT.VOC"), Expected(block));
}

TEST_F(BlockCommandTest, ToolsMuteSilencesTheBlock) {
  PressNow(11, kY);
  Click(81, kY, 60 * kMs);
  Alt('t', 200 * kMs);
  Type("m", 400 * kMs);
  SelectBlock();
  EXPECT_EQ(Get("$$UNTIT.VOC"), Expected(Bytes(700, 128)));
}

TEST_F(BlockCommandTest, ToolsPitchDropsEveryOtherSampleAtPlusOneHundredPercent) {
  PressNow(11, kY);
  Click(81, kY, 60 * kMs);
  Alt('t', 200 * kMs);
  Type("p", 400 * kMs);
  // From 0% four steps right to +100%, then OK.
  for (int step = 0; step < 4; step++) Key(host::Key::Right, (500 + 50 * step) * kMs);
  Key(host::Key::Tab, 800 * kMs);
  Key(host::Key::Enter, 850 * kMs);
  SelectBlock();
  Bytes block;
  for (size_t at = 100; at < 800; at += 2) block.push_back(sound[at]);
  EXPECT_EQ(Get("$$UNTIT.VOC"), Expected(block));
}

// A block of one chunk keeps its step of 1 throughout: it comes out as it was, but written.
TEST_F(BlockCommandTest, ToolsAccelerateRunsOnTheBlock) {
  MarkAndChooseTool("a");
  EXPECT_EQ(Get("$$UNTIT.VOC"), Expected(Bytes(sound.begin() + 100, sound.begin() + 800)));
}

TEST_F(BlockCommandTest, ToolsDecelerateRunsOnTheBlock) {
  MarkAndChooseTool("d");
  EXPECT_EQ(Get("$$UNTIT.VOC"), Expected(Bytes(sound.begin() + 100, sound.begin() + 800)));
}

TEST_F(BlockCommandTest, ExitFromTheToolsListDoesNothingAndBlockModeGoesOn) {
  PressNow(11, kY);
  Click(81, kY, 60 * kMs);
  Alt('t', 200 * kMs);
  Type("x", 400 * kMs);  // Exit
  Alt('c', 800 * kMs);
  SelectBlock();
  // Only the cut that followed was done.
  EXPECT_EQ(Get("$$UNTIT.VOC"), Expected({}));
}

TEST_F(BlockCommandTest, ToolsLoopAndReverseRearrangeTheBlock) {
  struct Case {
    const char* item;
    bool confirm;  // the dialog's "- OK -"
    Bytes block;
  } cases[] = {
      // The slider starts at two passes.
      {"l", true, Join({Bytes(232, 200), Bytes(468, 60), Bytes(232, 200), Bytes(468, 60)})},
      {"r", false, Join({Bytes(468, 60), Bytes(232, 200)})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    Editor().CurrentFile = "SONG.VOC";
    PressNow(11, kY);
    Click(81, kY, 60 * kMs);
    Alt('t', 200 * kMs);
    Type(c.item, 400 * kMs);
    if (c.confirm) {
      Key(host::Key::Tab, 500 * kMs);
      Key(host::Key::Enter, 600 * kMs);
    }
    SelectBlock();
    EXPECT_EQ(Get("$$UNTIT.VOC"), Expected(c.block));
    EXPECT_TRUE(Editor().ReloadRequested);
    std::filesystem::remove(Host("$$UNTIT.VOC"));
    Editor().ReloadRequested = false;
  }
}

TEST_F(BlockCommandTest, PackedSoundRefusesTheToolsWithoutOpeningThem) {
  Editor().PackFactor = 2.0f;
  PressNow(11, kY);
  Click(81, kY, 60 * kMs);
  Alt('t', 200 * kMs);
  Type("m", 400 * kMs);  // would choose Mute in an open list
  Key(host::Key::Escape, 800 * kMs);
  SelectBlock();
  EXPECT_FALSE(Has("$$UNTIT.VOC"));
  EXPECT_FALSE(Has("$$EDIT.VOC"));
}

TEST_F(BlockCommandTest, SavingTheBlockAndChoosingNewFileEditsIt) {
  PressNow(11, kY);
  Click(81, kY, 60 * kMs);
  Alt('s', 200 * kMs);
  Type("PART", 400 * kMs);
  Key(host::Key::Enter, 500 * kMs);
  Key(host::Key::Enter, 700 * kMs);  // "New File" has the focus
  SelectBlock();
  EditorState& e = Editor();
  EXPECT_EQ(e.CurrentFile, "PART.VOC");
  EXPECT_TRUE(e.ReloadRequested);
  Bytes part = Get("PART.VOC");
  ASSERT_EQ(part.size(), 32u + 700u);
  EXPECT_TRUE(std::equal(sound.begin() + 100, sound.begin() + 799, part.begin() + 32));
  EXPECT_EQ(part.back(), 0);
  EXPECT_FALSE(Has("$$EDIT.VOC"));
  EXPECT_EQ(Get("SONG.VOC"), sound);
}

// The name's old file could not make room: the block keeps no name, and the notice says so.
TEST_F(BlockCommandTest, SavingTheBlockOverAFileThatStaysSaysTheNameCouldNotBeGiven) {
  Put("PART.VOC", {1, 2, 3});
  fs::permissions(Host("PART.VOC"), fs::perms::owner_read);
  PressNow(11, kY);
  Click(81, kY, 60 * kMs);
  Alt('s', 200 * kMs);
  Type("PART", 400 * kMs);
  Key(host::Key::Enter, 500 * kMs);
  Key(host::Key::Enter, 700 * kMs);  // "Over Write"
  std::vector<std::string> rows;
  Front().Schedule(Now() + 1200 * kMs, [&rows](host::EventSink& s) { rows = s.TextRows(); });
  Key(host::Key::Escape, 3000 * kMs);
  SelectBlock();
  std::string screen;
  for (const std::string& row : rows) screen += row + "\n";
  EXPECT_NE(screen.find("  Could not give the sound that name  "), std::string::npos) << screen;
  EXPECT_EQ(Get("PART.VOC"), Bytes({1, 2, 3}));
  EXPECT_EQ(Editor().CurrentFile, "SONG.VOC");
}

TEST_F(BlockCommandTest, SavingTheBlockAndChoosingOldFileKeepsTheSound) {
  PressNow(11, kY);
  Click(81, kY, 60 * kMs);
  Alt('s', 200 * kMs);
  Type("PART", 400 * kMs);
  Key(host::Key::Enter, 500 * kMs);
  Key(host::Key::Tab, 720 * kMs);
  Key(host::Key::Enter, 750 * kMs);
  SelectBlock();
  EditorState& e = Editor();
  EXPECT_EQ(e.CurrentFile, "SONG.VOC");
  EXPECT_FALSE(e.ReloadRequested);
  EXPECT_TRUE(Has("PART.VOC"));
}

}  // namespace

namespace {

// Move and Copy on a plain mono sound of 6410 bytes (ten bytes to a column) whose samples
// never repeat within a block's length; the block of columns 11 to 81 is the bytes 100 to
// 799.
class BlockMoveTest : public BlockSelectionTest {
 protected:
  void SetUp() override {
    BlockSelectionTest::SetUp();
    sound = PlainSound("SONG.VOC", 6410, [](int32_t i) { return uint8_t(1 + i % 251); });
  }
  // The sound's byte ranges in this order, with the terminator and the finished length.
  Bytes Pieces(std::initializer_list<std::pair<int, int>> ranges) {
    Bytes file;
    for (auto [from, to] : ranges) file.insert(file.end(), sound.begin() + from, sound.begin() + to);
    file.push_back(0);
    int32_t length = int32_t(file.size()) - 31;
    file[27] = uint8_t(length), file[28] = uint8_t(length >> 8), file[29] = uint8_t(length >> 16);
    return file;
  }
  void Shift(bool held, uint64_t at) {
    Front().Schedule(Now() + at, [held](host::EventSink& s) {
      host::Modifiers m;
      m.leftShift = held;
      s.OnModifiers(m);
    });
  }
  // Marks the block, then Move (Alt-M) or Copy (from the block menu).
  void MarkAndChoose(bool copy) {
    PressNow(11, kY);
    Click(81, kY, 60 * kMs);
    if (copy) {
      Shift(true, 200 * kMs);
      Type("b", 250 * kMs);
      Type("o", 350 * kMs);
      Shift(false, 450 * kMs);
    } else {
      Alt('m', 200 * kMs);
    }
  }
  Bytes sound;
};

TEST_F(BlockMoveTest, AClickOutsideTheBlockPutsItThere) {
  struct Case {
    const char* what;
    bool copy;
    int column;
    Bytes expected;
  } cases[] = {
      // Column 200: the offset 200 x 10 + 40.
      {"move after the block", false, 200, Pieces({{0, 100}, {800, 2040}, {100, 800}, {2040, 6409}})},
      {"move before the block", false, 5, Pieces({{0, 90}, {100, 800}, {90, 100}, {800, 6409}})},
      {"copy to column 1", true, 1, Pieces({{0, 50}, {100, 800}, {50, 6409}})},
      {"copy after the block", true, 300, Pieces({{0, 3040}, {100, 800}, {3040, 6409}})},
      // Column 10's offset, 140, lies inside the block: the copy lands where the block
      // starts, and a move leaves the sound as it was instead of writing bytes twice.
      {"copy from the column left of the block", true, 10, Pieces({{0, 100}, {100, 800}, {100, 6409}})},
      {"move to the column left of the block", false, 10, Pieces({{0, 6409}})},
      // Far right the offset passes the end: the block goes to the end of the samples.
      {"move to the right edge", false, 639, Pieces({{0, 100}, {800, 6409}, {100, 800}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sound = PlainSound("SONG.VOC", 6410, [](int32_t i) { return uint8_t(1 + i % 251); });
    Editor().CurrentFile = "SONG.VOC";
    Editor().ReloadRequested = false;
    MarkAndChoose(c.copy);
    // Presses on the block and on the column after it count for nothing.
    Click(50, kY, 700 * kMs);
    Click(82, kY, 800 * kMs);
    std::vector<std::string> waiting;
    Front().Schedule(Now() + 900 * kMs, [&waiting](host::EventSink& s) { waiting = s.TextRows(); });
    Click(c.column, kY, 1000 * kMs);
    SelectBlock();
    std::string prompt = std::string("   Select Point to ") + (c.copy ? "Copy" : "Move") + "   ";
    EXPECT_NE(waiting[20].find(prompt), std::string::npos) << waiting[20];
    EXPECT_EQ(Get("$$UNTIT.VOC"), c.expected);
    EXPECT_EQ(Get("SONG.VOC"), sound);
    EditorState& e = Editor();
    EXPECT_EQ(e.CurrentFile, "$$UNTIT.VOC");
    EXPECT_TRUE(e.ReloadRequested);
    EXPECT_FALSE(e.CopyFlag);
    EXPECT_EQ(e.PlayStartColumn, 11);
    std::filesystem::remove(Host("$$UNTIT.VOC"));
  }
}

// A zoomed view goes back to the full view first: the point is a column of the whole sound.
TEST_F(BlockMoveTest, MoveFromAZoomedViewTakesThePointInTheFullView) {
  PressNow(11, kY);
  Click(81, kY, 60 * kMs);
  Alt('z', 200 * kMs);
  std::vector<std::string> zoomed;
  Front().Schedule(Now() + 400 * kMs, [&zoomed](host::EventSink& s) { zoomed = s.TextRows(); });
  Alt('m', 500 * kMs);
  Click(200, kY, 900 * kMs);
  SelectBlock();
  EXPECT_NE(zoomed[18].find("ZOOM"), std::string::npos) << zoomed[18];
  EXPECT_EQ(Get("$$UNTIT.VOC"), Pieces({{0, 100}, {800, 2040}, {100, 800}, {2040, 6409}}));
  EXPECT_EQ(Editor().ZoomLevel, 0);
  EXPECT_FALSE(Editor().Zoomed);
}

// Packed bytes are no samples: neither Alt-M nor the Move button moves them.
TEST_F(BlockMoveTest, PackedSoundRefusesMoveByKeyAndByButton) {
  Editor().PackFactor = 2.0f;
  std::vector<std::string> bar;
  for (bool byButton : {false, true}) {
    SCOPED_TRACE(byButton ? "button" : "Alt-M");
    PressNow(11, kY);
    Click(81, kY, 60 * kMs);
    Front().Schedule(Now() + 150 * kMs, [&bar](host::EventSink& s) { bar = s.TextRows(); });
    if (byButton) {
      int row = 0;
      while (row < 24 && bar[size_t(row)].find("Move") == std::string::npos) row++;
      ASSERT_LT(row, 24);
      int x = int(bar[size_t(row)].find("Move")) * 8 + 12, y = row * 14 + 7;
      Click(x, y, 200 * kMs);
    } else {
      Alt('m', 200 * kMs);
    }
    std::vector<std::string> notice;
    Front().Schedule(Now() + 400 * kMs, [&notice](host::EventSink& s) { notice = s.TextRows(); });
    Click(200, kY, 1500 * kMs);  // would be the point to move to
    Key(host::Key::Escape, 2500 * kMs);
    SelectBlock();
    std::string screen;
    for (const std::string& line : notice) screen += line + "\n";
    EXPECT_NE(screen.find("Process does NOT support Packed Files"), std::string::npos) << screen;
    EXPECT_FALSE(Has("$$UNTIT.VOC"));
    EXPECT_FALSE(Has("$$EDIT.VOC"));
    EXPECT_FALSE(Editor().ReloadRequested);
  }
}

// Under 640 bytes a column holds no byte: no point can be asked for.
TEST_F(BlockMoveTest, ASoundTooShortForColumnsIsRefusedWithANotice) {
  sound = PlainSound("TINY.VOC", 600, [](int32_t i) { return uint8_t(1 + i); });
  ASSERT_EQ(Editor().BytesPerColumn, 0);
  MarkAndChoose(false);
  std::vector<std::string> rows;
  Front().Schedule(Now() + 600 * kMs, [&rows](host::EventSink& s) { rows = s.TextRows(); });
  SelectBlock();
  std::string screen;
  for (const std::string& row : rows) screen += row + "\n";
  EXPECT_NE(screen.find("too short"), std::string::npos) << screen;
  EXPECT_FALSE(Has("$$UNTIT.VOC"));
  EXPECT_FALSE(Has("$$EDIT.VOC"));
  EXPECT_EQ(Get("TINY.VOC"), sound);
}

}  // namespace
