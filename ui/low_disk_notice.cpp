/*
 * Shows the free byte count in the notice window with one alert tone, then closes window 4 after a
 * short wait.
 */
#include "ui/low_disk_notice.h"

#include "ui/notices.h"
#include "ui/window_kit.h"
#include "util/alert_sound.h"
#include "util/thousands.h"
#include "util/timing.h"

void LowDiskNotice(int64_t freeBytes) {
  ShowNotice("  Disk Space is LOW: " + ThousandsText(freeBytes) + "  ");
  SetMouseShape(0);
  HideMouse();
  AlertSound(1);
  WaitTicks(8);
  CloseWindow(4);
}
