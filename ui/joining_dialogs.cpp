/*
 * Both dialogs run in window 4 with one input field, driven by Entered until Enter or Esc.
 * MixVolumeDialog asks again until the percent is in range or Esc is pressed. SilenceDialog asks
 * only once and caps the answer. Each closes window 4 before it returns, whatever the answer.
 */
#include "ui/joining_dialogs.h"

#include <algorithm>
#include <string>

#include "effects/mix.h"
#include "effects/silence.h"
#include "ui/field_number.h"
#include "ui/window_kit.h"
#include "util/alert_sound.h"

namespace {

constexpr int kDialogWindow = 4;

// Runs the one field of window 4 until Enter (true) or Esc (false).
bool Entered() {
  for (;;) {
    int id = 0, done = 0, key = 0;
    // `id` is not looked at: the window has only one control.
    RunControls(id, done, key);
    // Esc comes as a key while the field is still open, and Enter as the field's finishing key.
    // Any other ending runs the field again.
    if (!done && key == kKeyEsc) return false;
    if (done && key == kKeyEnter) return true;
  }
}

}  // namespace

std::optional<float> MixVolumeDialog() {
  OpenWindow(26, 7, 54, 11, 17, 31, "MIX SOUND FILE", true, kDialogWindow);
  SetWindowColour(kDialogWindow, 27);
  SelectWindow(kDialogWindow);
  std::string value;
  std::optional<float> volume;
  for (;;) {
    // Each try starts with a blank field.
    value = "   ";
    BeginControls(kDialogWindow, 1, 1);
    AddInputField(1, 2, 1, "Mix Volume (10-200):", 27, 0, "0123456789", value);
    HideWindowCursor(kDialogWindow);
    if (!Entered()) break;
    // For example, "150" gives the factor 1.5, and a value outside kLeastMixPercent to
    // kMostMixPercent sounds tone 3.
    float percent = float(FieldNumber(value));
    if (percent >= float(kLeastMixPercent) && percent <= float(kMostMixPercent)) {
      volume = percent / 100.0f;
      break;
    }
    AlertSound(3);
  }
  CloseWindow(kDialogWindow);
  return volume;
}

std::optional<float> SilenceDialog() {
  OpenWindow(27, 7, 50, 11, 17, 31, "Insert Silence", true, kDialogWindow);
  SetWindowColour(kDialogWindow, 27);
  SelectWindow(kDialogWindow);
  PrintWindowText(1, 48, 21, 79, "   Enter Time to Insert   ");
  std::string value = "0000";
  BeginControls(kDialogWindow, 1, 1);
  AddInputField(1, 3, 1, "Seconds:", 27, 0, "0123456789.", value);
  HideWindowCursor(kDialogWindow);
  std::optional<float> seconds;
  // The field takes digits and a point; whatever FieldNumber makes of it is capped at
  // kMostSilenceSeconds.
  if (Entered()) seconds = std::min(float(FieldNumber(value)), kMostSilenceSeconds);
  CloseWindow(kDialogWindow);
  return seconds;
}
