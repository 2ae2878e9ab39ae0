// Dialog controls driven by queued keys and clicks, one RunControls step at a time.
#include <gtest/gtest.h>

#include "kit/kit.h"
#include "kit_test_input.h"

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

TEST(KitButtons, ACaptionIsWrittenIntoTheTextCells) {
  ThreeButtons s;
  EXPECT_EQ(s.Row(5).substr(9, 25), " OK       Cancel    Help ");
}

}  // namespace
