// The shared notices and boxes, checked by their pixels and text cells.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pc/machine.h"
#include "pc/video.h"
#include "test_program.h"
#include "ui/file_error_box.h"
#include "ui/low_disk_notice.h"
#include "ui/notices.h"
#include "ui/window_kit.h"

namespace {

// Each test gets a fresh program in graphics mode with the window kit ready, the set-up the
// notices are drawn under.
struct Screen : TestProgram {
  Screen() {
    KitInit(7);
    SetScreenMode(pc::kGraphicsMode);
    DefineScreenWindow();
    HideWindowCursor(1);
  }
  pc::Video& Video() { return machine.machine->video; }
  int Pixel(int x, int y) { return pc::GetPixel(Video(), x, y); }
  // The text cells of a row from a 1-based column on.
  std::string Cells(int row, int column, size_t length) {
    // Row and column count from 1, so both step back by one before indexing the rows.
    return pc::TextCellRows(Video())[size_t(row - 1)].substr(size_t(column - 1), length);
  }
};

TEST(Frame3D, RaisedSunkenAndOutlineEdgesByPixel) {
  // Style 0 paints the top and right edges 11 and the left and bottom 8, style 1 the reverse;
  // styles 0 and 1 fill the inside with 3.
  struct Case {
    int style;
    int top, right, left, bottom, inside;
  } cases[] = {
      {0, 11, 11, 8, 8, 3},
      {1, 8, 8, 11, 11, 3},
      {2, 8, 8, 11, 11, 5},  // an outline leaves the inside as it was
  };
  for (const Case& c : cases) {
    Screen s;
    pc::FillBox(s.Video(), 0, 0, 100, 100, 5);
    Frame3D(10, 20, 40, 50, c.style);
    // Raised and sunken edges are two pixels thick and the outline one; the checks walk each edge
    // for that width, then test the pixel just inside both corners and the middle.
    int width = c.style == 2 ? 1 : 2;
    for (int i = 0; i < width; i++) {
      EXPECT_EQ(s.Pixel(25, 20 + i), c.top) << c.style;
      EXPECT_EQ(s.Pixel(40 - i, 35), c.right) << c.style;
      EXPECT_EQ(s.Pixel(10 + i, 35), c.left) << c.style;
      EXPECT_EQ(s.Pixel(25, 50 - i), c.bottom) << c.style;
    }
    EXPECT_EQ(s.Pixel(10 + width, 20 + width), c.inside) << c.style;
    EXPECT_EQ(s.Pixel(25, 35), c.inside) << c.style;
    EXPECT_EQ(s.Pixel(40 - width, 50 - width), c.inside) << c.style;
    // Nothing outside the box.
    EXPECT_EQ(s.Pixel(9, 35), 5) << c.style;
    EXPECT_EQ(s.Pixel(41, 35), 5) << c.style;
    EXPECT_EQ(s.Pixel(25, 19), 5) << c.style;
    EXPECT_EQ(s.Pixel(25, 51), 5) << c.style;
  }
}

TEST(ProgressBar, FrameDrawsTheThreeBoxesInsideABlackOutline) {
  Screen s;
  // The screen is filled with colour 1 first, so the black outline and the uncovered gaps keep
  // colours distinct from the drawn boxes.
  pc::FillBox(s.Video(), 0, 0, 639, 349, 1);
  ProgressBar(100, 0, 0);
  EXPECT_EQ(s.Pixel(17, 218), 0);
  EXPECT_EQ(s.Pixel(294, 243), 0);
  EXPECT_EQ(s.Pixel(200, 243), 0);
  EXPECT_EQ(s.Pixel(243, 230), 1);  // between the bar box and the percentage box
  EXPECT_EQ(s.Pixel(100, 219), 11);  // raised bar box
  EXPECT_EQ(s.Pixel(100, 241), 8);
  EXPECT_EQ(s.Pixel(100, 224), 8);  // sunken trough
  EXPECT_EQ(s.Pixel(100, 236), 11);
  EXPECT_EQ(s.Pixel(100, 230), 3);
  EXPECT_EQ(s.Pixel(270, 219), 11);  // percentage box
  EXPECT_EQ(s.Pixel(270, 230), 3);
  EXPECT_EQ(s.Pixel(16, 230), 1);
  EXPECT_EQ(s.Pixel(295, 230), 1);
}

TEST(ProgressBar, BarLengthAndPercentage) {
  // The bar runs to 200 pixels: 500 of 1000 gives 100, 1 of 3 gives 66 and 33%, both truncated; 0
  // of 1000 still shows 2 pixels and 1%; the last case's 199 and 99% hold although done times 200
  // lies beyond the 32-bit range.
  struct Case {
    int32_t total, done;
    int bar;
    std::string text;
  } cases[] = {
      {1000, 0, 2, " 1%"},       // never shorter than 2 pixels
      {1000, 500, 100, " 50%"},
      {3, 1, 66, " 33%"},
      {1000, 1000, 200, "100%"},
      {1000, 5000, 200, "100%"},  // done beyond the total counts as the total
      {0, 0, 200, "100%"},        // nothing to do is all done
      {2000000000, 1999999999, 199, " 99%"},
  };
  for (const Case& c : cases) {
    Screen s;
    // The frame is drawn first with a third argument of 0, then the bar for `done` with 1, as a
    // caller would.
    ProgressBar(c.total, 0, 0);
    ProgressBar(c.total, c.done, 1);
    // Colour 14 edges the bar and colour 4 fills it; the fill's last column is 34 plus the bar
    // length, with the edge one pixel past it and one below it.
    EXPECT_EQ(s.Pixel(25, 230), 14) << c.done;
    EXPECT_EQ(s.Pixel(30, 226), 14) << c.done;
    EXPECT_EQ(s.Pixel(26, 227), 4) << c.done;
    EXPECT_EQ(s.Pixel(34 + c.bar, 233), 4) << c.done;
    EXPECT_EQ(s.Pixel(35 + c.bar, 230), 14) << c.done;
    EXPECT_EQ(s.Pixel(34 + c.bar, 234), 14) << c.done;
    if (c.bar < 200) {
      EXPECT_EQ(s.Pixel(36 + c.bar, 230), 3) << c.done;  // the trough beyond
    }
    // The percentage sits in text row 17 from column 33, right-aligned in four cells.
    EXPECT_EQ(s.Cells(17, 33, c.text.size()), c.text) << c.done;
  }
}

TEST(ShowNotice, CentresWindowFourOnRowNineAndRestoresTheScreenOnClose) {
  Screen s;
  pc::FillBox(s.Video(), 0, 0, 639, 349, 2);
  std::vector<uint8_t> before = s.Video().pages[0];
  const std::string text = "  Not a sound file  ";  // 20 characters
  ShowNotice(text);
  // x1 is the 0-based left cell of the 20-cell text, 30 here; pixels are read at the middle of
  // each 8 by 14 cell, so row 9 is y 8 * 14 + 7.
  int x1 = (80 - 20) / 2;
  EXPECT_EQ(s.Cells(9, x1 + 1, text.size()), text);
  // White on red behind the text, frame cells either side, the screen untouched beyond.
  EXPECT_EQ(s.Pixel(x1 * 8 + 4, 8 * 14 + 7), 4);
  EXPECT_EQ(s.Pixel((x1 + 19) * 8 + 4, 8 * 14 + 7), 4);
  EXPECT_NE(s.Pixel((x1 - 1) * 8 + 4, 8 * 14 + 7), 4);
  EXPECT_EQ(s.Pixel((x1 - 1) * 8 - 4, 8 * 14 + 7), 2);
  EXPECT_EQ(s.Pixel((x1 + 22) * 8 + 4, 8 * 14 + 7), 2);
  EXPECT_EQ(s.Pixel(x1 * 8 + 4, 6 * 14 + 7), 2);
  EXPECT_EQ(s.Pixel(x1 * 8 + 4, 10 * 14 + 7), 2);
  EXPECT_EQ(s.machine.machine->mouse.shape, 2);
  EXPECT_EQ(s.machine.machine->mouse.showCount, 0);
  CloseWindow(4);
  EXPECT_EQ(s.Video().pages[0], before);
}

TEST(LowDiskNotice, ShowsTheFreeBytesWithThousandsCommasThenCloses) {
  struct Case {
    int64_t bytes;
    std::string text;
  } cases[] = {
      {1234567, "  Disk Space is LOW: 1,234,567  "},
      {999, "  Disk Space is LOW: 999  "},
      {1000, "  Disk Space is LOW: 1,000  "},
      {0, "  Disk Space is LOW: 0  "},
      {2147483647, "  Disk Space is LOW: 2,147,483,647  "},
  };
  for (const Case& c : cases) {
    Screen s;
    std::vector<uint8_t> before = s.Video().pages[0];
    // The notice is centred by its own length, so x1 is worked out per case: 32 characters for
    // 1,234,567 give 24.
    int x1 = (80 - int(c.text.size())) / 2;
    std::string shown;
    // Read the notice while the alert is sounding.
    s.machine.frontend.Schedule(20000, [&](host::EventSink&) { shown = s.Cells(9, x1 + 1, c.text.size()); });
    uint64_t start = s.machine.frontend.NowMicros();
    LowDiskNotice(c.bytes);
    EXPECT_EQ(shown, c.text);
    EXPECT_EQ(s.Video().pages[0], before) << c.bytes;
    // Afterwards the page matches the blank start and the notice's cells read as spaces.
    EXPECT_EQ(s.Cells(9, x1 + 1, c.text.size()), std::string(c.text.size(), ' ')) << c.bytes;
    // The beep (1 + 5 ticks) and the pause of 8 ticks.
    EXPECT_GE(s.machine.frontend.NowMicros() - start, uint64_t(13 * 54925)) << c.bytes;
    EXPECT_EQ(s.machine.machine->mouse.shape, 0) << c.bytes;
  }
}

TEST(FileErrorBox, NamesTheFaultCentredInItsBoxThenCloses) {
  struct Case {
    int code;
    std::string text;
  } cases[] = {{1, "BAD PATH SPECIFIED"}, {2, "ERROR OPENING FILE"}};
  for (const Case& c : cases) {
    Screen s;
    std::vector<uint8_t> before = s.Video().pages[0];
    std::string row;
    // At 20 ms the box is still up; 26 cells of row 10 from column 29 are read.
    s.machine.frontend.Schedule(20000, [&](host::EventSink&) { row = s.Cells(10, 29, 26); });
    FileErrorBox(c.code);
    // The 18-letter text starts four cells into the cells read, with three blanks on each side of
    // it.
    EXPECT_EQ(row.substr(4, 18), c.text) << row;
    EXPECT_EQ(row.substr(1, 3), "   ");
    EXPECT_EQ(row.substr(22, 3), "   ");
    EXPECT_EQ(s.Video().pages[0], before);
  }
}

}  // namespace
