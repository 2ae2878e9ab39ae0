/*
 * Checks the emulated PC video the program draws on. Palette registers pick DAC entries, and their
 * six-bit components make each colour's RGB. A mode switch resets the pages, the palette and the
 * text record. Lines, boxes and glyphs are clipped to the 640 × 350 page, rectangles can be copied
 * out and back, and drawing goes to the active page while the visible one is shown. A changed flag
 * reports only what can be seen. Every test starts from Graphics(), and Window and CountColour
 * read the active page through GetPixel so pixels can be compared as text or as counts.
 */
#include "pc/video.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

using pc::Video;

// A video in graphics mode, as the program has it after start-up.
Video Graphics() {
  Video v;
  pc::SetVideoMode(v, pc::kGraphicsMode);
  // Taking the flag clears what the mode switch set, so a test's first TakeVideoChanged reports
  // only its own drawing.
  pc::TakeVideoChanged(v);
  return v;
}

// A window of the active page as text: '.' for colour 0, else the colour in hex.
std::vector<std::string> Window(const Video& v, int left, int top, int width, int height) {
  std::vector<std::string> rows;
  for (int y = top; y < top + height; y++) {
    std::string row;
    for (int x = left; x < left + width; x++) {
      int c = pc::GetPixel(v, x, y);
      // GetPixel gives a four-bit colour, so the index stays within the 16 digits.
      row += c == 0 ? '.' : "0123456789ABCDEF"[c];
    }
    rows.push_back(row);
  }
  return rows;
}

// Counts over the whole active page, 640 × 350 = 224,000 pixels.
int CountColour(const Video& v, int colour) {
  int n = 0;
  for (int y = 0; y < pc::kVideoHeight; y++)
    for (int x = 0; x < pc::kVideoWidth; x++) n += pc::GetPixel(v, x, y) == colour;
  return n;
}

TEST(VideoPalette, DefaultPaletteGivesTheSixteenEgaColours) {
  Video v = Graphics();
  const uint32_t expected[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                 0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
  for (int c = 0; c < 16; c++) {
    EXPECT_EQ(pc::ColourRgb(v, c), expected[c]) << "colour " << c;
    // Each colour fills a 10 × 10 box along the top edge, so the composed picture can be checked
    // box by box.
    pc::FillBox(v, c * 10, 0, c * 10 + 9, 9, c);
  }
  // Registers 6 and 8 hold rgbRGB codes rather than their own numbers. 20 is g and R, giving (42,
  // 21, 0), the 0xAA5500 above; 56 is r, g and b, a third of each, giving 0x555555.
  EXPECT_EQ(pc::ReadPaletteRegister(v, 6), 20);
  EXPECT_EQ(pc::ReadPaletteRegister(v, 8), 56);
  host::Picture p = pc::ComposeVisiblePage(v);
  // The picture holds one 0xRRGGBB value per pixel, row by row; index 5 * 640 + c * 10 + 5 is the
  // middle of box c.
  ASSERT_EQ(p.pixels.size(), size_t(640 * 350));
  for (int c = 0; c < 16; c++) EXPECT_EQ(p.pixels[5 * 640 + c * 10 + 5], expected[c]);
  // The rest of the 64 EGA colours, rgbRGB: a lower-case bit is a third, upper-case two.
  EXPECT_EQ(pc::ReadDacEntry(v, 0x2A), (pc::DacColour{21, 42, 21}));  // r b G
  EXPECT_EQ(pc::ReadDacEntry(v, 0x15), (pc::DacColour{42, 21, 42}));  // g R B
  EXPECT_EQ(pc::ReadDacEntry(v, 0x24), (pc::DacColour{63, 0, 0}));    // r R
}

TEST(VideoPalette, RegistersSelectDacEntriesWhoseSixBitComponentsMakeTheColour) {
  Video v = Graphics();
  // Register 3 now selects DAC entry 200, so colour 3 shows that entry: 63 becomes 0xFF and 32
  // becomes 0x82.
  pc::WritePaletteRegister(v, 3, 200);
  pc::WriteDacEntry(v, 200, {63, 32, 0});
  EXPECT_EQ(pc::ReadPaletteRegister(v, 3), 200);
  EXPECT_EQ(pc::ColourRgb(v, 3), 0xFF8200u);
  // Components keep six bits.
  pc::WriteDacEntry(v, 201, {64 + 1, 2, 3});
  EXPECT_EQ(pc::ReadDacEntry(v, 201), (pc::DacColour{1, 2, 3}));
  // Colour numbers keep four bits: 19 draws colour 3.
  pc::PutPixel(v, 0, 0, 19);
  EXPECT_EQ(pc::ComposeVisiblePage(v).pixels[0], 0xFF8200u);
  // Registers that are not there.
  EXPECT_EQ(pc::ReadPaletteRegister(v, 16), -1);
  EXPECT_EQ(pc::ReadPaletteRegister(v, -1), -1);
  pc::WritePaletteRegister(v, 16, 9);
  pc::WriteDacEntry(v, 256, {1, 1, 1});
  EXPECT_EQ(pc::ReadDacEntry(v, 256), pc::DacColour{});
}

TEST(VideoPalette, EgaHasSixtyFourDacColours) {
  Video v = Graphics();
  // Switching the adapter to EGA shrinks the DAC to 64 entries.
  v.adapter = pc::kAdapterEga;
  EXPECT_EQ(pc::DacSize(v), 64);
  pc::WritePaletteRegister(v, 1, 64 + 4);  // wraps as a six-bit register does
  EXPECT_EQ(pc::ReadPaletteRegister(v, 1), 4);
  // Entry 4 is rgbRGB 000100, R alone: two thirds red, 0xAA0000.
  EXPECT_EQ(pc::ColourRgb(v, 1), 0xAA0000u);
  // Entry 64 is past the EGA DAC, so this write is dropped.
  pc::WriteDacEntry(v, 64, {63, 63, 63});
  EXPECT_EQ(pc::ReadDacEntry(v, 64), pc::DacColour{});
}

TEST(VideoMode, GraphicsModeStartsClearWithTheDefaultPaletteAndTextModeShowsBlack) {
  Video v;
  // A new Video is a VGA in text mode, where filled pixels are not composed and the picture stays
  // black.
  EXPECT_EQ(v.adapter, pc::kAdapterVga);
  pc::FillPage(v, 7);
  EXPECT_EQ(pc::ComposeVisiblePage(v).pixels[1000], 0u);  // text mode: no graphics shown

  ASSERT_TRUE(pc::SetVideoMode(v, pc::kGraphicsMode));
  EXPECT_EQ(v.mode, pc::kGraphicsMode);
  EXPECT_EQ(CountColour(v, 0), 640 * 350);
  pc::SetActivePage(v, 1);
  pc::FillPage(v, 9);
  // Page 1 now holds colour 9, register 0 is changed and a text cell is set; the next mode switch
  // must undo all of these.
  pc::WritePaletteRegister(v, 0, 4);
  pc::SetTextCell(v, 1, 1, 'A');
  pc::SetVisiblePage(v, 1);
  EXPECT_EQ(pc::ComposeVisiblePage(v).pixels[0], 0x5555FFu);

  // Setting the same mode again resets both page numbers, the palette registers, the text record
  // and page 1's pixels.
  ASSERT_TRUE(pc::SetVideoMode(v, pc::kGraphicsMode));
  EXPECT_EQ(v.activePage, 0);
  EXPECT_EQ(v.visiblePage, 0);
  EXPECT_EQ(pc::ReadPaletteRegister(v, 0), 0);
  EXPECT_EQ(pc::GetTextCell(v, 1, 1), ' ');
  pc::SetActivePage(v, 1);
  EXPECT_EQ(CountColour(v, 0), 640 * 350);

  pc::TakeVideoChanged(v);
  // An unsupported mode returns false and leaves the mode and the changed flag as they were.
  EXPECT_FALSE(pc::SetVideoMode(v, 0x13));
  EXPECT_EQ(v.mode, pc::kGraphicsMode);
  EXPECT_FALSE(pc::TakeVideoChanged(v));
  ASSERT_TRUE(pc::SetVideoMode(v, pc::kTextMode));
  EXPECT_TRUE(pc::TakeVideoChanged(v));
}

struct LineCase {
  const char* what;
  int x1, y1, x2, y2;
  std::vector<std::string> picture;  // the 8 x 6 window at the origin
};

TEST(VideoLine, DrawsThePixelsNearestTheIdealLineWithBothEnds) {
  // In the halves case the slope is 2/4, so at x = 1 the ideal y is 0.5 and the line takes row 1.
  // The rising case falls 0.4 per column from y = 5, which rounds to rows 5, 5, 4, 4, 3, 3.
  const LineCase cases[] = {
      {"horizontal", 1, 2, 6, 2, {"........", "........", ".FFFFFF.", "........", "........", "........"}},
      {"vertical", 3, 0, 3, 4, {"...F....", "...F....", "...F....", "...F....", "...F....", "........"}},
      {"single point", 4, 4, 4, 4, {"........", "........", "........", "........", "....F...", "........"}},
      {"diagonal", 0, 0, 5, 5, {"F.......", ".F......", "..F.....", "...F....", "....F...", ".....F.."}},
      {"shallow", 0, 0, 5, 2, {"FF......", "..FF....", "....FF..", "........", "........", "........"}},
      {"steep", 0, 0, 2, 5, {"F.......", "F.......", ".F......", ".F......", "..F.....", "..F....."}},
      // Half-way cases step at the half, walking from the left (or top) end.
      {"halves", 0, 0, 4, 2, {"F.......", ".FF.....", "...FF...", "........", "........", "........"}},
      {"rising", 0, 5, 5, 3, {"........", "........", "........", "....FF..", "..FF....", "FF......"}},
  };
  // Each direction draws on a fresh Video, so a reversed line must give the very same pixels.
  for (const LineCase& c : cases) {
    Video forward = Graphics();
    pc::DrawLine(forward, c.x1, c.y1, c.x2, c.y2, 15);
    EXPECT_EQ(Window(forward, 0, 0, 8, 6), c.picture) << c.what;
    // Named the other way round, a line covers the same pixels.
    Video backward = Graphics();
    pc::DrawLine(backward, c.x2, c.y2, c.x1, c.y1, 15);
    EXPECT_EQ(Window(backward, 0, 0, 8, 6), c.picture) << c.what << " reversed";
  }
}

TEST(VideoLine, ClippingKeepsThePixelsThatLieOnTheScreen) {
  // A line partly off the left edge is the same line, moved.
  Video whole = Graphics();
  pc::DrawLine(whole, 40, 20, 140, 57, 12);
  Video clipped = Graphics();
  // This line is the whole one moved 100 to the left; its on-screen part must equal the whole
  // line's pixels at x + 100, so clipping must not shift where the line steps.
  pc::DrawLine(clipped, -60, 20, 40, 57, 12);
  for (int y = 0; y < 80; y++) {
    for (int x = 0; x < 100; x++) {
      ASSERT_EQ(pc::GetPixel(clipped, x, y), x <= 40 ? pc::GetPixel(whole, x + 100, y) : 0)
          << x << "," << y;
    }
  }

  // Far-away ends cost nothing and draw one pixel per column across the screen.
  Video far = Graphics();
  // Ends at INT_MIN and INT_MAX must not overflow; the horizontal line covers all 640 columns of
  // row 100.
  pc::DrawLine(far, INT_MIN, 100, INT_MAX, 100, 3);
  EXPECT_EQ(CountColour(far, 3), 640);
  // y = x from -1000 to 2000 meets the page only for x = 0..349, giving 350 pixels, and it covers
  // (100,100), so colour 3 keeps 639.
  pc::DrawLine(far, -1000, -1000, 2000, 2000, 5);
  EXPECT_EQ(CountColour(far, 5), 350);
  EXPECT_EQ(CountColour(far, 3), 639);
  EXPECT_EQ(pc::GetPixel(far, 0, 0), 5);
  EXPECT_EQ(pc::GetPixel(far, 349, 349), 5);
  pc::DrawLine(far, INT_MIN, INT_MIN, INT_MAX, INT_MAX, 6);
  EXPECT_EQ(CountColour(far, 6), 350);
  EXPECT_EQ(pc::GetPixel(far, 200, 200), 6);

  // Wholly off the screen: nothing drawn, nothing changed.
  Video off = Graphics();
  // The line stays above row 0 all the way, so it draws no pixel and the flag stays clear.
  pc::DrawLine(off, -10, -5, 700, -1, 9);
  EXPECT_EQ(CountColour(off, 9), 0);
  EXPECT_FALSE(pc::TakeVideoChanged(off));
}

TEST(VideoBox, OutlineAndFillIncludeBothCornersInAnyOrder) {
  Video v = Graphics();
  // Corners given bottom right first still outline x 1..6, y 1..4; colour 10 shows as A.
  pc::DrawBox(v, 6, 4, 1, 1, 10);
  pc::FillBox(v, 9, 1, 10, 3, 2);
  // Equal corners fill the single pixel (3,2), inside the outline.
  pc::FillBox(v, 3, 2, 3, 2, 4);
  EXPECT_EQ(Window(v, 0, 0, 12, 6), (std::vector<std::string>{
                                        "............",
                                        ".AAAAAA..22.",
                                        ".A.4..A..22.",
                                        ".A....A..22.",
                                        ".AAAAAA.....",
                                        "............",
                                    }));
}

TEST(VideoBox, BoxesAreClippedAtEveryEdge) {
  Video v = Graphics();
  // Only x 0..2 and y 0..1 of this fill lie on the page.
  pc::FillBox(v, -5, -5, 2, 1, 1);
  // Only this outline's top edge (row 346) and left edge (column 636) are on the page; its other
  // edges lie beyond 639 and 349.
  pc::DrawBox(v, 636, 346, 700, 400, 2);
  // A one-row box with the widest ends fills row 200 across all 640 pixels.
  pc::FillBox(v, INT_MIN, 200, INT_MAX, 200, 3);
  EXPECT_EQ(Window(v, 0, 0, 4, 3), (std::vector<std::string>{"111.", "111.", "...."}));
  EXPECT_EQ(Window(v, 635, 345, 5, 5),
            (std::vector<std::string>{".....", ".2222", ".2...", ".2...", ".2..."}));
  EXPECT_EQ(CountColour(v, 3), 640);
}

TEST(VideoGlyph, SetBitsTakeTheForegroundAndClearBitsTheBackgroundOrNothing) {
  // Fourteen rows of eight pixels, with the leftmost pixel in the high bit: 0x80 sets only the
  // first, 0x01 only the last, and 0xA5 gives 1,0,1,0,0,1,0,1.
  const uint8_t rows[14] = {0x80, 0x01, 0xFF, 0x00, 0xA5, 0, 0, 0, 0, 0, 0, 0, 0, 0x3C};
  Video v = Graphics();
  pc::FillBox(v, 0, 0, 31, 31, 5);
  // Foreground 14 and background 1: set bits show E and clear bits show 1. The next glyph passes
  // kTransparent, so its clear bits keep the fill 5.
  pc::DrawGlyph(v, 2, 1, rows, 14, 1);
  pc::DrawGlyph(v, 12, 1, rows, 14, pc::kTransparent);
  // Columns: one of the fill, the opaque glyph, two of the fill, the transparent glyph, one.
  EXPECT_EQ(Window(v, 1, 0, 20, 7), (std::vector<std::string>{
                                        "5" "55555555" "55" "55555555" "5",
                                        "5" "E1111111" "55" "E5555555" "5",
                                        "5" "1111111E" "55" "5555555E" "5",
                                        "5" "EEEEEEEE" "55" "EEEEEEEE" "5",
                                        "5" "11111111" "55" "55555555" "5",
                                        "5" "E1E11E1E" "55" "E5E55E5E" "5",
                                        "5" "11111111" "55" "55555555" "5",
                                    }));
  // Row 14 holds the glyph's last row, 0x3C, and row 15 lies below the fourteen rows and keeps the
  // fill.
  EXPECT_EQ(Window(v, 2, 14, 8, 2), (std::vector<std::string>{"11EEEE11", "55555555"}));

  // Clipped at the top left corner: the glyph's lower right part shows.
  Video corner = Graphics();
  // At (-4,-2) the page shows glyph rows 2 onward and columns 4..7: 0xFF gives FFFF, 0x00 gives
  // 8888 and 0xA5's low half 0101 gives 8F8F.
  pc::DrawGlyph(corner, -4, -2, rows, 15, 8);
  EXPECT_EQ(Window(corner, 0, 0, 5, 3), (std::vector<std::string>{"FFFF.", "8888.", "8F8F."}));
  // At the bottom right corner only the left half of the top ten rows shows.
  pc::DrawGlyph(corner, 636, 340, rows, 15, 8);
  EXPECT_EQ(Window(corner, 635, 340, 5, 2), (std::vector<std::string>{".F888", ".8888"}));
  EXPECT_EQ(Window(corner, 635, 349, 5, 1), (std::vector<std::string>{".8888"}));
}

TEST(VideoBlock, CopyingOutAndBackRestoresTheRectangleExactly) {
  Video v = Graphics();
  for (int i = 0; i < 16; i++) pc::DrawLine(v, 0, i, 40, 30 + i, i);
  std::vector<std::string> before = Window(v, 5, 5, 20, 20);
  // Corners are given bottom right first; the block covers x and y 5..24, which is 20 × 20.
  pc::PixelBlock saved = pc::CopyBlockOut(v, 24, 24, 5, 5);
  EXPECT_EQ(saved.width, 20);
  EXPECT_EQ(saved.height, 20);
  pc::FillBox(v, 0, 0, 100, 100, 9);
  pc::CopyBlockIn(v, 5, 5, saved);
  EXPECT_EQ(Window(v, 5, 5, 20, 20), before);
  // The pixels just outside the block keep the fill, so putting it back wrote no more than 20 ×
  // 20.
  EXPECT_EQ(pc::GetPixel(v, 4, 5), 9);
  EXPECT_EQ(pc::GetPixel(v, 25, 24), 9);

  // Put elsewhere, the block moves; put half off the screen, it is clipped.
  pc::CopyBlockIn(v, 300, 200, saved);
  EXPECT_EQ(Window(v, 300, 200, 20, 20), before);
  // Only a 10 × 10 corner fits at (630,340), and it must match the block's top-left 10 × 10 as
  // drawn at (300,200).
  pc::CopyBlockIn(v, 630, 340, saved);
  EXPECT_EQ(Window(v, 630, 340, 10, 10), Window(v, 300, 200, 10, 10));
}

TEST(VideoBlock, ARectangleHalfOffTheScreenComesBackToItsPlace) {
  Video v = Graphics();
  pc::FillBox(v, 0, 0, 3, 3, 6);
  pc::PutPixel(v, 0, 0, 7);
  // Of the rectangle (-4,-4)..(3,3) only the 4 × 4 part on the page is kept, and putting it back
  // at the same corner returns it to (0,0)..(3,3).
  pc::PixelBlock saved = pc::CopyBlockOut(v, -4, -4, 3, 3);
  EXPECT_EQ(saved.width, 4);
  EXPECT_EQ(saved.height, 4);
  pc::FillPage(v, 0);
  pc::CopyBlockIn(v, -4, -4, saved);
  EXPECT_EQ(Window(v, 0, 0, 5, 5),
            (std::vector<std::string>{"7666.", "6666.", "6666.", "6666.", "....."}));
  // Nothing of the rectangle on the screen: an empty block that puts nothing back.
  pc::PixelBlock none = pc::CopyBlockOut(v, -20, -20, -1, -1);
  EXPECT_TRUE(none.pixels.empty());
  pc::TakeVideoChanged(v);
  pc::CopyBlockIn(v, 0, 0, none);
  EXPECT_FALSE(pc::TakeVideoChanged(v));
}

TEST(VideoPages, DrawingGoesToTheActivePageAndTheVisiblePageIsShown) {
  Video v = Graphics();
  // Under the default palette, colour 4 is 0xAA0000 on page 0, and colour 2, drawn next on page 1,
  // is 0x00AA00.
  pc::FillBox(v, 0, 0, 9, 9, 4);
  pc::SetActivePage(v, 1);
  pc::TakeVideoChanged(v);
  pc::FillBox(v, 0, 0, 9, 9, 2);
  EXPECT_FALSE(pc::TakeVideoChanged(v));  // drawn where nobody looks
  EXPECT_EQ(pc::GetPixel(v, 5, 5), 2);
  // The picture still shows the visible page 0, while GetPixel reads the active page 1.
  EXPECT_EQ(pc::ComposeVisiblePage(v).pixels[5 * 640 + 5], 0xAA0000u);

  pc::SetVisiblePage(v, 1);
  EXPECT_TRUE(pc::TakeVideoChanged(v));
  EXPECT_EQ(pc::ComposeVisiblePage(v).pixels[5 * 640 + 5], 0x00AA00u);
  pc::SetActivePage(v, 0);
  EXPECT_EQ(pc::GetPixel(v, 5, 5), 4);

  pc::SetActivePage(v, 2);  // no such page
  pc::SetVisiblePage(v, -1);
  // The calls with pages 2 and -1 left both page numbers as they were.
  EXPECT_EQ(v.activePage, 0);
  EXPECT_EQ(v.visiblePage, 1);
}

TEST(VideoChanged, OnlyWhatCanBeSeenMarksTheVideoChanged) {
  struct Case {
    const char* what;
    void (*act)(Video&);
    bool changed;
  };
  // One full top row and thirteen empty ones; at x = -8 all eight columns fall left of the page.
  static const uint8_t glyph[14] = {0xFF};
  // Drawing on the hidden page, choosing the active page, reading a block, setting a text cell and
  // flipping to the page already shown must all leave the flag clear.
  const Case cases[] = {
      {"pixel", [](Video& v) { pc::PutPixel(v, 1, 1, 3); }, true},
      {"pixel off the screen", [](Video& v) { pc::PutPixel(v, 640, 1, 3); }, false},
      {"box", [](Video& v) { pc::FillBox(v, 1, 1, 5, 5, 3); }, true},
      {"box off the screen", [](Video& v) { pc::FillBox(v, -9, 1, -5, 5, 3); }, false},
      {"page fill", [](Video& v) { pc::FillPage(v, 1); }, true},
      {"glyph", [](Video& v) { pc::DrawGlyph(v, 0, 0, glyph, 1, 2); }, true},
      {"glyph off the screen",
       [](Video& v) { pc::DrawGlyph(v, -8, 0, glyph, 1, 2); }, false},
      {"draw on the hidden page",
       [](Video& v) {
         pc::SetActivePage(v, 1);
         pc::FillBox(v, 0, 0, 9, 9, 3);
       },
       false},
      {"palette register", [](Video& v) { pc::WritePaletteRegister(v, 2, 9); }, true},
      {"DAC entry", [](Video& v) { pc::WriteDacEntry(v, 9, {1, 2, 3}); }, true},
      {"flip to the shown page", [](Video& v) { pc::SetVisiblePage(v, 0); }, false},
      {"flip", [](Video& v) { pc::SetVisiblePage(v, 1); }, true},
      {"active page", [](Video& v) { pc::SetActivePage(v, 1); }, false},
      {"reading", [](Video& v) { pc::CopyBlockOut(v, 0, 0, 9, 9); }, false},
      {"text cell", [](Video& v) { pc::SetTextCell(v, 1, 1, 'x'); }, false},
  };
  for (const Case& c : cases) {
    Video v = Graphics();
    c.act(v);
    EXPECT_EQ(pc::TakeVideoChanged(v), c.changed) << c.what;
    // A second take must find the flag already cleared by the first.
    EXPECT_FALSE(pc::TakeVideoChanged(v)) << c.what << ": taken once";
  }
}

TEST(VideoTextCells, RecordTheLastCharacterPrintedInEachCell) {
  Video v = Graphics();
  // The record is 25 rows of 80 cells, all blank after the mode switch.
  std::vector<std::string> rows = pc::TextCellRows(v);
  ASSERT_EQ(rows.size(), 25u);
  for (const std::string& row : rows) EXPECT_EQ(row, std::string(80, ' '));

  pc::SetTextCell(v, 1, 1, 'A');
  pc::SetTextCell(v, 80, 25, 'Z');
  pc::SetTextCell(v, 2, 1, char(0xB3));  // a box-drawing byte stays as it is
  pc::SetTextCell(v, 1, 1, 'B');          // the last one printed counts
  // Columns and rows count from 1, so (80,25) is rows[24][79]; column 0, column 81 and row 26 lie
  // outside and are ignored.
  pc::SetTextCell(v, 0, 1, 'x');
  pc::SetTextCell(v, 81, 1, 'x');
  pc::SetTextCell(v, 1, 26, 'x');
  rows = pc::TextCellRows(v);
  EXPECT_EQ(rows[0], "B\xB3" + std::string(78, ' '));
  EXPECT_EQ(rows[24], std::string(79, ' ') + "Z");
  for (int r = 1; r < 24; r++) EXPECT_EQ(rows[size_t(r)], std::string(80, ' '));
}

TEST(VideoTextCells, RegionsClearAndComeBack) {
  Video v = Graphics();
  const std::string line = "The quick brown fox";
  // Each row gets the line at columns 70..88, but cells past 80 are dropped, so a row ends with
  // "The quick b".
  for (int row = 1; row <= 25; row++)
    for (int i = 0; i < int(line.size()); i++) pc::SetTextCell(v, 70 + i, row, line[size_t(i)]);
  std::vector<std::string> before = pc::TextCellRows(v);

  // Corners in any order, clipped to columns 72..80 and rows 3..25, give 9 × 23 cells.
  pc::TextCellBlock saved = pc::CopyTextCellsOut(v, 85, 26, 72, 3);  // runs off the record
  EXPECT_EQ(saved.columns, 9);
  EXPECT_EQ(saved.rows, 23);
  // Rows 3..25 now keep only columns 70 and 71, "Th", while row 2 is untouched.
  pc::ClearTextCells(v, 72, 3, 85, 26);
  std::vector<std::string> rows = pc::TextCellRows(v);
  EXPECT_EQ(rows[1].substr(69), "The quick b");
  EXPECT_EQ(rows[2].substr(69), "Th         ");
  EXPECT_EQ(rows[24].substr(69), "Th         ");
  // Putting the block back at its corner (72,3) restores the record exactly.
  pc::CopyTextCellsIn(v, 72, 3, saved);
  EXPECT_EQ(pc::TextCellRows(v), before);
}

// A filled box wipes the text beneath it: the cells wholly inside go, cells it only cuts stay.
TEST(VideoTextCells, AFilledBoxBlanksTheCellsWhollyInsideIt) {
  Video v = Graphics();
  // Cells are 8 × 14 pixels (640 / 80, 350 / 25), so x 8..31 and y 14..41 cover exactly columns
  // 2..4 and rows 2..3, and column 6 spans x 40..47.
  for (int row = 1; row <= 4; row++)
    for (int column = 1; column <= 6; column++) pc::SetTextCell(v, column, row, 'x');
  pc::FillBox(v, 8, 14, 31, 41, 3);  // exactly columns 2-4, rows 2-3
  pc::FillBox(v, 41, 1, 46, 55, 3);  // inside column 6 but no whole cell
  std::vector<std::string> rows = pc::TextCellRows(v);
  EXPECT_EQ(rows[0].substr(0, 6), "xxxxxx");
  EXPECT_EQ(rows[1].substr(0, 6), "x   xx");
  EXPECT_EQ(rows[2].substr(0, 6), "x   xx");
  EXPECT_EQ(rows[3].substr(0, 6), "xxxxxx");
}

}  // namespace
