#include "ui/packed_boxes.h"

#include <string>

#include "ui/window_kit.h"
#include "util/alert_sound.h"
#include "util/timing.h"

namespace {

constexpr int kBoxWindow = 4;
constexpr int kBoxLeft = 22;
constexpr int kTicksShown = 10;

// A box from column 22 to `right` on rows 8 to 10, the text on row 9 just inside it.
void RefusalBox(int right, const std::string& text) {
  OpenWindow(kBoxLeft, 8, right, 10, 27, 31, "", true, kBoxWindow);
  HideWindowCursor(kBoxWindow);
  PrintScreenText(kBoxLeft + 1, 9, 79, text);
  ShowMouse();
  AlertSound(1);
  WaitTicks(kTicksShown);
  CloseWindow(kBoxWindow);
}

}  // namespace

void PackedNotSupportedBox() { RefusalBox(62, " Process does NOT support Packed Files "); }

void RateTooHighBox() { RefusalBox(63, " Sample Rate TOO HIGH to Pack this File "); }
