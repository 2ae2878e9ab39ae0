// The editor's button bar: captions of both bars and both pages, where the buttons sit,
// and a rebuilt bar that leaves nothing of the page before.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit_screen.h"
#include "ui/button_bar.h"
#include "view_fixture.h"

namespace {

// Ids count from 1. The block bar has eight captions and ignores the page, pack and type, while
// the sound bar has ten.
TEST(ButtonCaption, BothBarsAndBothPages) {
  struct Case {
    const char* what;
    bool blockBar, secondPage;
    float pack;
    int32_t type;
    std::vector<std::string> captions;
  };
  // A pack above 1 turns "Pack" into "UnPack". Type 2 replaces Pack and Pitch with Vocals and Pan,
  // while types 0 and 1 keep Pitch.
  const Case cases[] = {
      {"block bar", true, false, 1.0f, 0,
       {"Play", "Tools ", "Cut", " New ", "Zoom", "UnZoom", "Save", " Move "}},
      {"block bar ignores the page", true, true, 2.0f, 2,
       {"Play", "Tools ", "Cut", " New ", "Zoom", "UnZoom", "Save", " Move "}},
      {"page 1", false, false, 1.0f, 0,
       {"Play", "Scope", "Echo", "Volume", " New ", "Revrse", "Insert", " Fade ", "Pitch", "More"}},
      {"page 2 mono", false, true, 1.0f, 0,
       {"Play", " Fast ", " Slow ", " Rate ", " New ", "Silnce", "Mixer ", "Pack", "Pitch", "More"}},
      {"page 2 packed", false, true, 2.0f, 0,
       {"Play", " Fast ", " Slow ", " Rate ", " New ", "Silnce", "Mixer ", "UnPack", "Pitch", "More"}},
      {"page 2 packed 2-bit", false, true, 4.0f, 1,
       {"Play", " Fast ", " Slow ", " Rate ", " New ", "Silnce", "Mixer ", "UnPack", "Pitch", "More"}},
      {"page 2 stereo", false, true, 1.0f, 2,
       {"Play", " Fast ", " Slow ", " Rate ", " New ", "Silnce", "Mixer ", "Vocals", " Pan ", "More"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (size_t i = 0; i < c.captions.size(); i++) {
      EXPECT_EQ(ButtonCaption(int(i + 1), c.blockBar, c.secondPage, c.pack, c.type), c.captions[i])
          << "button " << i + 1;
    }
    // The id just past the last button and id 0 both give an empty caption, so the range is
    // exactly 1..count.
    EXPECT_EQ(ButtonCaption(int(c.captions.size()) + 1, c.blockBar, c.secondPage, c.pack, c.type), "");
    EXPECT_EQ(ButtonCaption(0, c.blockBar, c.secondPage, c.pack, c.type), "");
  }
}

// This compares page 1 with page 2 for a mono, unpacked sound, id by id.
TEST(ButtonCaption, TheSecondPageOfAMonoSoundChangesSixCaptionsAndKeepsPitch) {
  std::vector<int> changed;
  for (int id = 1; id <= 10; id++) {
    if (ButtonCaption(id, false, false, 1.0f, 0) != ButtonCaption(id, false, true, 1.0f, 0)) {
      changed.push_back(id);
    }
  }
  // Play, New, Pitch and More (ids 1, 5, 9, 10) are the same on both pages.
  EXPECT_EQ(changed, (std::vector<int>{2, 3, 4, 6, 7, 8}));
}

class ButtonBarTest : public EditorViewTest {
 protected:
  // Text cells are 8 by 14 pixels, and the +4 and +7 aim at a cell's middle. For example, column
  // 38 and row 21 give x 300 and y 287. The press comes 20 ms from now and the release 50 ms after
  // that.
  void Click(int column, int row) {
    int x = (column - 1) * 8 + 4, y = (row - 1) * 14 + 7;
    uint64_t now = Front().NowMicros();
    Front().Schedule(now + 20000, [x, y](host::EventSink& s) {
      s.OnMouseMove(x, y);
      s.OnMouseButton(host::MouseButton::Left, true, x, y);
    });
    Front().Schedule(now + 70000, [x, y](host::EventSink& s) {
      s.OnMouseButton(host::MouseButton::Left, false, x, y);
    });
  }
  // Runs the bar's controls until a button completes; its id, or 0.
  int PressedButton() {
    // Each RunControls call handles one round of input. The 100-round limit ends a click that
    // never completes a button, and 0 is returned then.
    for (int i = 0; i < 100; i++) {
      int id = 0, done = 0, key = 0;
      RunControls(id, done, key);
      if (done) return id;
    }
    return 0;
  }
};

// The sound bar puts five buttons on each of rows 21 and 23, from column 38 to column 70. The
// block bar puts four on each row, from column 46.
TEST_F(ButtonBarTest, ButtonsSitWhereTheirBarPutsThemAndAnswerWithTheirIds) {
  struct Case {
    bool blockBar;
    int id, column, row;
    const char* caption;
  };
  const Case cases[] = {
      {false, 1, 38, 21, "Play"}, {false, 5, 70, 21, " New "}, {false, 6, 38, 23, "Revrse"},
      {false, 10, 70, 23, "More"}, {true, 1, 46, 21, "Play"},  {true, 4, 70, 21, " New "},
      {true, 5, 46, 23, "Zoom"},   {true, 8, 70, 23, " Move "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    ButtonBar(c.blockBar, false, 1.0f, 0);
    EXPECT_EQ(Cells(c.row, c.column, std::string(c.caption).size()), c.caption);
    // The click lands one column inside the caption's first cell, so it hits the face and not its
    // edge.
    Click(c.column + 1, c.row);
    EXPECT_EQ(PressedButton(), c.id);
  }
}

TEST_F(ButtonBarTest, ARebuiltPageLeavesNoTraceOfALongerCaption) {
  // The bar's area is painted with colour 3 first, so pixels the bar does not repaint hold a known
  // value and the snapshots can be compared.
  pc::FillBox(Video(), 6, 263, 633, 343, 3);
  ButtonBar(false, false, 1.0f, 0);
  std::vector<uint8_t> firstPage = Page();
  ButtonBar(false, true, 1.0f, 0);
  // " Fast " is a cell wider than "Scope": its face reaches further right.
  EXPECT_NE(FirstDifference(firstPage, Page()), "");
  ButtonBar(false, false, 1.0f, 0);
  // Returning to page 1 must give the first snapshot exactly, so the redraw must also clear the
  // part of " Fast " that stuck out.
  EXPECT_EQ(FirstDifference(firstPage, Page()), "");
}

TEST_F(ButtonBarTest, TheBlockBarLeavesNothingOfTheSoundBar) {
  pc::FillBox(Video(), 6, 263, 633, 343, 3);
  ButtonBar(true, false, 1.0f, 0);
  std::vector<uint8_t> blockBar = Page();
  // The refill makes the starting screen match the one the reference block bar was drawn on. Any
  // remaining difference must then come from the stereo page 2 drawn in between.
  pc::FillBox(Video(), 6, 263, 633, 343, 3);
  ButtonBar(false, true, 1.0f, 2);
  ButtonBar(true, false, 1.0f, 0);
  EXPECT_EQ(FirstDifference(blockBar, Page()), "");
}

}  // namespace
