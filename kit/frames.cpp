/*
 * Draws window frames and frame titles in pixels over bands of 8 x 14 text cells. DrawFrameCells
 * fills the band and the inside with the attributes' backgrounds, and only then draws the lines,
 * since a fill would cover them. DrawFrameLines turns the cell corners into a pixel box and draws
 * the raised or the plain style. ClearFrameTop repaints just the top row and redraws the lines,
 * wiping an old title before DrawFrameTitle writes a new one there.
 */
#include "kit/frames.h"

#include <algorithm>

#include "kit/cells.h"
#include "kit/colours.h"
#include "pc/machine.h"

namespace kit {
namespace {

struct Box {
  int x1, y1, x2, y2;
};

Box CellBox(int x1, int y1, int x2, int y2) {
  // The +7 and +13 reach the last pixel of the far cell: CellX(x2) + 7 is the rightmost pixel of
  // column x2.
  return {CellX(x1), CellY(y1), CellX(x2) + 7, CellY(y2) + 13};
}

// Lit top and left, shaded bottom and right: a raised edge; swapped, a sunken one.
void Bevel(pc::Video& video, const Box& b, int topLeft, int bottomRight) {
  pc::DrawLine(video, b.x1, b.y1, b.x2, b.y1, topLeft);
  pc::DrawLine(video, b.x1, b.y1, b.x1, b.y2, topLeft);
  // The bottom and right lines start one pixel in, so the top-right and bottom-left corners keep
  // the top-left colour.
  pc::DrawLine(video, b.x1 + 1, b.y2, b.x2, b.y2, bottomRight);
  pc::DrawLine(video, b.x2, b.y1 + 1, b.x2, b.y2, bottomRight);
}

Box Shrink(const Box& b, int by) { return {b.x1 + by, b.y1 + by, b.x2 - by, b.y2 - by}; }

void DrawRaised(pc::Video& video, const Box& outer, const Box& inside, int line) {
  int light = TableColour(kColourLightEdge), dark = TableColour(kColourDarkEdge);
  pc::DrawBox(video, outer.x1, outer.y1, outer.x2, outer.y2, TableColour(kColourOutline));
  Bevel(video, Shrink(outer, 1), light, dark);
  Bevel(video, Shrink(outer, 2), light, dark);
  // The groove lies 3 pixels and the sunken edge 1 pixel outside the inner cells, within the band.
  Box groove{inside.x1 - 3, inside.y1 - 3, inside.x2 + 3, inside.y2 + 3};
  pc::DrawBox(video, groove.x1, groove.y1, groove.x2, groove.y2, line);
  Bevel(video, Box{inside.x1 - 1, inside.y1 - 1, inside.x2 + 1, inside.y2 + 1}, dark, light);
}

// Where the plain frame's line runs within its band: through the middle of the cells.
constexpr int kPlainLineX = 3;
constexpr int kPlainLineY = 6;

void DrawPlain(pc::Video& video, const Box& outer, int line) {
  // The right and bottom offsets mirror the left and top ones, so the line crosses every edge cell
  // at pixel column 3 and pixel row 6.
  pc::DrawBox(video, outer.x1 + kPlainLineX, outer.y1 + kPlainLineY,
              outer.x2 - (7 - kPlainLineX), outer.y2 - (13 - kPlainLineY), line);
}

// The frame's lines, which all lie within its band of cells.
void DrawFrameLines(int x1, int y1, int x2, int y2, FrameStyle style, int line) {
  pc::Video& video = pc::Machine().video;
  Box outer = CellBox(x1, y1, x2, y2);
  if (style == FrameStyle::Raised) {
    DrawRaised(video, outer, CellBox(x1 + 1, y1 + 1, x2 - 1, y2 - 1), line);
  } else if (style == FrameStyle::Plain) {
    DrawPlain(video, outer, line);
  }
}

}  // namespace

void DrawFrameCells(int x1, int y1, int x2, int y2, FrameStyle style, int frameAttribute,
                    int fillAttribute) {
  FillCells(x1, y1, x2, y2, Background(frameAttribute));
  // The inside is filled only when at least one cell lies between the frame's columns and between
  // its rows.
  if (x2 - x1 >= 2 && y2 - y1 >= 2) FillCells(x1 + 1, y1 + 1, x2 - 1, y2 - 1, Background(fillAttribute));
  DrawFrameLines(x1, y1, x2, y2, style, Foreground(frameAttribute));
}

void ClearFrameTop(int x1, int y1, int x2, int y2, FrameStyle style, int frameAttribute) {
  FillCells(x1, y1, x2, y1, Background(frameAttribute));
  DrawFrameLines(x1, y1, x2, y2, style, Foreground(frameAttribute));
}

int TitleColour(int textAttribute, int frameAttribute) {
  int band = Background(frameAttribute);
  if (Foreground(textAttribute) != band) return Foreground(textAttribute);
  // Example: a text colour of 7 on a band of 7 would vanish, so the frame's line colour is used
  // instead.
  if (Foreground(frameAttribute) != band) return Foreground(frameAttribute);
  return TableColour(kColourLightEdge);
}

void DrawFrameTitle(int x1, int y1, int x2, FrameStyle style, int position,
                    const std::string& title, int attribute, bool plate, int bandColour) {
  if (title.empty()) return;
  int width = x2 - x1 + 1;
  int length = int(title.size());
  // Example: x1 = 10, x2 = 49 and a 10-character title give width 40 and start 10 + 15 = 25.
  int start = position > 0 ? x1 + position : x1 + std::max(1, (width - length) / 2);
  length = std::min(length, x2 - start);  // the title ends before the right corner
  if (length <= 0) return;
  std::string shown = title.substr(0, size_t(length));
  // One blank cell on each side keeps the title clear of the frame's line.
  int gapLeft = std::max(start - 1, x1 + 1), gapRight = std::min(start + length, x2 - 1);
  pc::Video& video = pc::Machine().video;
  Box span{CellX(gapLeft), CellY(y1), CellX(gapRight) + 7, CellY(y1) + 13};
  int foreground = Foreground(attribute);
  if (plate) {
    Box face{span.x1, span.y1 + 1, span.x2, span.y2 - 1};
    pc::FillBox(video, face.x1, face.y1, face.x2, face.y2, Background(attribute));
    PutText(start, y1, shown, foreground, pc::kTransparent);
    // The plate's edge is drawn after the text, so no glyph pixel breaks it.
    Bevel(video, face, TableColour(kColourLightEdge), TableColour(kColourDarkEdge));
  } else {
    // Clear the band between its edges, leaving the outline and bevels above and the
    // sunken edge below.
    int top = style == FrameStyle::Raised ? 3 : 0;
    // The plain style clears the whole cell height, so its line at pixel row 6 is gone under the
    // title.
    int bottom = style == FrameStyle::Raised ? 12 : 13;
    pc::FillBox(video, span.x1, span.y1 + top, span.x2, span.y1 + bottom, bandColour);
    PutText(start, y1, shown, foreground, pc::kTransparent);
  }
  for (int column = gapLeft; column <= gapRight; column++) {
    if (column < start || column >= start + length) pc::SetTextCell(video, column, y1, ' ');
  }
}

}  // namespace kit
