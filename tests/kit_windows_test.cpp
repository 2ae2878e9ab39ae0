// Windows of the kit: frames and titles by pixels, the screen beneath put back exactly,
// window numbers, the output window, its cursor and its colours.
#include <gtest/gtest.h>

#include "kit/colours.h"
#include "kit_screen.h"

namespace {

// The frame of window (10, 5)-(30, 12) in pixels.
constexpr int kLeft = 72, kTop = 56, kRight = 239, kBottom = 167;
constexpr int kFrameAttribute = 0x2E;  // yellow line on a green band
constexpr int kTextAttribute = 0x1F;   // white on blue

TEST(KitFrames, RaisedFrameEdgesBandLineAndInside) {
  WindowKitScreen s;
  s.Patterned();
  ASSERT_EQ(OpenWindow(10, 5, 30, 12, kFrameAttribute, kTextAttribute, "", true, 2), 2);
  struct Case {
    int x, y, colour;
    const char* what;
  } cases[] = {
      {kLeft, 100, 0, "outline left"},        {kRight, 100, 0, "outline right"},
      {100, kTop, 0, "outline top"},          {100, kBottom, 0, "outline bottom"},
      {kLeft + 1, 100, 15, "lit left edge"},  {kLeft + 2, 100, 15, "lit left edge, inner"},
      {100, kTop + 1, 15, "lit top edge"},    {kRight - 1, 100, 8, "shaded right edge"},
      {100, kBottom - 1, 8, "shaded bottom"}, {kLeft + 4, 100, 2, "band"},
      {77, 100, 14, "frame line"},            {79, 100, 8, "sunken edge, left"},
      {232, 100, 15, "sunken edge, right"},   {150, 100, 1, "inside"},
      {80, 70, 1, "first inside pixel"},      {231, 153, 1, "last inside pixel"},
  };
  for (const Case& c : cases) EXPECT_EQ(s.Pixel(c.x, c.y), c.colour) << c.what;
  // Nothing outside the frame's cells is touched.
  EXPECT_EQ(s.Pixel(kLeft - 1, 100), ((kLeft - 1) * 3 + 100 * 5) % 16);
  EXPECT_EQ(s.Pixel(kRight + 1, 100), ((kRight + 1) * 3 + 100 * 5) % 16);
  EXPECT_EQ(s.Pixel(100, kBottom + 1), (100 * 3 + (kBottom + 1) * 5) % 16);
  // The frame's cells and the inside are blank in the text-cell record.
  EXPECT_EQ(s.Cells(5, 10, 21), std::string(21, ' '));
  EXPECT_EQ(s.Cells(8, 9, 23), "r" + std::string(21, ' ') + "n");
}

TEST(KitFrames, PlainFrameIsOneLineThroughTheMiddleOfItsCells) {
  WindowKitScreen s;
  OpenWindowPlain(10, 5, 30, 12, kFrameAttribute, kTextAttribute, "", false, 3);
  EXPECT_EQ(s.Pixel(kLeft + 3, 100), 14);
  EXPECT_EQ(s.Pixel(kRight - 4, 100), 14);
  EXPECT_EQ(s.Pixel(100, kTop + 6), 14);
  EXPECT_EQ(s.Pixel(100, kBottom - 7), 14);
  for (int x : {kLeft, kLeft + 2, kLeft + 4, kRight}) EXPECT_EQ(s.Pixel(x, 100), 2) << x;
  EXPECT_EQ(s.Pixel(100, kTop + 5), 2);
  EXPECT_EQ(s.Pixel(150, 100), 1);
}

TEST(KitFrames, TheColourTableChangesTheEdges) {
  WindowKitScreen s;
  SetColourTableEntry(kit::kColourLightEdge, 12);
  SetColourTableEntry(kit::kColourDarkEdge, 0x35);  // only the low four bits are a colour
  SetColourTableEntry(kit::kColourOutline, 9);
  OpenWindow(10, 5, 30, 12, kFrameAttribute, kTextAttribute, "", false, 2);
  EXPECT_EQ(s.Pixel(kLeft, 100), 9);
  EXPECT_EQ(s.Pixel(kLeft + 1, 100), 12);
  EXPECT_EQ(s.Pixel(kRight - 1, 100), 5);
}

TEST(KitFrames, TitlesSitOnTheTopFrame) {
  WindowKitScreen s;
  int w = OpenWindow(10, 5, 30, 12, kFrameAttribute, kTextAttribute, "AB", false, 2);
  // Centred: 21 cells wide, so the two letters start at column 10 + 19 / 2.
  EXPECT_EQ(s.Cells(5, 18, 4), " AB ");
  // 'A' is 0x41 in the test font: pixels 1 and 7 of each row lit in the text colour.
  EXPECT_EQ(s.Pixel(CellXOf(19) + 1, kTop + 5), 15);
  EXPECT_EQ(s.Pixel(CellXOf(19) + 7, kTop + 5), 15);
  EXPECT_EQ(s.Pixel(CellXOf(19) + 2, kTop + 5), 2);
  // The frame line stops for the title and its blanks.
  EXPECT_EQ(s.Pixel(CellXOf(18) + 3, kTop + 11), 2);
  EXPECT_EQ(s.Pixel(CellXOf(16) + 3, kTop + 11), 14);

  // At a position: frame column 3 is screen column 13, on a plate of the given colours.
  SetWindowTitle(w, 3, 0x4F, "CD");
  EXPECT_EQ(s.Cells(5, 13, 2), "CD");
  EXPECT_EQ(s.Pixel(CellXOf(12) + 3, kTop + 6), 4);  // the plate's blank cell
  EXPECT_EQ(s.Pixel(CellXOf(13) + 1, kTop + 6), 15); // 'C' = 0x43
  EXPECT_EQ(s.Pixel(CellXOf(13) + 3, kTop + 6), 4);
}

TEST(KitFrames, ANewTitleReplacesTheOldOneWhole) {
  // Whatever titles the frame carried before, it ends as a frame that only ever had the last.
  auto topBand = [](const std::vector<std::string>& before, int position) {
    WindowKitScreen s;
    int w = OpenWindow(10, 5, 30, 12, kFrameAttribute, kTextAttribute, before[0], false, 2);
    for (size_t i = 1; i < before.size(); i++) SetWindowTitle(w, 0, 0x4F, before[i]);
    SetWindowTitle(w, position, 0x4F, "CD");
    std::vector<uint8_t> page = s.Page();
    return std::make_pair(s.Cells(5, 10, 21),
                          std::vector<uint8_t>(page.begin() + kTop * pc::kVideoWidth,
                                               page.begin() + (kTop + 14) * pc::kVideoWidth));
  };
  auto alone = topBand({""}, 0);
  EXPECT_EQ(alone.first, std::string(8, ' ') + " CD " + std::string(9, ' '));
  const std::vector<std::string> cases[] = {
      {"SAVE FILE AS..."},
      {"", "Entering File Name"},
      {"WIDER THAN THE WINDOW ITSELF"},
      {"AB", "LONGER"},
  };
  for (const std::vector<std::string>& before : cases) {
    auto replaced = topBand(before, 0);
    EXPECT_EQ(replaced.first, alone.first) << before.back();
    EXPECT_EQ(FirstDifference(replaced.second, alone.second), "") << before.back();
  }
  // A title put at a frame column wipes a centred one as well.
  auto placed = topBand({""}, 3);
  auto placedOver = topBand({"SAVE FILE AS..."}, 3);
  EXPECT_EQ(placedOver.first, placed.first);
  EXPECT_EQ(FirstDifference(placedOver.second, placed.second), "");
}

TEST(KitFrames, ATitleNeverTakesTheColourOfItsBand) {
  struct Case {
    int frameAttribute, textAttribute, colour;
  } cases[] = {{0x17, 0x1F, 15}, {0x1E, 0x11, 14}, {0x11, 0x11, 15}};
  for (const Case& c : cases) {
    WindowKitScreen s;
    OpenWindow(10, 5, 30, 12, c.frameAttribute, c.textAttribute, "A", false, 2);
    EXPECT_EQ(s.Pixel(CellXOf(20) + 1, kTop + 5), c.colour) << c.frameAttribute;
  }
}

TEST(KitFrames, ATitleLongerThanTheFrameIsCutBeforeTheCorner) {
  WindowKitScreen s;
  OpenWindow(10, 5, 15, 8, kFrameAttribute, kTextAttribute, "ABCDEFGHIJ", false, 2);
  EXPECT_EQ(s.Cells(5, 10, 7), " ABCD  ");
}

TEST(KitWindows, ClosingPutsBackPixelsAndTextCellsOfNestedWindows) {
  WindowKitScreen s;
  s.Patterned();
  std::vector<uint8_t> page0 = s.Page();
  std::vector<std::string> cells0 = s.Cells();

  int a = OpenWindow(5, 3, 40, 15, 0x17, 0x1F, "First", true, 0);
  ShowWindowCursor(a);
  WriteWindowText("text in the first window");
  std::vector<uint8_t> page1 = s.Page();
  std::vector<std::string> cells1 = s.Cells();

  int b = OpenWindowPlain(30, 10, 60, 20, 0x1C, 0x3F, "Second", true, 0);
  EXPECT_NE(a, b);
  PrintWindowText(b, 2, 2, 0, "over both");
  EXPECT_NE(FirstDifference(s.Page(), page1), "");

  CloseWindow(b);
  EXPECT_EQ(FirstDifference(s.Page(), page1), "");
  EXPECT_EQ(s.Cells(), cells1);
  CloseWindow(a);
  EXPECT_EQ(FirstDifference(s.Page(), page0), "");
  EXPECT_EQ(s.Cells(), cells0);
}

TEST(KitWindows, WithoutSavingOrWhenDiscardedTheScreenStays) {
  WindowKitScreen s;
  s.Patterned();
  int w = OpenWindow(5, 3, 40, 15, 0x17, 0x1F, "", false, 0);
  HideWindowCursor(w);
  std::vector<uint8_t> drawn = s.Page();
  CloseWindow(w);
  EXPECT_EQ(FirstDifference(s.Page(), drawn), "");

  w = OpenWindow(5, 3, 40, 15, 0x27, 0x2F, "", true, 0);
  HideWindowCursor(w);
  drawn = s.Page();
  DiscardWindow(w);
  EXPECT_EQ(FirstDifference(s.Page(), drawn), "");
  CloseWindow(w);  // already forgotten: nothing to put back
  EXPECT_EQ(FirstDifference(s.Page(), drawn), "");
}

TEST(KitWindows, NumbersFreeWindowsAndRefusesWhenAllAreOpen) {
  WindowKitScreen s;
  for (int expected = 2; expected <= 7; expected++) {
    EXPECT_EQ(OpenWindow(1, 1, 10, 5, 0x17, 0x1F, "", true, 0), expected);
  }
  EXPECT_EQ(OpenWindow(1, 1, 10, 5, 0x17, 0x1F, "", true, 0), 0);
  EXPECT_EQ(OpenWindow(1, 1, 10, 5, 0x17, 0x1F, "", true, 8), 0);
  EXPECT_EQ(OpenWindow(10, 5, 10, 9, 0x17, 0x1F, "", true, 0), 0);  // no inside
  CloseWindow(4);
  EXPECT_EQ(OpenWindow(1, 1, 10, 5, 0x17, 0x1F, "", true, 0), 4);
}

TEST(KitWindows, PositionsCountFromTheFrameCell) {
  WindowKitScreen s;
  int w = OpenWindow(10, 5, 30, 12, kFrameAttribute, kTextAttribute, "", false, 2);
  PrintWindowText(w, 1, 1, 0, "Q");
  PrintWindowText(1, 1, 1, 0x1F, "Z");
  EXPECT_EQ(s.Cells(6, 11, 1), "Q");
  EXPECT_EQ(s.Cells(1, 1, 1), "Z");
  // Attribute 0 is the window's own: 'Q' = 0x51 lights pixel 1 in white on blue.
  EXPECT_EQ(s.Pixel(CellXOf(11) + 1, CellYOf(6)), 15);
  EXPECT_EQ(s.Pixel(CellXOf(11) + 2, CellYOf(6)), 1);
  SetWindowColour(w, 0x4E);
  PrintWindowText(w, 2, 1, 0, "Q");
  EXPECT_EQ(s.Pixel(CellXOf(12) + 1, CellYOf(6)), 14);
  EXPECT_EQ(s.Pixel(CellXOf(12) + 2, CellYOf(6)), 4);
}

TEST(KitWindows, SelectWindowClearsTheInsideAndPutsTheCursorHome) {
  WindowKitScreen s;
  int w = OpenWindow(10, 5, 30, 12, kFrameAttribute, kTextAttribute, "", false, 2);
  HideWindowCursor(w);
  PrintWindowText(w, 3, 3, 0x4E, "\xFF\xFF\xFF");
  WriteWindowText("xyz");
  std::vector<uint8_t> frameOnly = s.Page();
  SetWindowColour(w, 0x3F);
  SelectWindow(w);
  EXPECT_EQ(s.Cells(8, 11, 19), std::string(19, ' '));
  EXPECT_EQ(s.Cells(6, 11, 3), "   ");
  for (int y = 70; y <= 153; y += 7) {
    for (int x = 80; x <= 231; x += 5) ASSERT_EQ(s.Pixel(x, y), 3) << x << "," << y;
  }
  EXPECT_EQ(s.Pixel(kLeft + 1, 100), frameOnly[size_t(100 * 640 + kLeft + 1)]);
  WriteWindowText("k");
  EXPECT_EQ(s.Cells(6, 11, 1), "k");
}

TEST(KitWindows, WriteWindowTextWrapsAtTheRightEdgeAndScrollsAtTheBottom) {
  WindowKitScreen s;
  // Inside: columns 11..15, rows 6..7.
  int w = OpenWindow(10, 5, 16, 8, kFrameAttribute, kTextAttribute, "", false, 2);
  HideWindowCursor(w);
  WriteWindowText("abcdefgh");
  EXPECT_EQ(s.Cells(6, 10, 7), " abcde ");
  EXPECT_EQ(s.Cells(7, 10, 7), " fgh   ");
  WriteWindowText("ijklm");
  EXPECT_EQ(s.Cells(6, 10, 7), " fghij ");
  EXPECT_EQ(s.Cells(7, 10, 7), " klm   ");
  // The pixels moved with the cells: 'f' (0x66) lights pixel 5 where 'a' (0x61) did not.
  EXPECT_EQ(s.Pixel(CellXOf(11) + 5, CellYOf(6)), 15);
  EXPECT_EQ(s.Pixel(CellXOf(11) + 4, CellYOf(7)), 15);  // 'k' = 0x6B
  EXPECT_EQ(s.Pixel(CellXOf(14) + 2, CellYOf(7)), 1);   // the blanked row
  WriteWindowText("n\nop");
  EXPECT_EQ(s.Cells(6, 11, 5), "klmn ");
  EXPECT_EQ(s.Cells(7, 11, 5), "op   ");
}

TEST(KitWindows, TheCursorIsAnUnderlineThatMovesAndHides) {
  WindowKitScreen s;
  int w = OpenWindow(10, 5, 30, 12, kFrameAttribute, 0x1E, "", false, 2);
  SetWindowCursor(w, 3, 2);  // cell (13, 7)
  int x = CellXOf(13), y = CellYOf(7);
  for (int row : {12, 13}) EXPECT_EQ(s.Pixel(x + 4, y + row), 14) << row;
  EXPECT_EQ(s.Pixel(x + 4, y + 11), 1);

  SetWindowCursor(w, 4, 2);
  EXPECT_EQ(s.Pixel(x + 4, y + 13), 1);
  EXPECT_EQ(s.Pixel(x + 12, y + 13), 14);

  HideWindowCursor(w);
  EXPECT_EQ(s.Pixel(x + 12, y + 13), 1);
  ShowWindowCursor(w);
  EXPECT_EQ(s.Pixel(x + 12, y + 13), 14);

  // Writing moves it on and leaves no underline under the written character.
  WriteWindowText(" ");
  EXPECT_EQ(s.Pixel(x + 12, y + 13), 1);
  EXPECT_EQ(s.Pixel(x + 20, y + 13), 14);

  // Another output window takes the cursor away, and closing it brings it back.
  int other = OpenWindow(40, 15, 60, 20, 0x17, 0x1F, "", true, 3);
  EXPECT_EQ(s.Pixel(x + 20, y + 13), 1);
  CloseWindow(other);
  EXPECT_EQ(s.Pixel(x + 20, y + 13), 14);
}

TEST(KitWindows, SetWindowRegionDrawsAFramedBoxInWindowCoordinates) {
  WindowKitScreen s;
  int w = OpenWindow(10, 5, 50, 20, 0x17, 0x3F, "", false, 2);
  SetWindowRegion(w, 2, 3, 10, 6, 2, 0x3B);  // frame cells (12, 8)-(20, 11), plain
  EXPECT_EQ(s.Pixel(CellXOf(12) + 3, CellYOf(9) + 5), 11);
  EXPECT_EQ(s.Pixel(CellXOf(16), CellYOf(8) + 6), 11);
  EXPECT_EQ(s.Pixel(CellXOf(15), CellYOf(9) + 5), 3);
  PrintWindowText(w, 3, 4, 0x3B, "\xFF");
  EXPECT_EQ(s.Pixel(CellXOf(13), CellYOf(9)), 11);
}

TEST(KitWindows, DrawFrameFillsAndTitlesWithoutSaving) {
  WindowKitScreen s;
  s.Patterned();
  DrawFrame(25, 8, 58, 12, 0x12, 0x4E, "T");
  EXPECT_EQ(s.Pixel(CellXOf(26), CellYOf(9)), 4);
  EXPECT_EQ(s.Pixel(CellXOf(25) + 4, CellYOf(10)), 1);
  EXPECT_EQ(s.Cells(8, 41, 1), "T");
  EXPECT_EQ(s.Cells(9, 26, 5), "     ");
}

}  // namespace
