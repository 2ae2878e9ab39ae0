/*
 * Keeps the mouse driver's state on the current machine. The host feeds moves and button changes
 * through MouseHostMove and MouseHostButton, which clamp the position to the set ranges and count
 * presses and releases per button. The driver services read and change that same state. Read
 * services call Pump first, so pending host input is taken in before the answer. Any change that
 * the pointer's drawing depends on sets `changed`.
 */
#include "pc/mouse.h"

#include <algorithm>
#include <utility>

#include "pc/machine.h"
#include "pc/pump.h"

namespace pc {
namespace {

// The position is clamped before it is compared, so a move outside the range that leaves the
// clamped point where it was does not set changed.
void Place(Mouse& mouse, int x, int y) {
  x = std::clamp(x, mouse.minX, mouse.maxX);
  y = std::clamp(y, mouse.minY, mouse.maxY);
  if (x != mouse.x || y != mouse.y) mouse.changed = true;
  mouse.x = x;
  mouse.y = y;
}

// A range given the wrong way round is taken the right way round, as the driver does.
void SetRange(int& low, int& high, int minimum, int maximum, int limit) {
  // E.g. (500, 100) with limit 639 becomes low 100, high 500; both ends are then held to 0..limit.
  if (minimum > maximum) std::swap(minimum, maximum);
  low = std::clamp(minimum, 0, limit);
  high = std::clamp(maximum, 0, limit);
}

MouseButtonReport TakeReport(host::MouseButton button, bool presses) {
  Pump();
  Mouse& mouse = Machine().mouse;
  ButtonHistory& h = mouse.history[size_t(button)];
  MouseButtonReport report;
  report.buttons = mouse.buttons;
  if (presses) {
    // std::exchange returns the count and clears it, so each press is reported once. The stored
    // position is left as it was.
    report.count = std::exchange(h.presses, 0);
    report.x = h.pressX;
    report.y = h.pressY;
  } else {
    report.count = std::exchange(h.releases, 0);
    report.x = h.releaseX;
    report.y = h.releaseY;
  }
  return report;
}

}  // namespace

void MouseHostMove(Mouse& mouse, int x, int y) { Place(mouse, x, y); }

void MouseHostButton(Mouse& mouse, host::MouseButton button, bool down, int x, int y) {
  Place(mouse, x, y);
  int bit = 1 << int(button);
  ButtonHistory& h = mouse.history[size_t(button)];
  // Only a change of state counts. A second down for a held button, or an up for a released one,
  // only moves the position.
  if (down && !(mouse.buttons & bit)) {
    mouse.buttons |= bit;
    h.presses++;
    h.pressX = mouse.x;
    h.pressY = mouse.y;
  } else if (!down && (mouse.buttons & bit)) {
    mouse.buttons &= ~bit;
    h.releases++;
    h.releaseX = mouse.x;
    h.releaseY = mouse.y;
  }
}

bool MousePointerShown(const Mouse& mouse) { return mouse.showCount >= 0; }

void ResetMouseDriver() {
  Mouse& mouse = Machine().mouse;
  // A reset keeps the pointer's position and the held buttons but restores everything else to its
  // default: the counts, ranges and shape are cleared and the pointer is hidden (showCount -1).
  // The position is then clamped to the default full-screen range.
  int x = mouse.x, y = mouse.y, buttons = mouse.buttons;
  mouse = Mouse{};
  mouse.buttons = buttons;
  Place(mouse, x, y);
  mouse.changed = true;
}

void ShowMousePointer() {
  Mouse& mouse = Machine().mouse;
  // Show stops at 0, so extra shows need no matching hides. Each hide lowers the count further,
  // e.g. after two hides the pointer needs two shows.
  if (mouse.showCount < 0) mouse.showCount++;
  mouse.changed = true;
}

void HideMousePointer() {
  Mouse& mouse = Machine().mouse;
  mouse.showCount--;
  mouse.changed = true;
}

MouseState ReadMouseState() {
  Pump();
  const Mouse& mouse = Machine().mouse;
  return {mouse.buttons, mouse.x, mouse.y};
}

MouseButtonReport ReadMousePresses(host::MouseButton button) { return TakeReport(button, true); }

MouseButtonReport ReadMouseReleases(host::MouseButton button) {
  return TakeReport(button, false);
}

void SetMousePointerShape(int shape) {
  Mouse& mouse = Machine().mouse;
  mouse.shape = shape;
  mouse.changed = true;
}

void SetMousePointerPosition(int x, int y) {
  Mouse& mouse = Machine().mouse;
  Place(mouse, x, y);
  // The host pointer is moved to the clamped position, not to the one asked for.
  Machine().frontend->WarpPointer(mouse.x, mouse.y);
}

void SetMouseRangeX(int minimum, int maximum) {
  Mouse& mouse = Machine().mouse;
  SetRange(mouse.minX, mouse.maxX, minimum, maximum, host::kScreenWidth - 1);
  // The pointer is placed again so that it lies inside the new range at once.
  Place(mouse, mouse.x, mouse.y);
}

void SetMouseRangeY(int minimum, int maximum) {
  Mouse& mouse = Machine().mouse;
  SetRange(mouse.minY, mouse.maxY, minimum, maximum, host::kScreenHeight - 1);
  Place(mouse, mouse.x, mouse.y);
}

}  // namespace pc
