// The mouse and the keyboard as the kit hands them to the program.
#include "kit/kit.h"
#include "pc/keyboard.h"
#include "pc/mouse.h"

namespace {

host::MouseButton ButtonOf(int button) {
  switch (button) {
    case 1: return host::MouseButton::Right;
    case 2: return host::MouseButton::Middle;
    default: return host::MouseButton::Left;
  }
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
  pc::MouseButtonReport report = pc::ReadMousePresses(ButtonOf(button));
  status = report.buttons;
  count = report.count;
  x = report.x;
  y = report.y;
}

void ReadMouseRelease(int button, int& status, int& count, int& x, int& y) {
  pc::MouseButtonReport report = pc::ReadMouseReleases(ButtonOf(button));
  status = report.buttons;
  count = report.count;
  x = report.x;
  y = report.y;
}

void SetMouseShape(int shape) { pc::SetMousePointerShape(shape); }
void SetMousePosition(int x, int y) { pc::SetMousePointerPosition(x, y); }
void SetMouseRangeX(int minimum, int maximum) { pc::SetMouseRangeX(minimum, maximum); }
void SetMouseRangeY(int minimum, int maximum) { pc::SetMouseRangeY(minimum, maximum); }

int ReadKey() { return pc::ReadKeyCode(); }
