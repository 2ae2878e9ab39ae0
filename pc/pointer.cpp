/*
 * Three 16-row text masks are picked by pointer shape and painted cell by cell onto a finished
 * frame, with the shape's hot spot placed at the mouse position. A compile-time check keeps every
 * row 16 characters wide. Cells falling outside the screen are skipped one by one, so a pointer
 * near an edge is drawn in part.
 */
#include "pc/pointer.h"

#include <array>
#include <string_view>

namespace pc {
namespace {

// 'X' is outline (black), '.' is fill (white), a blank lets the picture through.
using Mask = std::array<std::string_view, kPointerSize>;

constexpr Mask kArrow = {
    "X               ",
    "XX              ",
    "X.X             ",
    "X..X            ",
    "X...X           ",
    "X....X          ",
    "X.....X         ",
    "X......X        ",
    "X.......X       ",
    "X........X      ",
    "X.....XXXXX     ",
    "X..X..X         ",
    "X.X X..X        ",
    "XX  X..X        ",
    "     X..X       ",
    "     XXXX       ",
};

constexpr Mask kCross = {
    "      XXX       ",
    "      X.X       ",
    "      X.X       ",
    "      X.X       ",
    "      X.X       ",
    "      XXX       ",
    "XXXXXX   XXXXXX ",
    "X....X X X....X ",
    "XXXXXX   XXXXXX ",
    "      XXX       ",
    "      X.X       ",
    "      X.X       ",
    "      X.X       ",
    "      X.X       ",
    "      XXX       ",
    "                ",
};

constexpr Mask kHourglass = {
    "XXXXXXXXXXXXXXX ",
    "X.............X ",
    "XXXXXXXXXXXXXXX ",
    " X...........X  ",
    " X...........X  ",
    "  X.........X   ",
    "   X.......X    ",
    "    X.....X     ",
    "     X...X      ",
    "    X.....X     ",
    "   X.......X    ",
    "  X.........X   ",
    " X...........X  ",
    "XXXXXXXXXXXXXXX ",
    "X.............X ",
    "XXXXXXXXXXXXXXX ",
};

// This check guarantees that mask[row][column] in DrawMousePointer stays inside each row's
// string_view.
consteval bool Square(const Mask& mask) {
  for (std::string_view row : mask) {
    if (row.size() != kPointerSize) return false;
  }
  return true;
}
static_assert(Square(kArrow) && Square(kCross) && Square(kHourglass));

// The default matches the one in PointerHotSpot, so an unknown shape gets both the arrow's picture
// and the arrow's tip.
const Mask& ShapeMask(int shape) {
  switch (shape) {
    case kPointerCross: return kCross;
    case kPointerBusy: return kHourglass;
    default: return kArrow;
  }
}

}  // namespace

HotSpot PointerHotSpot(int shape) {
  switch (shape) {
    case kPointerCross: return {7, 7};
    case kPointerBusy: return {7, 8};
    default: return {0, 0};
  }
}

void DrawMousePointer(host::Picture& frame, const Mouse& mouse) {
  if (!MousePointerShown(mouse)) return;
  // A frame smaller than the full screen is left untouched, since pixel indices are computed from
  // kScreenWidth.
  if (frame.pixels.size() < size_t(host::kScreenWidth) * host::kScreenHeight) return;
  const Mask& mask = ShapeMask(mouse.shape);
  HotSpot hot = PointerHotSpot(mouse.shape);
  for (int row = 0; row < kPointerSize; row++) {
    // Example: the cross with the mouse at (3, 100) has hot spot (7, 7). Row 0 lands at y = 93,
    // column 0 at x = -4, which is skipped, and column 4 at x = 0, which is drawn.
    int y = mouse.y - hot.y + row;
    if (y < 0 || y >= host::kScreenHeight) continue;
    for (int column = 0; column < kPointerSize; column++) {
      int x = mouse.x - hot.x + column;
      char cell = mask[size_t(row)][size_t(column)];
      if (x < 0 || x >= host::kScreenWidth || cell == ' ') continue;
      frame.pixels[size_t(y) * host::kScreenWidth + size_t(x)] =
          cell == 'X' ? 0x000000u : 0xFFFFFFu;
    }
  }
}

}  // namespace pc
