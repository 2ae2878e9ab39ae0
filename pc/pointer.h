#pragma once
// Placeholder: the pointer artwork arrives with the video change.
#include "host/frontend.h"
#include "pc/mouse.h"

namespace pc {

// Draws the mouse pointer, when it is shown, over a finished frame.
void DrawMousePointer(host::Picture& frame, const Mouse& mouse);

}  // namespace pc
