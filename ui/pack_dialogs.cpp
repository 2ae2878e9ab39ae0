/*
 * Runs the pack and unpack dialogs. The pack dialog stacks four buttons in a column and turns the
 * pressed button's id directly into the pack method.
 */
#include "ui/pack_dialogs.h"

#include "ui/dialog_run.h"
#include "ui/effect_dialogs.h"
#include "ui/window_kit.h"

namespace {

constexpr int kDialogWindow = 4;
constexpr int kCancelButton = 4;

}  // namespace

std::optional<PackMethod> PackDialog() {
  OpenWindow(25, 6, 54, 15, 17, 31, "PACK SOUND FILE", true, kDialogWindow);
  SetWindowColour(kDialogWindow, 27);
  HideWindowCursor(kDialogWindow);
  BeginControls(kDialogWindow, kCancelButton, 1);
  // The button's id is the pack byte of its packing.
  const char* captions[] = {"4 Bit   (2:1)", "2.6 Bit (3:1)", "2 Bit   (4:1)", "Cancel"};
  for (int id = 1; id <= kCancelButton; id++) {
    // The buttons sit on rows 1, 3, 5 and 7, with one blank row between each.
    AddButton(id, 3, 2 * id - 1);
    SetButtonCaption(id, captions[id - 1]);
  }
  int pressed = PressedButton();
  CloseWindow(kDialogWindow);
  // Cancel (id 4), or any value outside 1 to 3, gives nothing; ids 1 to 3 pass through as the pack
  // byte.
  if (pressed < 1 || pressed >= kCancelButton) return std::nullopt;
  return PackMethod{uint8_t(pressed)};
}

std::optional<OperationParameters> UnpackDialog() { return GoAheadDialog("UnPack File"); }
