/*
 * Collects the parameters of the volume, fade, go-ahead, speed and echo operations in dialogs
 * built in window 4 with BeginControls and the Add calls, then run until a value is accepted or
 * the dialog is cancelled. Input fields are strings bound to the controls, and each acceptance
 * reads them again through FieldNumber, so the values used are the ones on screen. Each dialog
 * that opens window 4 closes it before returning, and an empty result means no operation. Fade and
 * echo first ask the sound for their maximum and show no window when it cannot be had.
 */
#include "ui/effect_dialogs.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "effects/echo.h"
#include "effects/fade.h"
#include "effects/volume.h"
#include "ui/dialog_run.h"
#include "ui/field_number.h"
#include "ui/window_kit.h"
#include "util/alert_sound.h"

namespace {

constexpr int kDialogWindow = 4;
// The key code that a field made with kFieldEndsWithKey12 reports when its typing ends; Entered
// takes it as Enter, but only from field 1.
constexpr int kEndOfTyping = 12;
// Only the volume dialog's one-letter direction field uses these flags.
constexpr int kFieldFlags = kFieldFirstKeyClears | kFieldEndsWithKey12;

// A number as the program prints it: seven significant digits at most, no zero in front
// of the point.
std::string NumberText(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.7g", double(value));
  std::string result = text;
  // Only a leading "0." loses its zero: 0.5 prints as "0.5" and becomes ".5", while 12.25 and -0.5
  // stay as they are.
  if (result.rfind("0.", 0) == 0) result.erase(0, 1);
  return result;
}

// Typing a direction letter (field 1, key 12) therefore counts as an entry without Enter being
// pressed.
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
    // Esc outside a completed entry leaves factor empty, so the dialog returns nothing.
    if (!done && key == kKeyEsc) break;
    if (!Entered(id, done, key)) continue;
    if (id == 3) break;
    // Both fields are read as they stand now, so what is shown is what is done.
    int percent = int(FieldNumber(volume));
    // A finished direction with no volume yet moves the focus on to the volume field instead of
    // applying a zero change.
    if (id == 1 && percent == 0) {
      FocusControl(2);
      continue;
    }
    char letter = direction[0];
    if (letter != 'I' && letter != 'D') {
      FocusControl(1);
      continue;
    }
    // When VolumeFactor gives nothing, the alert sounds and the dialog stays open with both fields
    // as typed.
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
  // With no maximum for the file, the window just opened is closed and nothing is returned.
  std::optional<float> mostSeconds = FadeMostSeconds(currentFile);
  if (!mostSeconds) {
    CloseWindow(kDialogWindow);
    return std::nullopt;
  }
  float most = *mostSeconds;
  // The label shows at most four characters: 12.3456 gives "12.3", and 0.75 gives ".75".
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
    // Unlike the volume dialog, only Enter on a completed control counts here.
    if (!done || key != kKeyEnter) continue;
    if (id == 3) break;
    // Both fields are read as they stand now, so what is shown is what is done.
    FadeTimes seconds{std::min(float(FieldNumber(in)), most), std::min(float(FieldNumber(out)), most)};
    // Enter in the first field while either length is still zero moves to the second field rather
    // than accepting.
    if (id == 1 && (seconds.InSeconds == 0.0f || seconds.OutSeconds == 0.0f)) {
      FocusControl(2);
      continue;
    }
    // One nonzero length is enough; with both at zero, the focus goes to Cancel.
    if (seconds.InSeconds != 0.0f || seconds.OutSeconds != 0.0f) {
      result = seconds;
      break;
    }
    FocusControl(3);
  }
  CloseWindow(kDialogWindow);
  return result;
}

std::optional<OperationParameters> ReverseDialog() { return GoAheadDialog("Reverse File"); }

std::optional<OperationParameters> GoAheadDialog(const std::string& title) {
  OpenWindow(26, 8, 51, 12, 17, 31, title, true, kDialogWindow);
  HideWindowCursor(kDialogWindow);
  BeginControls(kDialogWindow, 2, 1);
  AddButton(1, 4, 1);
  SetButtonCaption(1, "- OK -");
  AddButton(2, 14, 1);
  SetButtonCaption(2, "Cancel");
  // Only button 1 gives the go-ahead; every other answer returns nothing.
  int pressed = PressedButton();
  CloseWindow(kDialogWindow);
  // Enter on "Cancel" cancels too.
  if (pressed != 1) return std::nullopt;
  return OperationParameters{};
}

std::optional<SpeedChange> SpeedDialog(SpeedDirection direction) {
  bool faster = direction == SpeedDirection::Up;
  OpenWindow(24, 7, 56, 13, 17, 31, faster ? "SPEED UP SOUND FILE" : "SLOW DOWN SOUND FILE", true, kDialogWindow);
  SetWindowColour(kDialogWindow, 27);
  BeginControls(kDialogWindow, 3, 1);
  // Slider positions run from 1 to the number of entries in kSpeedFactors.
  AddScrollBar(1, 1, 1, int(kSpeedFactors.size()), 1, 240, "Speed", 27);
  AddButton(2, 8, 4);
  SetButtonCaption(2, "- OK -");
  AddButton(3, 18, 4);
  SetButtonCaption(3, "Cancel");
  // "1.1 Times" to "2.0 Times".
  auto showFactor = [](int position) {
    char text[32];
    // The label is (position + 10) / 10: position 1 gives 11, shown as "1.1 Times"; position 10
    // gives 20, shown as "2.0 Times".
    std::snprintf(text, sizeof text, "%d.%d Times", (position + 10) / 10, (position + 10) % 10);
    PrintWindowText(kDialogWindow, 21, 1, 27, text);
  };
  int position = 1;
  showFactor(position);
  // The callback runs on each move so the label follows the slider; a false result returns
  // nothing.
  bool ok = RunSliderDialog([&](int moved) {
    position = moved;
    showFactor(position);
  });
  CloseWindow(kDialogWindow);
  if (!ok) return std::nullopt;
  // Positions start at 1, so position 1 takes kSpeedFactors[0].
  return SpeedChange{kSpeedFactors[size_t(position - 1)]};
}

std::optional<EchoSettings> EchoSoundDialog(const std::string& currentFile) {
  std::optional<int32_t> most = EchoMostMilliseconds(currentFile);
  if (!most) return std::nullopt;
  // The ids follow the order in which the controls are added below.
  enum { kDelay = 1, kVolume, kInfinite, kFinite, kOk, kCancel };
  OpenWindow(20, 6, 58, 13, 17, 31, "ECHO SOUND FILE", true, kDialogWindow);
  SetWindowColour(kDialogWindow, 27);
  SelectWindow(kDialogWindow);
  HideWindowCursor(kDialogWindow);
  std::string delayField = "000", volumeField = "000";
  const std::string digits = "0123456789";
  BeginControls(kDialogWindow, 6, kDelay);
  AddInputField(kDelay, 1, 1, "Delay Milliseconds (60-" + std::to_string(*most) + "):", 27, 0, digits, delayField);
  AddInputField(kVolume, 8, 2, "Delay Volume (1-100):", 27, 0, digits, volumeField);
  AddOptionButton(kInfinite, 5, 4, 1, "Infinite", true, 27);
  AddOptionButton(kFinite, 5, 5, 1, "Finite", false, 27);
  AddButton(kOk, 20, 4);
  SetButtonCaption(kOk, "Ok");
  AddButton(kCancel, 20, 5);
  SetButtonCaption(kCancel, "Cancel");

  // A value typed beyond the range is brought into it and shown so: what is shown is
  // what is done. 0 leaves it unset.
  auto takeField = [](std::string& field, int least, int highest, int id) {
    int value = int(FieldNumber(field));
    if (value == 0) return 0;
    // For example, with a range of 60 to 500, a typed 20 becomes 60 and a typed 900 becomes 500.
    int taken = std::clamp(value, least, highest);
    if (taken != value) {
      std::string text = std::to_string(taken);
      // The corrected number is blank-padded to the field's width, so "60" shows as "60 " in a
      // three-character field.
      text.resize(field.size(), ' ');
      field = text;
      RefreshControl(id);
    }
    return taken;
  };
  auto delay = [&] { return takeField(delayField, kLeastEchoMilliseconds, *most, kDelay); };
  auto volume = [&] { return takeField(volumeField, 1, 100, kVolume); };
  bool repeating = true;
  std::optional<EchoSettings> result;
  // The loop ends with no result once NextCompletion gives nothing.
  while (std::optional<Completion> c = NextCompletion()) {
    int id = c->id;
    if (id == kCancel) break;
    if (id == kDelay) {
      // When the delay is unset, the volume is not read at all; when only the volume is unset, the
      // focus also goes to it.
      if (delay() == 0 || volume() == 0) FocusControl(kVolume);
      continue;
    }
    if (id == kVolume) {
      volume();
      if (delay() == 0) FocusControl(kDelay);
      continue;
    }
    if (id == kInfinite || id == kFinite) {
      repeating = id == kInfinite;
      // The focus goes to the first field still at zero, or to Ok when both are set.
      FocusControl(delay() == 0 ? kDelay : volume() == 0 ? kVolume : kOk);
      continue;
    }
    // Ok: both fields as they stand now.
    int milliseconds = delay(), percent = volume();
    if (milliseconds == 0) {
      FocusControl(kDelay);
    } else if (percent == 0) {
      FocusControl(kVolume);
    } else {
      // The percentage becomes a fraction: 50 gives 0.5.
      result = EchoSettings{milliseconds, float(percent) / 100.0f, repeating};
      break;
    }
  }
  CloseWindow(kDialogWindow);
  return result;
}
