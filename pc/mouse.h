#pragma once
// The mouse driver: pointer position in screen pixels within the set ranges, button state,
// press and release counts with the positions of the last ones, the show/hide counter and
// the pointer shape. The pointer is drawn over the shown picture, never into video memory.
#include <array>
#include <cstdint>

#include "host/frontend.h"

namespace pc {

constexpr int kMouseButtons = 3;

// Pointer shapes.
constexpr int kPointerArrow = 0;
constexpr int kPointerCross = 1;
constexpr int kPointerBusy = 2;

struct ButtonHistory {
  int presses = 0;
  int releases = 0;
  int pressX = 0, pressY = 0;
  int releaseX = 0, releaseY = 0;
};

struct Mouse {
  int x = 320, y = 175;
  int buttons = 0;  // bit 0 left, bit 1 right, bit 2 middle
  std::array<ButtonHistory, kMouseButtons> history{};
  int showCount = -1;  // the pointer shows while this is 0
  int shape = kPointerArrow;
  int minX = 0, maxX = host::kScreenWidth - 1;
  int minY = 0, maxY = host::kScreenHeight - 1;
  bool changed = false;  // position, visibility or shape changed since the last frame
};

struct MouseState {
  int buttons = 0;
  int x = 0, y = 0;
};

struct MouseButtonReport {
  int buttons = 0;  // the buttons held now
  int count = 0;    // presses (or releases) since the last report, then cleared
  int x = 0, y = 0; // where the last of them happened
};

// Input from the host.
void MouseHostMove(Mouse& mouse, int x, int y);
void MouseHostButton(Mouse& mouse, host::MouseButton button, bool down, int x, int y);
bool MousePointerShown(const Mouse& mouse);

// The driver's services on the current machine. Reads are polls and go through the pump.
void ResetMouseDriver();
void ShowMousePointer();
void HideMousePointer();
MouseState ReadMouseState();
MouseButtonReport ReadMousePresses(host::MouseButton button);
MouseButtonReport ReadMouseReleases(host::MouseButton button);
void SetMousePointerShape(int shape);
void SetMousePointerPosition(int x, int y);
void SetMouseRangeX(int minimum, int maximum);
void SetMouseRangeY(int minimum, int maximum);

}  // namespace pc
