// The mouse and the keyboard as the kit hands them to the program.
#include <utility>

#include "kit/controls_internal.h"
#include "kit/kit.h"
#include "kit/kit_state.h"
#include "pc/keyboard.h"
#include "pc/mouse.h"

namespace {

// Button 1 is right and 2 is middle; 0 and any other number, negative included, give left.
host::MouseButton ButtonOf(int button) {
  switch (button) {
    case 1: return host::MouseButton::Right;
    case 2: return host::MouseButton::Middle;
    default: return host::MouseButton::Left;
  }
}

// Presses or releases since the last call that no control took: those on a control wait
// for RunControls.
void ReportForProgram(int button, bool presses, int& status, int& count, int& x, int& y) {
  host::MouseButton which = ButtonOf(button);
  status = kit::CollectButton(which);
  kit::ButtonEvents& events = kit::Kit().controls.forProgram[size_t(which)];
  // Hands over the pending count and resets it to zero, so a second call with nothing new reports
  // 0; the stored position is left as it was.
  count = std::exchange(presses ? events.presses : events.releases, 0);
  x = presses ? events.pressX : events.releaseX;
  y = presses ? events.pressY : events.releaseY;
}

}  // namespace

void HideMouse() { pc::HideMousePointer(); }
void ShowMouse() { pc::ShowMousePointer(); }

void ReadMouse(int& buttons, int& x, int& y) {
  pc::MouseState state = pc::ReadMouseState();
  buttons = state.buttons;
  x = state.x;
  y = state.y;
}

void ReadMousePress(int button, int& status, int& count, int& x, int& y) {
  ReportForProgram(button, true, status, count, x, y);
}

void ReadMouseRelease(int button, int& status, int& count, int& x, int& y) {
  ReportForProgram(button, false, status, count, x, y);
}

void ForgetMouseClicks() {
  // Busy-waits until no button is held, so this never returns while one stays down.
  while (pc::ReadMouseState().buttons != 0) {
  }
  // Each of the three buttons goes through CollectButton with its status thrown away, and only
  // then does ForgetButtonEvents run.
  for (int button = 0; button < 3; button++) kit::CollectButton(ButtonOf(button));
  kit::ForgetButtonEvents();
}

void SetMouseShape(int shape) { pc::SetMousePointerShape(shape); }
void SetMousePosition(int x, int y) { pc::SetMousePointerPosition(x, y); }
void SetMouseRangeX(int minimum, int maximum) { pc::SetMouseRangeX(minimum, maximum); }
void SetMouseRangeY(int minimum, int maximum) { pc::SetMouseRangeY(minimum, maximum); }

int ReadKey() { return pc::ReadKeyCode(); }
