#pragma once
// The interactive front end: an SDL2 window that shows the 640 x 350 picture in a 4:3
// shape, feeds keys, modifiers and the mouse to the PC, and sleeps until input arrives.
#include <cstdint>
#include <memory>
#include <string>

#include "host/frontend.h"

namespace host {

// Where the picture lies in a drawing area of the given size: as large as fits in a 4:3
// shape, centred, with black bars around it.
struct PictureArea {
  int x = 0, y = 0, width = 0, height = 0;
};
PictureArea FitPicture(int areaWidth, int areaHeight);

// The screen pixel under a point of the drawing area, clamped to 0..639 x 0..349.
void AreaToScreen(const PictureArea& area, int ax, int ay, int* x, int* y);
// The middle of a screen pixel, as a point of the drawing area.
void ScreenToArea(const PictureArea& area, int x, int y, int* ax, int* ay);

// Draws a frame (kScreenWidth x kScreenHeight, 0x00RRGGBB) into the area of a 32-bit
// target whose rows are `pitch` pixels apart: enlarged by whole pixels to at least the area's
// size, then smoothed down to it, so that text stays sharp and no row comes out thicker than
// its neighbours. Pixels outside the area are left as they are.
void DrawSharpPicture(const uint32_t* frame, const PictureArea& area, uint32_t* target, int pitch);

// Opens the window; null, with the reason in *error, when no window can be opened (no
// display, for instance).
std::unique_ptr<Frontend> OpenSdlFrontend(const std::string& title, std::string* error);

}  // namespace host
