#pragma once
// The EGA/VGA adapter in its 640 x 350 16-colour graphics mode: two pages of colour
// indices (the active page is drawn into, the visible page is shown), 16 palette registers
// that pick entries of the DAC, and a DAC of 6-bit red, green and blue components. Beside
// the pixels it keeps the text-cell record: the last character printed into each of the
// 80 x 25 cells, so that a script or a test can read the screen as text.
//
// Drawing always goes to the active page, clipped to the screen; colours are 0..15 (higher
// bits are ignored, as the four bit planes ignore them).
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "host/frontend.h"

namespace pc {

constexpr int kVideoWidth = host::kScreenWidth;
constexpr int kVideoHeight = host::kScreenHeight;
constexpr int kVideoPages = 2;
constexpr int kPaletteRegisters = 16;

// Adapter codes as the video query reports them.
constexpr int kAdapterEga = 3;
constexpr int kAdapterVga = 5;

// BIOS video modes.
constexpr int kTextMode = 0x03;
constexpr int kGraphicsMode = 0x10;

constexpr int kGlyphWidth = 8;
constexpr int kGlyphHeight = 14;
// A glyph background that leaves the pixels beneath as they are.
constexpr int kTransparent = -1;

constexpr int kTextColumns = 80;
constexpr int kTextRows = 25;

// One DAC entry; each component is 0..63.
struct DacColour {
  uint8_t red = 0, green = 0, blue = 0;
  bool operator==(const DacColour&) const = default;
};

struct Video {
  Video();

  int adapter = kAdapterVga;
  int mode = kTextMode;
  std::array<std::vector<uint8_t>, kVideoPages> pages;  // colour index per pixel, row by row
  int activePage = 0;
  int visiblePage = 0;
  std::array<uint8_t, kPaletteRegisters> palette{};
  std::array<DacColour, 256> dac{};
  std::array<std::array<char, kTextColumns>, kTextRows> textCells{};
  bool changed = false;
};

// The part of a rectangle that lay on the screen, copied out of a page. The offsets say
// where that part starts within the rectangle asked for, so that putting the block back at
// the rectangle's corner restores exactly what was copied.
struct PixelBlock {
  int64_t offsetX = 0, offsetY = 0;
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;
};

// The same for a rectangle of text cells.
struct TextCellBlock {
  int64_t offsetColumn = 0, offsetRow = 0;
  int columns = 0, rows = 0;
  std::vector<char> cells;
};

// True once after anything visible changed (pixels of the visible page, palette, page flip).
bool TakeVideoChanged(Video& video);
// The visible page through the palette, without the mouse pointer. Text mode shows black.
host::Picture ComposeVisiblePage(const Video& video);
// The 25 rows of 80 cells as last printed through SetTextCell.
std::vector<std::string> TextCellRows(const Video& video);

// Mode and adapter. Entering graphics mode clears both pages, shows and draws into page 0
// and loads the default EGA palette; an unknown mode is refused (false) and changes nothing.
bool SetVideoMode(Video& video, int mode);
// 256 DAC entries on VGA, 64 on EGA.
int DacSize(const Video& video);

// Pages; a page number other than 0 or 1 is ignored.
void SetActivePage(Video& video, int page);
void SetVisiblePage(Video& video, int page);

// Palette. A register holds a DAC entry number: 0..255 on VGA, 0..63 on EGA.
void WritePaletteRegister(Video& video, int reg, int value);
int ReadPaletteRegister(const Video& video, int reg);  // -1 for a register that is not there
void WriteDacEntry(Video& video, int index, DacColour colour);
DacColour ReadDacEntry(const Video& video, int index);
// What a colour index 0..15 looks like now, as 0x00RRGGBB.
uint32_t ColourRgb(const Video& video, int colour);

// Drawing on the active page. Rectangles name two opposite corners, both included.
void PutPixel(Video& video, int x, int y, int colour);
int GetPixel(const Video& video, int x, int y);  // 0 outside the screen
void DrawLine(Video& video, int x1, int y1, int x2, int y2, int colour);
void DrawBox(Video& video, int x1, int y1, int x2, int y2, int colour);
// Also blanks the text cells that lie wholly inside the box.
void FillBox(Video& video, int x1, int y1, int x2, int y2, int colour);
void FillPage(Video& video, int colour);
PixelBlock CopyBlockOut(const Video& video, int x1, int y1, int x2, int y2);
// Puts a block back with the corner of the rectangle it was copied from at (x, y).
void CopyBlockIn(Video& video, int x, int y, const PixelBlock& block);
// An 8 x 14 glyph, one byte per row, the high bit leftmost. Set bits take the foreground,
// clear bits the background (or nothing when the background is kTransparent).
void DrawGlyph(Video& video, int x, int y, std::span<const uint8_t, kGlyphHeight> rows,
               int foreground, int background);

// The text-cell record. Columns 1..80 and rows 1..25, as the program counts cells; cells
// outside are ignored (and read as blanks).
void SetTextCell(Video& video, int column, int row, char ch);
char GetTextCell(const Video& video, int column, int row);
void ClearTextCells(Video& video, int column1, int row1, int column2, int row2);
TextCellBlock CopyTextCellsOut(const Video& video, int column1, int row1, int column2,
                               int row2);
void CopyTextCellsIn(Video& video, int column, int row, const TextCellBlock& block);

}  // namespace pc
