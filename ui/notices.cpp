/*
 * Draws screen pieces that many dialogs share: a centred one-line notice in window 4, a timed
 * version that sounds the chime and closes itself, bevelled pixel boxes built from line strips,
 * and a two-mode progress bar. ShowNotice leaves window 4 open with the busy pointer, while
 * TimedNotice closes it and restores the arrow. ProgressBar mode 1 draws the bar inside the frames
 * that mode 0 lays down.
 */
#include "ui/notices.h"

#include <algorithm>

#include "pc/machine.h"
#include "ui/window_kit.h"
#include "util/alert_sound.h"
#include "util/timing.h"

namespace {

constexpr int kNoticeWindow = 4;
constexpr int kBusyPointer = 2;
constexpr int kArrowPointer = 0;
constexpr int kTimedNoticeTicks = 36;  // about two seconds

constexpr int kFace = 3;
constexpr int kLight = 11;
constexpr int kDark = 8;

// Horizontal and vertical strips `width` pixels thick along the box's sides.
void Edge(pc::Video& video, int left, int top, int right, int bottom, int width,
          int topRight, int leftBottom) {
  for (int i = 0; i < width; i++) {
    pc::DrawLine(video, left, top + i, right, top + i, topRight);
    pc::DrawLine(video, right - i, top, right - i, bottom, topRight);
  }
  // The shadow sides go on last, so the two corners where light meets dark are dark.
  for (int i = 0; i < width; i++) {
    pc::DrawLine(video, left + i, top, left + i, bottom, leftBottom);
    pc::DrawLine(video, left, bottom - i, right, bottom - i, leftBottom);
  }
}

}  // namespace

void ShowNotice(const std::string& text) {
  int length = int(text.size());
  // The notice is centred on 80 columns. A 20-character text gives x1 30, a window from column 30
  // to 51, and the text starting at 31, just inside the left border.
  int x1 = (80 - length) / 2;
  OpenWindow(x1, 8, x1 + length + 1, 10, 27, 31, "", true, kNoticeWindow);
  HideWindowCursor(kNoticeWindow);
  PrintScreenText(x1 + 1, 9, 79, text);
  SetMouseShape(kBusyPointer);
  ShowMouse();
}

void TimedNotice(const std::string& text) {
  ShowNotice(text);
  AlertSound(1);
  WaitTicks(kTimedNoticeTicks);
  CloseWindow(kNoticeWindow);
  SetMouseShape(kArrowPointer);
}

void Frame3D(int left, int top, int right, int bottom, int style) {
  pc::Video& video = pc::Machine().video;
  HideMouse();
  if (style == 2) {
    Edge(video, left, top, right, bottom, 1, kDark, kLight);
  } else {
    pc::FillBox(video, left, top, right, bottom, kFace);
    if (style == 0) {
      Edge(video, left, top, right, bottom, 2, kLight, kDark);
    } else {
      Edge(video, left, top, right, bottom, 2, kDark, kLight);
    }
  }
  ShowMouse();
}

void ProgressBar(int32_t total, int32_t done, int mode) {
  if (mode == 0) {
    Frame3D(18, 219, 242, 241, 0);
    Frame3D(23, 224, 237, 236, 1);
    Frame3D(246, 219, 292, 241, 0);
    HideMouse();
    pc::DrawBox(pc::Machine().video, 17, 218, 294, 243, 0);
    ShowMouse();
    return;
  }
  // Nothing to do counts as all done, rather than a division by zero.
  int64_t bar = 200;
  // Clamping `done` to 0..total keeps the bar within 200 pixels, and the 64-bit product cannot
  // overflow even near the int32 limit. Example: 3 of 4 gives 150 pixels and 75%.
  if (total > 0) bar = int64_t(std::clamp(done, int32_t(0), total)) * 200 / total;
  // The bar is at least 2 pixels, so something shows from the start and the percentage reads 1%.
  bar = std::max<int64_t>(bar, 2);
  int length = int(bar);
  int percent = length / 2;
  std::string text = std::to_string(percent) + "%";
  // One leading space brings two-digit values to the width of "100%", so " 75%" covers the same
  // columns.
  if (percent < 100) text = " " + text;

  pc::Video& video = pc::Machine().video;
  HideMouse();
  pc::DrawBox(video, 25, 226, 35 + length, 234, 14);
  pc::FillBox(video, 26, 227, 34 + length, 233, 4);
  PrintScreenText(33, 17, 52, text);
  ShowMouse();
}
