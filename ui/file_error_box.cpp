#include "ui/file_error_box.h"

#include "ui/window_kit.h"
#include "util/alert_sound.h"
#include "util/timing.h"

void FileErrorBox(int code) {
  SelectFont(3);
  int window = OpenWindow(29, 9, 54, 11, 27, 78, "", true, 0);
  HideWindowCursor(window);
  // The message is centred on the box's one inner row.
  PrintWindowText(window, 4, 1, 78, code == 1 ? "BAD PATH SPECIFIED" : "ERROR OPENING FILE");
  ShowMouse();
  AlertSound(1);
  WaitTicks(10);
  CloseWindow(window);
}
