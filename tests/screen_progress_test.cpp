// Progress on the editor's screen: the title in a notice, the bar beneath it, a title
// swapped while the bar stays, and the notice gone at the end.
#include <gtest/gtest.h>

#include "kit/kit.h"
#include "pc/machine.h"
#include "pc/video.h"
#include "test_program.h"
#include "ui/screen_progress.h"

namespace {

struct Screen : TestProgram {
  Screen() {
    KitInit(7);
    SetScreenMode(pc::kGraphicsMode);
    DefineScreenWindow();
    HideWindowCursor(1);
  }
  std::string Row(int row) { return pc::TextCellRows(machine.machine->video)[size_t(row - 1)]; }
};

TEST(ScreenProgressTest, NoticeAndBarThroughARetitleToTheEnd) {
  Screen s;
  std::string quietRow = s.Row(9);
  ScreenProgress progress;
  progress.Begin("  Volume  ", 1000);
  EXPECT_EQ(s.Row(9).substr(35, 10), "  Volume  ");
  EXPECT_EQ(s.machine.machine->mouse.shape, 2);
  progress.Update(500);
  EXPECT_EQ(s.Row(17).substr(32, 4), " 50%");

  progress.Retitle("  Echo  ");
  EXPECT_EQ(s.Row(9).substr(36, 8), "  Echo  ");
  EXPECT_EQ(s.Row(9).find("Volume"), std::string::npos);
  EXPECT_EQ(s.Row(17).substr(32, 4), " 50%");
  progress.Update(1000);
  EXPECT_EQ(s.Row(17).substr(32, 4), "100%");

  progress.End();
  EXPECT_EQ(s.Row(9), quietRow);
}

}  // namespace
