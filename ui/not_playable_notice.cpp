/*
 * Tells the user that a file cannot be played from the file window, or only sounds the low alert
 * for a wildcard name. The notice closes on whichever comes first: a key, a mouse button or the
 * timeout.
 */
#include "ui/not_playable_notice.h"

#include "pc/pump.h"
#include "pc/timer.h"
#include "ui/window_kit.h"
#include "util/alert_sound.h"

namespace {
constexpr int kText = 78;
constexpr int kHighlight = 79;
constexpr uint32_t kPatienceTicks = uint32_t(15 * pc::kTicksPerSecond);
}  // namespace

void NotPlayableNotice(const std::string& name, int window) {
  // A wildcard pattern gets no window and no wait, only the tone.
  if (name.find('*') != std::string::npos) {
    AlertSound(3);
    return;
  }
  OpenWindow(21, 6, 63, 15, 28, kText, name, true, window);
  HideWindowCursor(window);
  PrintWindowText(window, 2, 1, kText, "This file is not Playable from this");
  PrintWindowText(window, 2, 2, kText, "screen. It is a format not currently");
  PrintWindowText(window, 2, 3, kText, "supported. You may select it and Play");
  PrintWindowText(window, 2, 4, kText, "it from the Wave Editor screen.");
  PrintWindowText(window, 4, 6, kHighlight, "Press any Key or click the Right");
  PrintWindowText(window, 4, 7, kHighlight, "Mouse Button to Continue...");
  AlertSound(3);
  uint32_t start = pc::TickCount();
  for (;;) {
    int buttons = 0, x = 0, y = 0;
    ReadMouse(buttons, x, y);
    // The unsigned subtraction keeps the elapsed count right even if the tick counter wraps past
    // `start`.
    if (buttons != 0 || ReadKey() != 0 || pc::TickCount() - start >= kPatienceTicks) break;
    pc::Pump();
  }
  CloseWindow(window);
}
