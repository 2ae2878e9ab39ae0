/*
 * Maps a window's cells to screen cells through the window's stored corners. Draws the primitives
 * the controls share straight onto the machine's video: text, fills, outlines, two-tone edges and
 * arrow triangles. PaintArrowButton combines a fill, an edge and an arrow into one scroll-bar
 * button.
 */
#include "kit/control_paint.h"

#include <algorithm>

#include "kit/kit.h"
#include "kit/kit_state.h"
#include "pc/machine.h"
#include "pc/video.h"

namespace kit {

namespace {
// Windows are indexed by their number; any other number reads one shared default-constructed
// record.
const WindowRecord& Window(int window) {
  static const WindowRecord screen;
  const auto& windows = Kit().windows.windows;
  return window >= 1 && window <= kMaxWindow ? windows[window] : screen;
}
}  // namespace

int ScreenColumn(int window, int column) { return Window(window).x1 + column; }
int ScreenRow(int window, int row) { return Window(window).y1 + row; }
int WindowInnerColumns(int window) {
  const WindowRecord& w = Window(window);
  // Both frame columns are excluded, so corners 10 and 30 give 19 inner columns; a record without
  // width counts as 80.
  return w.x2 > w.x1 ? w.x2 - w.x1 - 1 : 80;
}

void PaintText(int screenColumn, int screenRow, int attribute, const std::string& text) {
  PrintScreenText(screenColumn, screenRow, attribute, text);
}

void PaintFill(int x1, int y1, int x2, int y2, int colour) {
  pc::FillBox(pc::Machine().video, x1, y1, x2, y2, colour);
}

void PaintEdge(int x1, int y1, int x2, int y2, int topLeft, int bottomRight) {
  pc::Video& v = pc::Machine().video;
  pc::DrawLine(v, x1, y1, x2, y1, topLeft);
  pc::DrawLine(v, x1, y1, x1, y2, topLeft);
  // The bottom and right lines start one pixel in, so the top-right and bottom-left corners keep
  // the top-left colour.
  pc::DrawLine(v, x1 + 1, y2, x2, y2, bottomRight);
  pc::DrawLine(v, x2, y1 + 1, x2, y2, bottomRight);
}

void PaintOutline(int x1, int y1, int x2, int y2, int colour) {
  pc::DrawBox(pc::Machine().video, x1, y1, x2, y2, colour);
}

void PaintArrow(int x1, int y1, int x2, int y2, Arrow arrow, int colour) {
  pc::Video& v = pc::Machine().video;
  int cx = (x1 + x2) / 2, cy = (y1 + y2) / 2;
  // Three or four lines of growing length make a solid triangle.
  int size = std::max(1, std::min(x2 - x1, y2 - y1) / 3);
  for (int i = 0; i <= size; i++) {
    switch (arrow) {
      case Arrow::Up: pc::DrawLine(v, cx - i, cy - size / 2 + i, cx + i, cy - size / 2 + i, colour); break;
      case Arrow::Down: pc::DrawLine(v, cx - i, cy + size / 2 - i, cx + i, cy + size / 2 - i, colour); break;
      case Arrow::Left: pc::DrawLine(v, cx - size / 2 + i, cy - i, cx - size / 2 + i, cy + i, colour); break;
      case Arrow::Right: pc::DrawLine(v, cx + size / 2 - i, cy - i, cx + size / 2 - i, cy + i, colour); break;
    }
  }
}

void PaintArrowButton(int x1, int y1, int x2, int y2, Arrow arrow, bool held,
                      const ColourScheme& c) {
  PaintFill(x1, y1, x2, y2, c.face);
  if (held) PaintEdge(x1, y1, x2, y2, c.dark, c.light);
  else PaintEdge(x1, y1, x2, y2, c.light, c.dark);
  // While held, the edge colours swap and the arrow moves one pixel down and right, so the button
  // looks pressed.
  int shift = held ? 1 : 0;
  PaintArrow(x1 + shift, y1 + shift, x2 + shift, y2 + shift, arrow, c.text);
}

std::string Fit(const std::string& text, int width) {
  // A negative width gives an empty string.
  std::string out = text.substr(0, std::max(0, width));
  out.resize(std::max(0, width), ' ');
  return out;
}

}  // namespace kit
