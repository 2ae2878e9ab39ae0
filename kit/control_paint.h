#pragma once
// Drawing shared by the controls and the pop-up menus: where a window's cells lie on the
// screen, the colours of a scheme, text by screen cell and the raised and sunken edges.
#include <string>

#include "kit/cells.h"
#include "kit/window_state.h"

namespace kit {

// Cell (column, row) of a window as a screen cell, and the window's inner size in cells.
int ScreenColumn(int window, int column);
int ScreenRow(int window, int row);
int WindowInnerColumns(int window);

constexpr int MakeAttribute(int foreground, int background) {
  return (foreground & 15) + 16 * (background & 15);
}
// Foreground and background swapped: the classic highlight.
inline int Inverse(int attribute) {
  return MakeAttribute(Background(attribute), Foreground(attribute));
}

void PaintText(int screenColumn, int screenRow, int attribute, const std::string& text);
void PaintFill(int x1, int y1, int x2, int y2, int colour);
// A one-pixel edge: `topLeft` along the top and left, `bottomRight` along the others.
void PaintEdge(int x1, int y1, int x2, int y2, int topLeft, int bottomRight);
void PaintOutline(int x1, int y1, int x2, int y2, int colour);
// A small filled triangle pointing left, right, up or down, centred in the box.
enum class Arrow { Left, Right, Up, Down };
void PaintArrow(int x1, int y1, int x2, int y2, Arrow arrow, int colour);
// A scroll-bar button with its arrow: raised, or sunken while held.
void PaintArrowButton(int x1, int y1, int x2, int y2, Arrow arrow, bool held,
                      const ColourScheme& c);

// `text` cut or padded with blanks to `width` characters.
std::string Fit(const std::string& text, int width);

}  // namespace kit
