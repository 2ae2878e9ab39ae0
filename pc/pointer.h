#pragma once
// The mouse driver's pointer, drawn over a finished frame rather than into video memory, so
// that the program never has to save or restore what lies beneath it.
#include "host/frontend.h"
#include "pc/mouse.h"

namespace pc {

constexpr int kPointerSize = 16;

struct HotSpot {
  int x, y;
};

// Where in its 16 x 16 picture a shape points: the arrow's tip, the others' centre. An
// unknown shape is drawn as the arrow.
HotSpot PointerHotSpot(int shape);

// Draws the mouse pointer, when it is shown, over a finished frame: its hot spot at the
// mouse position, black outline and white fill, clipped to the frame.
void DrawMousePointer(host::Picture& frame, const Mouse& mouse);

}  // namespace pc
