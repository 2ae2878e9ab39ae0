// The menu bars run in-process: opened by the pointer on the top row or with Shift held,
// titles by their keys, the arrows between the first list and Tools, the Options list as
// the work files and the card make it, and the toggles that keep their list open.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "editor_fixture.h"
#include "soundfile/work_files.h"
#include "ui/editor_loop.h"
#include "ui/menus.h"

namespace {

using namespace editor_fixture;

// Tests on this bench start with SOUND.VOC open, a 3000-sample ramp whose original is
// C:\SOUND.VOC; tests that need other originals or work files build a plain EditorBench instead.
struct MenuBench : EditorBench {
  MenuBench() { Edit("SOUND.VOC", PlainVoc(voc_fixture::Ramp(3000)), "C:\\SOUND.VOC"); }
};

TEST(MenuBar, ShiftAndTOpenToolsAndRightMovesToTheFirstList) {
  MenuBench b;
  std::vector<std::string> tools, file;
  b.Shift(10, true);
  b.Char(100, 't');
  b.Snapshot(400, tools);
  // Right from Tools lands on File, the first list, and Tools closes on the way, which the File
  // snapshot's missing Octavia checks.
  b.Key(500, host::Key::Right);
  b.Snapshot(800, file);
  // 'q' is read as an item key of the open File list, so the bar ends with kMenuQuit before Shift
  // is let go.
  b.Char(900, 'q');
  b.Shift(1000, false);
  EXPECT_EQ(MainMenuBar(), kMenuQuit);
  EXPECT_TRUE(Shows(tools, " TOOLS ")) << Screen(tools);
  for (const char* item : {"Echo", "Noise Gate", "Octavia", "Make Mono"}) {
    EXPECT_TRUE(Shows(tools, item)) << item << "\n" << Screen(tools);
  }
  EXPECT_TRUE(Shows(file, " FILE ")) << Screen(file);
  EXPECT_TRUE(Shows(file, "  Save as...   Ctrl-A")) << Screen(file);
  EXPECT_FALSE(Shows(file, "Octavia")) << "Tools is closed\n" << Screen(file);
}

TEST(MenuBar, ThePointerOnTheTopRowOpensTheBarAndLeavingRestoresTheRow) {
  MenuBench b;
  // Filling the whole top row before the bar opens gives the final comparison with `before`
  // something to lose if leaving did not put the row back.
  PrintScreenText(1, 1, 31, std::string(80, 'x'));
  std::vector<std::string> before = b.Rows(), bar, list;
  // Pixel (100, 5) lies on the top row, so moving there alone opens the bar; 'f' drops File,
  // Escape closes it, and moving away to (300, 200) leaves the bar, which then returns 0.
  b.Move(0, 100, 5);
  b.Snapshot(100, bar);
  b.Char(200, 'f');
  b.Snapshot(500, list);
  b.Key(600, host::Key::Escape);
  b.Move(800, 300, 200);
  EXPECT_EQ(MainMenuBar(), 0);
  EXPECT_EQ(bar[0].substr(0, 30), "    File     Options     Tools") << Screen(bar);
  EXPECT_EQ(bar[0].substr(74), "Help  ");
  EXPECT_TRUE(Shows(list, "  New           Alt-N")) << Screen(list);
  EXPECT_EQ(b.Rows(), before);
}

TEST(MenuBar, AClickOnAnItemReturnsItsCode) {
  struct Case {
    int column;  // of the title
    int itemRow;
    int code;
  } cases[] = {
      {6, 3, 5},             // File: New
      {6, 5, kMenuSaveAs},   // File: Save as
      {6, 9, 1},             // File: Play
      {28, 6, 8},            // Tools: Fade
      {28, 8, 103},          // Tools: Slow
      {28, 14, kMenuVocals},  // Tools: Vocals
  };
  // A fresh bench per case keeps one case's open list out of the next; the title is clicked on row
  // 1 and the item one column to its right, 400 ms later.
  for (const Case& c : cases) {
    MenuBench b;
    b.ClickCell(0, c.column, 1);
    b.ClickCell(400, c.column + 1, c.itemRow);
    EXPECT_EQ(MainMenuBar(), c.code) << c.column << "," << c.itemRow;
  }
}

TEST(MenuBar, QuickTapsOnATitleAndAnItemChooseIt) {
  MenuBench b;
  // Each press and its release arrive between two polls.
  for (auto [ms, x, y] : {std::tuple{0, 44, 7}, std::tuple{400, 52, 35}}) {
    // Move, press and release land in one scheduled callback, so no poll ever sees the button held
    // down; the choice has to come from the driver's counted presses and releases.
    b.At(ms, [x, y](host::EventSink& s) {
      s.OnMouseMove(x, y);
      s.OnMouseButton(host::MouseButton::Left, true, x, y);
      s.OnMouseButton(host::MouseButton::Left, false, x, y);
    });
  }
  EXPECT_EQ(MainMenuBar(), 5) << "File: New";
}

TEST(MenuBar, TheOptionsListShowsTheUndoItemOnlyWhenThereIsSomethingToGoBackTo) {
  // No work files on DSP 2 hides Undo, Return and the mixer; an undo copy on DSP 4 shows the mixer
  // and Undo; the untitled file alone on DSP 3 shows Return; a WAV original on DSP 2 shows none of
  // the three.
  struct Case {
    std::vector<std::string> files;
    int dsp;
    std::string original;
    std::vector<std::string> shown, absent;
  } cases[] = {
      {{}, 2, "C:\\SOUND.VOC", {"  Loop Play Off ", "  Save Screen Colors"}, {"Undo", "Return", "Mixer"}},
      {{kUntitledFile, kUndoFile}, 4, "C:\\SOUND.VOC", {"  Volume Mixer", "  Undo Last Edit"}, {"Return"}},
      {{kUntitledFile}, 3, "C:\\SOUND.VOC", {"  Volume Mixer", "  Return to Original"}, {"Undo"}},
      {{kUntitledFile}, 2, "C:\\SONG.WAV", {"  Save Screen Colors"}, {"Undo", "Return", "Mixer"}},
  };
  for (const Case& c : cases) {
    EditorBench b;
    b.Edit("SOUND.VOC", PlainVoc(voc_fixture::Ramp(3000)), c.original);
    for (const std::string& name : c.files) b.Put(name, PlainVoc(voc_fixture::Ramp(100)));
    // Set before the list opens at 100 ms, so the 400 ms snapshot already reflects the version.
    Program().Card.dspVersion = c.dsp;
    std::vector<std::string> rows;
    b.Shift(10, true);
    b.Char(100, 'o');
    b.Snapshot(400, rows);
    b.Key(500, host::Key::Escape);
    b.Shift(600, false);
    EXPECT_EQ(MainMenuBar(), 0);
    for (const std::string& text : c.shown) EXPECT_TRUE(Shows(rows, text)) << text << "\n" << Screen(rows);
    for (const std::string& text : c.absent) EXPECT_FALSE(Shows(rows, text)) << text << "\n" << Screen(rows);
  }
}

TEST(MenuBar, ChoosingUndoPutsThePreviousVersionBackAndAsksForAReload) {
  struct Case {
    bool undoCopy;
    std::string currentAfter;
  } cases[] = {{true, kUntitledFile}, {false, "C:\\SOUND.VOC"}};
  // With an undo copy, 'u' takes Undo and the previous version replaces the untitled file; without
  // one, 'r' takes Return to Original, the current file goes back to C:\SOUND.VOC and the untitled
  // file is removed.
  for (const Case& c : cases) {
    EditorBench b;
    Bytes changed = PlainVoc(voc_fixture::Ramp(200)), previous = PlainVoc(voc_fixture::Ramp(300));
    b.Put("SOUND.VOC", PlainVoc(voc_fixture::Ramp(400)));
    b.Edit(kUntitledFile, changed, "C:\\SOUND.VOC");
    if (c.undoCopy) b.Put(kUndoFile, previous);
    b.Shift(10, true);
    b.Char(100, 'o');
    b.Char(400, c.undoCopy ? 'u' : 'r');
    b.Shift(600, false);
    // Through the loop, as the editor gets it: the loop ends for the reload.
    RunEditorLoop();
    EXPECT_TRUE(b.editor().ReloadRequested);
    EXPECT_TRUE(b.editor().EndEditLoop);
    EXPECT_EQ(b.editor().CurrentFile, c.currentAfter);
    EXPECT_FALSE(b.Has(kUndoFile));
    EXPECT_EQ(b.Has(kUntitledFile), c.undoCopy);
    if (c.undoCopy) {
      EXPECT_EQ(b.Get(kUntitledFile), previous);
    }
  }
}

TEST(MenuBar, LoopPlayTogglesWithoutClosingTheList) {
  MenuBench b;
  // LoopPlay starts on, so the list opens showing On; Enter then acts on Loop Play, the item the
  // list opens on.
  b.editor().LoopPlay = true;
  std::vector<std::string> on, off;
  b.Shift(10, true);
  b.Char(100, 'o');
  b.Snapshot(400, on);
  b.Key(500, host::Key::Enter);
  b.Snapshot(800, off);
  b.Key(900, host::Key::Escape);
  b.Shift(1000, false);
  EXPECT_EQ(MainMenuBar(), 0);
  EXPECT_TRUE(Shows(on, "  Loop Play On ")) << Screen(on);
  EXPECT_TRUE(Shows(off, "  Loop Play Off")) << Screen(off);
  EXPECT_TRUE(Shows(off, "  Save Screen Colors")) << "the list stayed open\n" << Screen(off);
  EXPECT_FALSE(b.editor().LoopPlay);
}

TEST(BlockMenuBar, ThePlayModeTogglesAndIsReturnedOnLeaving) {
  struct Case {
    bool playAll;
    std::string shownFirst, shownAfter, code;
  } cases[] = {
      {true, "  Play All ", "  Play Block ", "B1"},
      {false, "  Play Block ", "  Play All   ", "B0"},
  };
  // Each case starts from the other mode; 'p' flips it in place, the label padded with spaces to
  // the width of Play Block, and Escape then returns B1 if the mode began as All and B0 if it
  // began as Block.
  for (const Case& c : cases) {
    MenuBench b;
    b.editor().PlayAll = c.playAll;
    std::vector<std::string> first, after;
    b.Shift(10, true);
    b.Char(100, 'o');
    b.Snapshot(400, first);
    b.Char(500, 'p');
    b.Snapshot(800, after);
    b.Key(900, host::Key::Escape);
    b.Shift(1000, false);
    EXPECT_EQ(BlockMenuBar(), c.code);
    EXPECT_TRUE(Shows(first, c.shownFirst)) << Screen(first);
    EXPECT_TRUE(Shows(after, c.shownAfter)) << Screen(after);
    EXPECT_EQ(b.editor().PlayAll, !c.playAll);
  }
}

TEST(BlockMenuBar, BlockItemsGiveTheirLettersAndNothingGivesTheEmptyText) {
  struct Case {
    char key;
    std::string code;
  } cases[] = {{'c', "C"}, {'o', "K"}, {'f', "V"}, {'p', "P"}};
  for (const Case& c : cases) {
    MenuBench b;
    std::vector<std::string> rows;
    b.Shift(10, true);
    b.Char(100, 'b');
    b.Snapshot(400, rows);
    // Here 'o' is the key of a Block item, not of the Options title, because the Block list is
    // already open; each key ends the bar with its letter, so no Escape follows.
    b.Char(500, c.key);
    b.Shift(700, false);
    EXPECT_EQ(BlockMenuBar(), c.code) << c.key;
    EXPECT_TRUE(Shows(rows, " BLOCK ")) << Screen(rows);
  }
  MenuBench b;
  // Opening the bar by the pointer and leaving it again without any choice returns the empty
  // string.
  b.Move(0, 100, 5);
  b.Move(300, 100, 200);
  EXPECT_EQ(BlockMenuBar(), "");
}

}  // namespace
