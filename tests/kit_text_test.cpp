// Text of the kit by pixels and in the text-cell record, fonts chosen by handle, pieces of
// the screen kept and put back, and icons.
#include <gtest/gtest.h>

#include "kit_screen.h"

namespace {

TEST(KitText, AttributeIsForegroundPlusSixteenTimesBackground) {
  struct Case {
    int attribute, foreground, background;
  } cases[] = {{31, 15, 1}, {49, 1, 3}, {63, 15, 3}, {79, 15, 4}, {0xF0, 0, 15}, {0x0E, 14, 0}};
  for (const Case& c : cases) {
    WindowKitScreen s;
    // 0xF0 in the test font: the left four pixels of every row set, the right four clear.
    PrintScreenText(5, 3, c.attribute, "\xF0");
    for (int x = 0; x < 8; x++) {
      for (int y = 0; y < 14; y++) {
        ASSERT_EQ(s.Pixel(CellXOf(5) + x, CellYOf(3) + y), x < 4 ? c.foreground : c.background)
            << "attribute " << c.attribute << " at " << x << "," << y;
      }
    }
  }
}

TEST(KitText, PrintedBytesGoToTheTextCellRecordAndStopAtTheScreenEdge) {
  WindowKitScreen s;
  PrintScreenText(76, 25, 31, "abc\xC4\xB3xyz");
  EXPECT_EQ(s.Cells(25, 76, 5), "abc\xC4\xB3");
  EXPECT_EQ(s.Cells(24, 1, 3), "   ");  // nothing wrapped round
  EXPECT_EQ(s.Cells(1, 1, 3), "   ");
  PrintScreenText(0, 1, 31, "pq");  // a column before the first: only q lands
  EXPECT_EQ(s.Cells(1, 1, 2), "q ");
}

TEST(KitText, SelectFontChoosesTheGlyphsAndIgnoresUnknownHandles) {
  WindowKitScreen s;
  FontBitmap inverse = RowIsCodeFont();
  for (uint8_t& row : inverse.glyphs) row = uint8_t(~row);
  EXPECT_EQ(RegisterFont(inverse), 2);
  SelectFont(2);
  PrintScreenText(1, 1, 0x1F, "\xF0");
  EXPECT_EQ(s.Pixel(0, 0), 1);
  EXPECT_EQ(s.Pixel(7, 0), 15);
  SelectFont(9);
  PrintScreenText(2, 1, 0x1F, "\xF0");
  EXPECT_EQ(s.Pixel(8, 0), 1);
  SelectFont(1);
  PrintScreenText(3, 1, 0x1F, "\xF0");
  EXPECT_EQ(s.Pixel(16, 0), 15);
}

TEST(KitText, ASavedRegionPutsBackPixelsAndCellsExactly) {
  WindowKitScreen s;
  s.Patterned();
  std::vector<uint8_t> page = s.Page();
  std::vector<std::string> cells = s.Cells();
  ScreenRegion region = SaveScreenRegion(5, 4, 30, 9);
  EXPECT_EQ(region.pixels.size(), size_t(26 * 8 * 6 * 14));
  pc::FillBox(s.Video(), 0, 0, 639, 349, 7);
  PrintScreenText(5, 4, 31, "changed text");
  RestoreScreenRegion(region);
  for (int y = 42; y < 126; y++) {
    for (int x = 32; x < 240; x++) {
      ASSERT_EQ(s.Pixel(x, y), page[size_t(y * 640 + x)]) << x << "," << y;
    }
  }
  EXPECT_EQ(s.Pixel(31, 42), 7);  // only the region came back
  EXPECT_EQ(s.Pixel(240, 125), 7);
  for (int row = 4; row <= 9; row++) EXPECT_EQ(s.Cells(row, 5, 26), cells[size_t(row - 1)].substr(4, 26));
}

TEST(KitText, RegionCornersAreOrderedAndKeptOnTheScreen) {
  WindowKitScreen s;
  s.Patterned();
  std::vector<uint8_t> page = s.Page();
  ScreenRegion region = SaveScreenRegion(90, 30, 70, 20);
  EXPECT_EQ(region.x1, 70);
  EXPECT_EQ(region.x2, 80);
  EXPECT_EQ(region.y1, 20);
  EXPECT_EQ(region.y2, 25);
  pc::FillBox(s.Video(), 0, 0, 639, 349, 7);
  RestoreScreenRegion(region);
  EXPECT_EQ(s.Pixel(639, 349), page.back());

  // A region whose contents do not fit its corners is not put back.
  ScreenRegion damaged = region;
  damaged.pixels.pop_back();
  pc::FillBox(s.Video(), 0, 0, 639, 349, 7);
  RestoreScreenRegion(damaged);
  EXPECT_EQ(s.Pixel(639, 349), 7);
}

TEST(KitIcons, DrawCellDrawsTheRegisteredBitmap) {
  WindowKitScreen s;
  IconBitmap icon{"TWO", 3, 2, {1, 2, 3, 4, 5, 6}};
  IconBitmap broken{"BAD", 4, 4, {1, 2}};
  int handle = RegisterIcons({icon, broken});
  EXPECT_EQ(handle, 1);
  DrawCell(handle, 1, 100, 50);
  EXPECT_EQ(s.Pixel(100, 50), 1);
  EXPECT_EQ(s.Pixel(102, 50), 3);
  EXPECT_EQ(s.Pixel(100, 51), 4);
  EXPECT_EQ(s.Pixel(102, 51), 6);
  EXPECT_EQ(s.Pixel(103, 51), 0);
  std::vector<uint8_t> page = s.Page();
  DrawCell(handle, 2, 0, 0);  // its pixels do not fill it
  DrawCell(handle, 3, 0, 0);
  DrawCell(2, 1, 0, 0);
  DrawCell(handle, 1, 638, 349);  // clipped at the corner
  EXPECT_EQ(s.Pixel(639, 349), 2);
  page[size_t(349 * 640 + 638)] = 1;
  page[size_t(349 * 640 + 639)] = 2;
  EXPECT_EQ(FirstDifference(s.Page(), page), "");
}

}  // namespace
