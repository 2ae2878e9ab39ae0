#pragma once
// The interactive front end: an SDL2 window that shows the 640 x 350 picture in a 4:3
// shape, feeds keys, modifiers and the mouse to the PC, and sleeps until input arrives.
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

// Opens the window; null, with the reason in *error, when no window can be opened (no
// display, for instance).
std::unique_ptr<Frontend> OpenSdlFrontend(const std::string& title, std::string* error);

}  // namespace host
