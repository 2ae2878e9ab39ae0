/*
 * Draws the output window's cursor as an underline in video memory and removes it. PlaceCursor
 * stores the mark's position, colour and covered pixels in the shared CursorMark and sets drawn.
 * LiftCursor works only while drawn is set, so repeating either call does nothing.
 */
#include "kit/cursor.h"

#include "kit/cells.h"
#include "kit/colours.h"
#include "kit/kit_state.h"
#include "pc/machine.h"

namespace kit {
namespace {

// The underline takes the cell's two lowest pixel rows.
constexpr int kMarkTop = 12;
constexpr int kMarkHeight = 2;

}  // namespace

void LiftCursor() {
  CursorMark& mark = Kit().windows.cursor;
  if (!mark.drawn) return;
  mark.drawn = false;
  pc::Video& video = pc::Machine().video;
  const pc::PixelBlock& beneath = mark.beneath;
  for (int row = 0; row < beneath.height; row++) {
    for (int column = 0; column < beneath.width; column++) {
      int x = mark.x + int(beneath.offsetX) + column;
      int y = mark.y + int(beneath.offsetY) + row;
      // Putting back a pixel whose colour has changed would erase later drawing. A pixel redrawn
      // in the mark's own colour is still put back.
      if (pc::GetPixel(video, x, y) != mark.colour) continue;  // drawn over since
      pc::PutPixel(video, x, y, beneath.pixels[size_t(row * beneath.width + column)]);
    }
  }
}

void PlaceCursor() {
  WindowState& state = Kit().windows;
  if (state.cursor.drawn) return;
  const WindowRecord& window = state.windows[size_t(state.output)];
  if (!window.open || !window.cursorShown) return;
  // Example: x1 = 10 and cursorColumn 1 give screen column 11, which must also lie before the
  // right frame column x2.
  int column = window.x1 + window.cursorColumn;
  int row = window.y1 + window.cursorRow;
  if (column < 1 || column > pc::kTextColumns || row < 1 || row > pc::kTextRows) return;
  if (column >= window.x2 || row >= window.y2) return;  // outside the window's inside

  pc::Video& video = pc::Machine().video;
  CursorMark& mark = state.cursor;
  mark.x = CellX(column);
  mark.y = CellY(row) + kMarkTop;
  int tableColour = TableColour(kColourCursorMark);
  // A table entry of 0 means the window's text colour is used.
  mark.colour = tableColour ? tableColour : Foreground(window.textAttribute);
  mark.beneath = pc::CopyBlockOut(video, mark.x, mark.y, mark.x + 7, mark.y + kMarkHeight - 1);
  pc::FillBox(video, mark.x, mark.y, mark.x + 7, mark.y + kMarkHeight - 1, mark.colour);
  mark.drawn = true;
}

}  // namespace kit
