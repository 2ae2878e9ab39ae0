/*
 * Two progress displays share one pattern: Begin records the total and draws the bar at zero,
 * Update redraws it with the work done so far, and End puts the arrow pointer back. ScreenProgress
 * shows each title as a notice in window 4. StatusAreaProgress prints the title into the screen
 * window's status row.
 */
#include "ui/screen_progress.h"

#include "ui/notices.h"
#include "ui/window_kit.h"

namespace {
constexpr int kNoticeWindow = 4;
constexpr int kArrowPointer = 0;
constexpr int kBusyPointer = 2;
constexpr int kScreenWindow = 1;
constexpr int kTitleColumn = 48, kTitleRow = 21, kTitleAttribute = 79;
}

void ScreenProgress::Begin(const std::string& title, int32_t total) {
  total_ = total;
  ShowNotice(title);
  shown_ = true;
  ProgressBar(total_, 0, 0);
}

void ScreenProgress::Retitle(const std::string& title) {
  // shown_ keeps Retitle and End from closing window 4 when this object has no notice open, for
  // example when Retitle comes before Begin.
  if (shown_) CloseWindow(kNoticeWindow);
  ShowNotice(title);
  shown_ = true;
}

void ScreenProgress::Update(int32_t done) { ProgressBar(total_, done, 1); }

// The notice set the busy pointer; the arrow comes back with the end of the work.
void ScreenProgress::End() {
  if (shown_) CloseWindow(kNoticeWindow);
  shown_ = false;
  SetMouseShape(kArrowPointer);
}

void StatusAreaProgress::Begin(const std::string& title, int32_t total) {
  total_ = total;
  // Begin reuses Retitle, so the first title and every later one land at the same column and row.
  Retitle(title);
  ShowMouse();
  SetMouseShape(kBusyPointer);
  ProgressBar(total_, 0, 0);
}

void StatusAreaProgress::Retitle(const std::string& title) {
  PrintWindowText(kScreenWindow, kTitleColumn, kTitleRow, kTitleAttribute, title);
}

void StatusAreaProgress::Update(int32_t done) { ProgressBar(total_, done, 1); }

void StatusAreaProgress::End() { SetMouseShape(kArrowPointer); }
