#include "ui/effect_dialogs.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "effects/fade.h"
#include "effects/volume.h"
#include "ui/window_kit.h"
#include "util/alert_sound.h"

namespace {

constexpr int kDialogWindow = 4;
constexpr int kEndOfTyping = 12;
constexpr int kFieldFlags = kFieldFirstKeyClears | kFieldEndsWithKey12;

// The number a field holds, read as the program's BASIC read numbers: blanks do not count,
// and the reading stops at the first character that cannot continue a number.
float FieldValue(const std::string& text) {
  std::string number;
  bool point = false;
  for (char c : text) {
    if (c == ' ') continue;
    if (c == '.' && !point) {
      point = true;
    } else if (!std::isdigit(static_cast<unsigned char>(c))) {
      break;
    }
    number += c;
  }
  return number.empty() ? 0.0f : std::strtof(number.c_str(), nullptr);
}

// A number as the program prints it: seven significant digits at most, no zero in front
// of the point.
std::string NumberText(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.7g", double(value));
  std::string result = text;
  if (result.rfind("0.", 0) == 0) result.erase(0, 1);
  return result;
}

bool Entered(int id, int done, int key) {
  return (done && key == kKeyEnter) || (id == 1 && key == kEndOfTyping);
}

}  // namespace

std::optional<VolumeChange> VolumeDialog() {
  OpenWindow(25, 7, 58, 12, 17, 31, "ADJUST VOLUME", true, kDialogWindow);
  SetWindowColour(kDialogWindow, 27);
  SelectWindow(kDialogWindow);
  HideWindowCursor(kDialogWindow);
  std::string direction = " ", volume = "000";
  BeginControls(kDialogWindow, 3, 1);
  AddInputField(1, 1, 1, "Increase/Decrease (I/D):", 27, kFieldFlags, "IDid", direction);
  AddInputField(2, 18, 2, "Volume:", 27, 0, "0123456789", volume);
  AddButton(3, 1, 3);
  SetButtonCaption(3, "Cancel");
  std::optional<float> factor;
  for (;;) {
    int id = 0, done = 0, key = 0;
    RunControls(id, done, key);
    // A small letter counts as its capital, and shows as one.
    if (std::islower(static_cast<unsigned char>(direction[0]))) {
      direction[0] = char(std::toupper(static_cast<unsigned char>(direction[0])));
      RefreshControl(1);
    }
    if (!done && key == kKeyEsc) break;
    if (!Entered(id, done, key)) continue;
    if (id == 3) break;
    // Both fields are read as they stand now, so what is shown is what is done.
    int percent = int(FieldValue(volume));
    if (id == 1 && percent == 0) {
      FocusControl(2);
      continue;
    }
    char letter = direction[0];
    if (letter != 'I' && letter != 'D') {
      FocusControl(1);
      continue;
    }
    factor = VolumeFactor(letter, percent);
    if (factor) break;
    AlertSound(3);
  }
  CloseWindow(kDialogWindow);
  if (!factor) return std::nullopt;
  return VolumeChange{*factor};
}

std::optional<FadeTimes> FadeDialog(const std::string& currentFile) {
  OpenWindow(20, 8, 59, 14, 17, 31, "FADE IN/OUT", true, kDialogWindow);
  HideWindowCursor(kDialogWindow);
  std::optional<float> mostSeconds = FadeMostSeconds(currentFile);
  if (!mostSeconds) {
    CloseWindow(kDialogWindow);
    return std::nullopt;
  }
  float most = *mostSeconds;
  std::string mostText = NumberText(most).substr(0, 4);

  std::string in = "   ", out = "   ";
  const std::string allowed = "0123456789.";
  BeginControls(kDialogWindow, 3, 1);
  AddInputField(1, 4, 1, "Fade In Seconds (" + mostText + " Max)", 31, 0, allowed, in);
  AddInputField(2, 3, 2, "Fade Out Seconds (" + mostText + " Max)", 31, 0, allowed, out);
  AddButton(3, 3, 4);
  SetButtonCaption(3, "Cancel");
  std::optional<FadeTimes> result;
  for (;;) {
    int id = 0, done = 0, key = 0;
    RunControls(id, done, key);
    if (!done && key == kKeyEsc) break;
    if (!done || key != kKeyEnter) continue;
    if (id == 3) break;
    // Both fields are read as they stand now, so what is shown is what is done.
    FadeTimes seconds{std::min(FieldValue(in), most), std::min(FieldValue(out), most)};
    if (id == 1 && (seconds.InSeconds == 0.0f || seconds.OutSeconds == 0.0f)) {
      FocusControl(2);
      continue;
    }
    if (seconds.InSeconds != 0.0f || seconds.OutSeconds != 0.0f) {
      result = seconds;
      break;
    }
    FocusControl(3);
  }
  CloseWindow(kDialogWindow);
  return result;
}

std::optional<OperationParameters> ReverseDialog() {
  OpenWindow(26, 8, 51, 12, 17, 31, "Reverse File", true, kDialogWindow);
  HideWindowCursor(kDialogWindow);
  BeginControls(kDialogWindow, 2, 1);
  AddButton(1, 4, 1);
  SetButtonCaption(1, "- OK -");
  AddButton(2, 14, 1);
  SetButtonCaption(2, "Cancel");
  int id = 0, done = 0, key = 0;
  do {
    RunControls(id, done, key);
  } while (!done && key != kKeyEsc);
  CloseWindow(kDialogWindow);
  // Enter on "Cancel" cancels too.
  if (!done || id != 1) return std::nullopt;
  return OperationParameters{};
}
