#include "ui/scope.h"

#include <algorithm>
#include <cmath>

#include "card/driver_calls.h"
#include "pc/machine.h"
#include "pc/port_bus.h"
#include "pc/video.h"
#include "ui/window_kit.h"

namespace {

constexpr int kLeft = 155, kTop = 44, kRight = 477, kBottom = 207;
constexpr int kGridColour = 8;
constexpr int kTraceColour = 15;
constexpr int kBackground = 0;
constexpr int kFirstGridX = kLeft + 39;
constexpr int kGridStepX = 41;
constexpr int kGridRows[] = {64, 96, 128, 160, 192};
constexpr int kRegularFont = 3;
constexpr uint8_t kDirectInput = 0x20;

int TraceY(int value, float scale, int centre) {
  return std::max(kTop, int(std::nearbyint(float(value - 128) * scale + float(centre))));
}

// One byte of direct input: the command and the read at once, as the DSP answers within a
// round trip of the bus.
int ReadInput(int readDataPort, int writePort) {
  pc::OutPort(uint16_t(writePort), kDirectInput);
  return pc::InPort(uint16_t(readDataPort));
}

void DrawGrid(pc::Video& video) {
  pc::FillBox(video, kLeft, kTop, kRight, kBottom, kBackground);
  for (int x = kFirstGridX; x <= kRight; x += kGridStepX) pc::DrawLine(video, x, kTop, x, kBottom, kGridColour);
  for (int y : kGridRows) pc::DrawLine(video, kLeft, y, kRight, y, kGridColour);
}

bool KeyOrButton() {
  int buttons = 0, x = 0, y = 0;
  ReadMouse(buttons, x, y);
  return buttons != 0 || ReadKey() != 0;
}

}  // namespace

int ScopeMonoY(int value) { return TraceY(value, 0.62f, 128); }
int ScopeLeftY(int value) { return TraceY(value, 0.31f, 96); }
int ScopeRightY(int value) { return TraceY(value, 0.31f, 160); }

void Scope(int readDataPort, int writePort, bool stereo, int window) {
  DriverSpeaker(0);
  pc::Video& video = pc::Machine().video;
  SelectFont(kRegularFont);
  OpenWindow(20, 4, 60, 15, 29, 79, "", true, window);
  pc::FillBox(video, kLeft, kTop, kRight, kBottom, kBackground);
  // Both pages start with the window, so the swaps show the same frame around the sweeps.
  video.pages[1] = video.pages[0];
  pc::SetActivePage(video, 1);
  pc::SetVisiblePage(video, 0);
  int lastY = 128;
  do {
    DrawGrid(video);
    if (stereo) {
      int leftY = 96, rightY = 160;
      for (int x = kLeft; x <= kRight; x++) {
        int left = ScopeLeftY(ReadInput(readDataPort, writePort));
        int right = ScopeRightY(ReadInput(readDataPort, writePort));
        pc::DrawLine(video, std::max(kLeft, x - 1), leftY, x, left, kTraceColour);
        pc::DrawLine(video, std::max(kLeft, x - 1), rightY, x, right, kTraceColour);
        leftY = left;
        rightY = right;
      }
    } else {
      int y = lastY;
      for (int x = kLeft; x <= kRight; x++) {
        int next = ScopeMonoY(ReadInput(readDataPort, writePort));
        pc::DrawLine(video, std::max(kLeft, x - 1), y, x, next, kTraceColour);
        y = next;
      }
      lastY = y;
    }
    int drawn = video.activePage;
    pc::SetVisiblePage(video, drawn);
    pc::SetActivePage(video, 1 - drawn);
  } while (!KeyOrButton());
  ReadKey();
  // The click that ended the scope is not a click on the screen beneath.
  ForgetMouseClicks();
  // The last sweep stays on the screen the program goes on with.
  video.pages[0] = video.pages[video.visiblePage];
  pc::SetActivePage(video, 0);
  pc::SetVisiblePage(video, 0);
  video.changed = true;
}
