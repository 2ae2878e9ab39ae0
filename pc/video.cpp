/*
 * Keeps an emulated 16-colour graphics adapter as plain arrays: two pages holding one colour index
 * per pixel, palette registers that select DAC entries, the DAC itself, and a grid of characters
 * recording printed text. The drawing routines write only to the active page, clip to the screen
 * and mask colours to four bits. They then call Touched, which raises the changed flag only when
 * the active page is the one shown. ComposeVisiblePage turns the visible page into RGB through the
 * palette and the DAC, and TakeVideoChanged reports the flag once. The text-cell routines use
 * 1-based cells and clip silently, as the pixel routines do.
 */
#include "pc/video.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace pc {
namespace {

// One page holds kVideoWidth × kVideoHeight bytes, and row y starts at y * kVideoWidth.
constexpr size_t kPageSize = size_t(kVideoWidth) * kVideoHeight;

// The registers' start values: the 16 colours of the CGA set among the 64 EGA colours
// (6 is 20, brown, rather than 6, dark yellow).
constexpr uint8_t kDefaultPalette[kPaletteRegisters] = {0,  1,  2,  3,  4,  5,  20, 7,
                                                        56, 57, 58, 59, 60, 61, 62, 63};

// EGA colour number rgbRGB: the upper-case bits give two thirds of a component, the
// lower-case bits one third.
DacColour EgaColour(int n) {
  // component(strong, weak) adds 42 for the strong bit and 21 for the weak bit, so each component
  // is 0, 21, 42 or 63. For example, n = 20 gives red 42, green 21 and blue 0.
  auto component = [n](int strong, int weak) {
    return uint8_t(42 * ((n >> strong) & 1) + 21 * ((n >> weak) & 1));
  };
  return {component(2, 5), component(1, 4), component(0, 3)};
}

// Fills all 256 DAC entries whatever the adapter, not only DacSize of them.
void LoadDefaultPalette(Video& video) {
  std::copy(std::begin(kDefaultPalette), std::end(kDefaultPalette), video.palette.begin());
  // Entries above 63 repeat the EGA colours, so every register value a colour key can hand
  // out on VGA shows a colour.
  for (size_t i = 0; i < video.dac.size(); i++) video.dac[i] = EgaColour(int(i % 64));
}

// Widens a 6-bit DAC component to 8 bits by repeating its top bits below it: 63 becomes 255, 42
// becomes 170, and 0 stays 0.
uint8_t Expand6To8(uint8_t c) { return uint8_t((c << 2) | (c >> 4)); }

// Keeps only the low four bits, so 17 draws as 1 and -1 draws as 15.
uint8_t Colour(int colour) { return uint8_t(colour & 15); }

// Returns a row pointer into the active page; callers must already have checked that y is on the
// screen.
uint8_t* ActiveRow(Video& video, int y) {
  return video.pages[size_t(video.activePage)].data() + size_t(y) * kVideoWidth;
}

// Drawing into a hidden page raises no flag because nothing shown has changed; a later
// SetVisiblePage flags the flip.
void Touched(Video& video) {
  if (video.activePage == video.visiblePage) video.changed = true;
}

// A rectangle with both corners inside, after ordering and clipping; empty when nothing of
// it lies on the screen.
struct Span {
  int left, top, right, bottom;
  bool Empty() const { return left > right || top > bottom; }
};

// Orders each pair of corners, then clamps them to the screen. For example, x1 = 10 and x2 = -20
// give left 0 and right 10. Two x values both below 0, such as -5 and -1, give left 0 and right
// -1, so Empty is true.
Span Clip(int x1, int y1, int x2, int y2) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  return {std::max(x1, 0), std::max(y1, 0), std::min(x2, kVideoWidth - 1),
          std::min(y2, kVideoHeight - 1)};
}

// Takes 64-bit coordinates so DrawLine can test points computed from far-off ends without
// overflow.
bool OnScreen(int64_t x, int64_t y) {
  return x >= 0 && x < kVideoWidth && y >= 0 && y < kVideoHeight;
}

// Cells count from 1 in both directions, as the text-cell routines take them.
bool InsideCells(int column, int row) {
  return column >= 1 && column <= kTextColumns && row >= 1 && row <= kTextRows;
}

}  // namespace

// Pages start at colour 0, cells start blank and the palette starts at its defaults. The mode and
// adapter come from the member initialisers, and changed stays false.
Video::Video() {
  for (auto& page : pages) page.assign(kPageSize, 0);
  for (auto& row : textCells) row.fill(' ');
  LoadDefaultPalette(*this);
}

// Returns the flag and clears it in one step, so each change is reported once.
bool TakeVideoChanged(Video& video) { return std::exchange(video.changed, false); }

host::Picture ComposeVisiblePage(const Video& video) {
  host::Picture picture;
  // Text mode gives a full-size picture of zeros rather than an empty one.
  if (video.mode != kGraphicsMode) {
    picture.pixels.assign(kPageSize, 0);
    return picture;
  }
  // The 16 colours are looked up once, and each pixel then indexes the table. Masking with 15
  // keeps any stored byte inside the table.
  uint32_t rgb[16];
  for (int c = 0; c < 16; c++) rgb[c] = ColourRgb(video, c);
  const std::vector<uint8_t>& page = video.pages[size_t(video.visiblePage)];
  picture.pixels.resize(kPageSize);
  for (size_t i = 0; i < kPageSize; i++) picture.pixels[i] = rgb[page[i] & 15];
  return picture;
}

std::vector<std::string> TextCellRows(const Video& video) {
  std::vector<std::string> rows;
  rows.reserve(kTextRows);
  for (const auto& row : video.textCells) rows.emplace_back(row.begin(), row.end());
  return rows;
}

// Any accepted mode, text mode included, clears both pages and every cell, resets both page
// numbers to 0, reloads the palette and flags a redraw. A refused mode returns before touching
// anything.
bool SetVideoMode(Video& video, int mode) {
  if (mode != kTextMode && mode != kGraphicsMode) return false;
  video.mode = mode;
  for (auto& page : video.pages) std::fill(page.begin(), page.end(), 0);
  for (auto& row : video.textCells) row.fill(' ');
  video.activePage = 0;
  video.visiblePage = 0;
  LoadDefaultPalette(video);
  video.changed = true;
  return true;
}

// The result minus one is also the mask for palette values and DAC lookups: 255 on VGA and 63 on
// EGA.
int DacSize(const Video& video) { return video.adapter == kAdapterVga ? 256 : 64; }

// An out-of-range page keeps the current one. No flag is raised, because the active page is not
// what is shown.
void SetActivePage(Video& video, int page) {
  if (page >= 0 && page < kVideoPages) video.activePage = page;
}

// Choosing the page already shown leaves the flag alone, which avoids a needless redraw.
void SetVisiblePage(Video& video, int page) {
  if (page < 0 || page >= kVideoPages || page == video.visiblePage) return;
  video.visiblePage = page;
  video.changed = true;
}

void WritePaletteRegister(Video& video, int reg, int value) {
  if (reg < 0 || reg >= kPaletteRegisters) return;
  // The value is masked to the DAC size, so on EGA a value of 70 is stored as 6.
  video.palette[size_t(reg)] = uint8_t(value & (DacSize(video) - 1));
  video.changed = true;
}

int ReadPaletteRegister(const Video& video, int reg) {
  if (reg < 0 || reg >= kPaletteRegisters) return -1;
  return video.palette[size_t(reg)];
}

// On EGA, indices 64 and up are refused. Each component is cut to six bits, so a component of 64
// becomes 0.
void WriteDacEntry(Video& video, int index, DacColour colour) {
  if (index < 0 || index >= DacSize(video)) return;
  video.dac[size_t(index)] = {uint8_t(colour.red & 63), uint8_t(colour.green & 63),
                              uint8_t(colour.blue & 63)};
  video.changed = true;
}

DacColour ReadDacEntry(const Video& video, int index) {
  // An out-of-range index reads as black, with all components 0.
  if (index < 0 || index >= DacSize(video)) return {};
  return video.dac[size_t(index)];
}

// Maps colour index to palette register, then to DAC entry, then to 8-bit components. The register
// is masked again because a value written on VGA may exceed the EGA DAC's 63. With the defaults,
// colour 6 gives register value 20, then DAC (42, 21, 0), then 0xAA5500.
uint32_t ColourRgb(const Video& video, int colour) {
  const DacColour& c = video.dac[video.palette[Colour(colour)] & (DacSize(video) - 1)];
  return uint32_t(Expand6To8(c.red)) << 16 | uint32_t(Expand6To8(c.green)) << 8 |
         Expand6To8(c.blue);
}

void PutPixel(Video& video, int x, int y, int colour) {
  if (!OnScreen(x, y)) return;
  ActiveRow(video, y)[x] = Colour(colour);
  Touched(video);
}

// Reads the active page, not the visible one.
int GetPixel(const Video& video, int x, int y) {
  if (!OnScreen(x, y)) return 0;
  return video.pages[size_t(video.activePage)][size_t(y) * kVideoWidth + size_t(x)];
}

void DrawLine(Video& video, int x1, int y1, int x2, int y2, int colour) {
  // Differences are taken in 64 bits so that opposite extremes of int cannot overflow.
  int64_t dx = int64_t(x2) - x1;
  int64_t dy = int64_t(y2) - y1;
  bool xMajor = std::llabs(dx) >= std::llabs(dy);
  // Walk the major axis upwards, so that a line is the same whichever end is named first.
  if (xMajor ? dx < 0 : dy < 0) {
    std::swap(x1, x2);
    std::swap(y1, y2);
    dx = -dx;
    dy = -dy;
  }
  // Recasts both orientations as one walk: i steps along the major axis from 0 to major, and the
  // minor coordinate follows by an offset.
  const int64_t major = xMajor ? dx : dy;
  const int64_t minor = xMajor ? dy : dx;
  const int64_t majorStart = xMajor ? x1 : y1;
  const int64_t minorStart = xMajor ? y1 : x1;
  const uint64_t minorLength = uint64_t(std::llabs(minor));
  const int64_t minorStep = minor < 0 ? -1 : 1;
  const int64_t majorLimit = (xMajor ? kVideoWidth : kVideoHeight) - 1;
  // Only the steps whose major coordinate lies on the screen, so that a line with far-away
  // ends costs no more than one across the screen.
  const int64_t first = std::max<int64_t>(0, -majorStart);
  const int64_t last = std::min(major, majorLimit - majorStart);
  const uint8_t c = Colour(colour);
  bool drawn = false;
  for (int64_t i = first; i <= last; i++) {
    // The minor offset is i * minor / major rounded to the nearest, halves away from the
    // start: the pixels of the classic error-term walk.
    int64_t offset = 0;
    // major is 0 only for a single point, which is drawn at the start with offset 0.
    if (major > 0) {
      // i and minorLength are each at most 2^32 - 1, so their product stays below 2^64.
      uint64_t product = uint64_t(i) * minorLength;
      uint64_t q = product / uint64_t(major);
      uint64_t r = product % uint64_t(major);
      // For a line from (0,0) to (5,2), the offsets for i = 0..5 are 0, 0, 1, 1, 2, 2. At i = 2
      // the remainder is 4, and doubled it reaches 5, so the offset rounds up.
      if (2 * r >= uint64_t(major)) q++;
      offset = int64_t(q) * minorStep;
    }
    int64_t x = xMajor ? majorStart + i : minorStart + offset;
    int64_t y = xMajor ? minorStart + offset : majorStart + i;
    // Only the major coordinate was clipped, so a minor coordinate off the screen is skipped point
    // by point.
    if (!OnScreen(x, y)) continue;
    ActiveRow(video, int(y))[x] = c;
    drawn = true;
  }
  // A line that missed the screen entirely leaves the flag alone.
  if (drawn) Touched(video);
}

// Draws four one-pixel-wide FillBoxes. A strip one pixel thick can never wholly cover a
// kGlyphWidth × kGlyphHeight cell, so outlining blanks no text cells.
void DrawBox(Video& video, int x1, int y1, int x2, int y2, int colour) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  FillBox(video, x1, y1, x2, y1, colour);
  FillBox(video, x1, y2, x2, y2, colour);
  FillBox(video, x1, y1, x1, y2, colour);
  FillBox(video, x2, y1, x2, y2, colour);
}

void FillBox(Video& video, int x1, int y1, int x2, int y2, int colour) {
  Span s = Clip(x1, y1, x2, y2);
  if (s.Empty()) return;
  for (int y = s.top; y <= s.bottom; y++) {
    uint8_t* row = ActiveRow(video, y);
    std::fill(row + s.left, row + s.right + 1, Colour(colour));
  }
  // Text under the box is gone from the screen, so it goes from the cell record too: the
  // cells that lie wholly inside the box.
  int firstColumn = (s.left + kGlyphWidth - 1) / kGlyphWidth + 1, lastColumn = (s.right + 1) / kGlyphWidth;
  int firstRow = (s.top + kGlyphHeight - 1) / kGlyphHeight + 1, lastRow = (s.bottom + 1) / kGlyphHeight;
  if (firstColumn <= lastColumn && firstRow <= lastRow) ClearTextCells(video, firstColumn, firstRow, lastColumn, lastRow);
  Touched(video);
}

// Fills only the active page and leaves the text cells as they are, unlike FillBox.
void FillPage(Video& video, int colour) {
  auto& page = video.pages[size_t(video.activePage)];
  std::fill(page.begin(), page.end(), Colour(colour));
  Touched(video);
}

// For example, x1 = -5 and x2 = 10 clip to left 0, giving offsetX = 5 and width 11. CopyBlockIn at
// x = -5 then puts block column 0 back at screen column 0. A rectangle wholly off the screen gives
// an empty block.
PixelBlock CopyBlockOut(const Video& video, int x1, int y1, int x2, int y2) {
  PixelBlock block;
  Span s = Clip(x1, y1, x2, y2);
  if (s.Empty()) return block;
  block.offsetX = int64_t(s.left) - std::min(x1, x2);
  block.offsetY = int64_t(s.top) - std::min(y1, y2);
  block.width = s.right - s.left + 1;
  block.height = s.bottom - s.top + 1;
  block.pixels.resize(size_t(block.width) * size_t(block.height));
  const std::vector<uint8_t>& page = video.pages[size_t(video.activePage)];
  for (int row = 0; row < block.height; row++) {
    auto from = page.begin() + (s.top + row) * kVideoWidth + s.left;
    std::copy(from, from + block.width, block.pixels.begin() + row * block.width);
  }
  return block;
}

void CopyBlockIn(Video& video, int x, int y, const PixelBlock& block) {
  // Refuses empty blocks and blocks whose pixel vector is too short for width × height.
  if (block.width <= 0 || block.height <= 0 ||
      block.pixels.size() < size_t(block.width) * size_t(block.height)) {
    return;
  }
  int64_t left = x + block.offsetX;
  int64_t top = y + block.offsetY;
  // Block columns that land left of 0 or past the right edge are cut once here; rows are tested
  // one at a time below. For example, left = -3 with width 10 copies block columns 3 through 9.
  int64_t firstColumn = std::max<int64_t>(0, -left);
  int64_t lastColumn = std::min<int64_t>(block.width, kVideoWidth - left) - 1;
  if (firstColumn > lastColumn) return;
  bool drawn = false;
  for (int row = 0; row < block.height; row++) {
    int64_t screenY = top + row;
    if (screenY < 0 || screenY >= kVideoHeight) continue;
    auto from = block.pixels.begin() + row * block.width;
    std::copy(from + firstColumn, from + lastColumn + 1,
              ActiveRow(video, int(screenY)) + left + firstColumn);
    drawn = true;
  }
  if (drawn) Touched(video);
}

// Only draws; the text-cell record is written separately through SetTextCell.
void DrawGlyph(Video& video, int x, int y, std::span<const uint8_t, kGlyphHeight> rows,
               int foreground, int background) {
  // Rejects a glyph lying wholly off the screen; a partly visible glyph is clipped pixel by pixel
  // below.
  if (x <= -kGlyphWidth || x >= kVideoWidth || y <= -kGlyphHeight || y >= kVideoHeight) return;
  for (int row = 0; row < kGlyphHeight; row++) {
    if (y + row < 0 || y + row >= kVideoHeight) continue;
    uint8_t* line = ActiveRow(video, y + row);
    for (int bit = 0; bit < kGlyphWidth; bit++) {
      int px = x + bit;
      if (px < 0 || px >= kVideoWidth) continue;
      // 0x80 >> bit selects pixel column bit, so bit 7 of the row byte is the leftmost pixel.
      if (rows[size_t(row)] & (0x80 >> bit)) {
        line[px] = Colour(foreground);
      } else if (background != kTransparent) {
        line[px] = Colour(background);
      }
    }
  }
  Touched(video);
}

void SetTextCell(Video& video, int column, int row, char ch) {
  if (InsideCells(column, row)) video.textCells[size_t(row - 1)][size_t(column - 1)] = ch;
}

char GetTextCell(const Video& video, int column, int row) {
  return InsideCells(column, row) ? video.textCells[size_t(row - 1)][size_t(column - 1)] : ' ';
}

// Accepts corners in either order. The loops clamp to 1..kTextColumns and 1..kTextRows, so a range
// wholly outside does nothing.
void ClearTextCells(Video& video, int column1, int row1, int column2, int row2) {
  if (column1 > column2) std::swap(column1, column2);
  if (row1 > row2) std::swap(row1, row2);
  for (int row = std::max(row1, 1); row <= std::min(row2, kTextRows); row++) {
    for (int column = std::max(column1, 1); column <= std::min(column2, kTextColumns); column++) {
      video.textCells[size_t(row - 1)][size_t(column - 1)] = ' ';
    }
  }
}

// Follows the same scheme as CopyBlockOut, in cells, with cells stored row by row. For example,
// column1 = -1 and column2 = 5 clip to left 1, giving offsetColumn 2 and 5 columns.
TextCellBlock CopyTextCellsOut(const Video& video, int column1, int row1, int column2,
                               int row2) {
  if (column1 > column2) std::swap(column1, column2);
  if (row1 > row2) std::swap(row1, row2);
  TextCellBlock block;
  int left = std::max(column1, 1), right = std::min(column2, kTextColumns);
  int top = std::max(row1, 1), bottom = std::min(row2, kTextRows);
  if (left > right || top > bottom) return block;
  block.offsetColumn = int64_t(left) - column1;
  block.offsetRow = int64_t(top) - row1;
  block.columns = right - left + 1;
  block.rows = bottom - top + 1;
  for (int row = top; row <= bottom; row++) {
    const auto& cells = video.textCells[size_t(row - 1)];
    // cells.begin() + left - 1 is column left, and cells.begin() + right is one past column right.
    block.cells.insert(block.cells.end(), cells.begin() + left - 1, cells.begin() + right);
  }
  return block;
}

void CopyTextCellsIn(Video& video, int column, int row, const TextCellBlock& block) {
  // Refuses an empty block or one whose cell vector is too short for columns × rows.
  if (block.columns <= 0 || block.rows <= 0 ||
      block.cells.size() < size_t(block.columns) * size_t(block.rows)) {
    return;
  }
  for (int r = 0; r < block.rows; r++) {
    for (int c = 0; c < block.columns; c++) {
      // Each cell is placed or skipped on its own, and the 64-bit sums keep the test valid for
      // far-off positions.
      int64_t x = column + block.offsetColumn + c;
      int64_t y = row + block.offsetRow + r;
      if (x < 1 || x > kTextColumns || y < 1 || y > kTextRows) continue;
      video.textCells[size_t(y - 1)][size_t(x - 1)] = block.cells[size_t(r * block.columns + c)];
    }
  }
}

}  // namespace pc
