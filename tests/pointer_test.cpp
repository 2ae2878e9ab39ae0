/*
 * Checks pc::DrawMousePointer on a 640×350 frame filled with one background colour. Each test
 * draws into a fresh Blank frame, and Drawn scans every pixel to find the box around the changed
 * ones and count them, while requiring each changed pixel to be pure black or white. The tests
 * cover a hidden pointer, where each shape's hot spot lands relative to the mouse position, and
 * clipping at the frame's edges.
 */
#include "pc/pointer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

namespace {

// Neither black nor white, so every pixel the pointer changes can be told apart from the
// background.
constexpr uint32_t kBackground = 0x123456;

host::Picture Blank() {
  host::Picture p;
  p.pixels.assign(640 * 350, kBackground);
  return p;
}

// showCount 0 counts as shown here; the hidden test sets it below zero.
pc::Mouse ShownAt(int x, int y, int shape) {
  pc::Mouse m;
  m.showCount = 0;
  m.x = x;
  m.y = y;
  m.shape = shape;
  return m;
}

// Row-major with a width of 640 and no bounds check, so callers must keep 0 ≤ x < 640 and 0 ≤ y <
// 350.
uint32_t At(const host::Picture& p, int x, int y) { return p.pixels[size_t(y) * 640 + size_t(x)]; }

// The smallest rectangle around the pixels the pointer changed; all of them are black or white.
struct Extent {
  // The bounds start inverted so the first changed pixel sets all four; with count 0 they stay at
  // INT_MAX/INT_MIN and mean nothing.
  int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
  int count = 0;
};

Extent Drawn(const host::Picture& p) {
  Extent e;
  for (int y = 0; y < 350; y++) {
    for (int x = 0; x < 640; x++) {
      uint32_t c = At(p, x, y);
      if (c == kBackground) continue;
      EXPECT_TRUE(c == 0x000000 || c == 0xFFFFFF) << x << "," << y;
      e.left = std::min(e.left, x);
      e.top = std::min(e.top, y);
      e.right = std::max(e.right, x);
      e.bottom = std::max(e.bottom, y);
      e.count++;
    }
  }
  return e;
}

TEST(MousePointer, NothingIsDrawnWhileThePointerIsHidden) {
  host::Picture frame = Blank();
  pc::Mouse hidden = ShownAt(100, 100, pc::kPointerArrow);
  // Both -1 and -3 must hide the pointer, not just one particular negative value.
  hidden.showCount = -1;
  pc::DrawMousePointer(frame, hidden);
  hidden.showCount = -3;
  pc::DrawMousePointer(frame, hidden);
  EXPECT_EQ(Drawn(frame).count, 0);
}

TEST(MousePointer, EachShapeSitsWithItsHotSpotOnTheMousePosition) {
  struct Case {
    const char* what;
    int shape;
    int left, top, right, bottom;  // the drawn pixels, relative to the mouse position
    uint32_t atMouse;              // the pixel under the hot spot
  };
  // Offsets are inclusive: the cross-hair spans -7..7, a 15×15 box centred on the mouse, and the
  // hourglass reaches one row higher (-8) than it reaches lower (7).
  const Case cases[] = {
      {"arrow points with its tip", pc::kPointerArrow, 0, 0, 10, 15, 0x000000},
      {"cross-hair is centred", pc::kPointerCross, -7, -7, 7, 7, 0x000000},
      {"hourglass is centred", pc::kPointerBusy, -7, -8, 7, 7, 0xFFFFFF},
      {"unknown shape is the arrow", 9, 0, 0, 10, 15, 0x000000},
  };
  for (const Case& c : cases) {
    host::Picture frame = Blank();
    pc::DrawMousePointer(frame, ShownAt(300, 200, c.shape));
    Extent e = Drawn(frame);
    EXPECT_EQ(e.left - 300, c.left) << c.what;
    EXPECT_EQ(e.top - 200, c.top) << c.what;
    EXPECT_EQ(e.right - 300, c.right) << c.what;
    EXPECT_EQ(e.bottom - 200, c.bottom) << c.what;
    EXPECT_EQ(At(frame, 300, 200), c.atMouse) << c.what;
    // A shape has both an outline and a fill.
    EXPECT_NE(std::count(frame.pixels.begin(), frame.pixels.end(), 0x000000u), 0) << c.what;
    EXPECT_NE(std::count(frame.pixels.begin(), frame.pixels.end(), 0xFFFFFFu), 0) << c.what;
  }
}

TEST(MousePointer, IsClippedAtTheEdgesOfTheFrame) {
  host::Picture frame = Blank();
  // The arrow extends right and down from its tip, so at the bottom-right corner only the tip
  // pixel (639,349) is inside the frame.
  pc::DrawMousePointer(frame, ShownAt(639, 349, pc::kPointerArrow));
  Extent e = Drawn(frame);
  EXPECT_EQ(e.count, 1);  // only the tip is on the screen
  EXPECT_EQ(At(frame, 639, 349), 0x000000u);

  frame = Blank();
  // At (0,0) the cross-hair loses its left and upper halves, so only 0..7 remains on both axes.
  pc::DrawMousePointer(frame, ShownAt(0, 0, pc::kPointerCross));
  e = Drawn(frame);
  EXPECT_EQ(e.left, 0);
  EXPECT_EQ(e.top, 0);
  EXPECT_EQ(e.right, 7);
  EXPECT_EQ(e.bottom, 7);
  // Clipping must not write past the end of the picture or grow it.
  EXPECT_EQ(frame.pixels.size(), size_t(640 * 350));
}

}  // namespace
