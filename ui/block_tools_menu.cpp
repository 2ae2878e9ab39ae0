/*
 * Shows the block tools list and, for tools with settings, a dialog, and returns the tool's
 * parameter text. BlockToolsMenu takes an item from ChooseItem and either returns a fixed code or
 * runs one of three dialogs. Each dialog builds its controls in window 4, polls them through
 * RunStep until an answer or Esc, and closes the window. Fractions in the texts go through
 * ParameterNumber.
 */
#include "ui/block_tools_menu.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>
#include <vector>

#include "effects/volume.h"
#include "ui/window_kit.h"
#include "util/alert_sound.h"

namespace {

constexpr int kDialogWindow = 4;
constexpr int kEndOfTyping = 12;
constexpr int kAttribute = 31;
constexpr int kPromptAttribute = 27;
constexpr int kRefused = 3;

// Items of the list, in order; the list from the menu bar has no "Exit".
enum Item { kLoop = 1, kMute, kReverse, kPitch, kEcho, kVolume, kAccelerate, kDecelerate, kExit };
const std::vector<std::string> kItems = {"  &Loop",   "  &Mute",       "  &Reverse",
                                         "  &Pitch",  "  &Echo",       "  &Volume",
                                         "  &Accelerate", "  &Decelerate", "  E&xit"};

const char* const kPitchLabels[] = {"-100%", "-75% ", "-50% ", "-25% ", "0%   ",
                                    "+25% ", "+50% ", "+75% ", "+100%"};
constexpr int kPitchUnchanged = 5;

// One round of RunControls: the control's id, whether it finished, and its key, which for a slider
// carries the new position.
struct Step {
  int id = 0, done = 0, key = 0;
};

Step RunStep() {
  Step s;
  RunControls(s.id, s.done, s.key);
  return s;
}

// A field of digits read as a whole number: blanks do not count.
int DigitsValue(const std::string& text) {
  // Each digit shifts the total one place: "0 7" gives 7, "120" gives 120.
  int value = 0;
  for (char c : text) {
    if (std::isdigit(static_cast<unsigned char>(c))) value = value * 10 + (c - '0');
  }
  return value;
}

void WaitForButtonsUp() {
  int status = 0, count = 0, x = 0, y = 0;
  do {
    ReadMousePress(0, status, count, x, y);
  } while (status != 0);
}

// The list until an item is chosen, Esc is pressed or the list is left; the arrows that
// would lead to a neighbouring list do nothing here.
int ChooseItem(bool fromMenuBar) {
  // Drops the keys already waiting and waits for every button to be released before the list
  // opens.
  while (ReadKey() != 0) {
  }
  WaitForButtonsUp();
  MenuResult result;
  do {
    // From the menu bar the count kExit - 1 leaves out the last entry, "E&xit"; status 2 opens the
    // list again.
    result = fromMenuBar ? PopUpMenu(24, 1, kAttribute, kAttribute, kAttribute, kExit - 1, kItems)
                         : PopUpMenu(49, 8, kAttribute, kAttribute, kAttribute, kExit, kItems, "TOOLS");
  } while (result.status == 2);
  ClosePopUpMenu();
  return result.status == 1 ? result.item : 0;
}

// LOOPING and CHANGE PITCH: a slider of nine positions, OK and Cancel.
std::string SliderDialog(bool pitch) {
  OpenWindow(29, 7, 54, 13, 17, kAttribute, pitch ? "CHANGE PITCH" : "LOOPING", true, kDialogWindow);
  BeginControls(kDialogWindow, 3, 1);
  AddScrollBar(1, 1, 1, 9, pitch ? kPitchUnchanged : 1, 240, pitch ? "Pitch" : " Loops", kAttribute);
  AddButton(2, 4, 4);
  SetButtonCaption(2, "- OK -");
  AddButton(3, 14, 4);
  SetButtonCaption(3, "Cancel");
  std::string result;
  if (pitch) {
    PrintWindowText(kDialogWindow, 19, 1, kAttribute, "0%");
  } else {
    PrintWindowText(kDialogWindow, 20, 1, kAttribute, " 2");
    // This matches the loop slider's starting position, so OK without moving the slider returns
    // "11".
    result = "11";
  }
  for (;;) {
    Step s = RunStep();
    if (!s.done) continue;
    // A finished slider only updates the answer and the label; a finished button ends the dialog,
    // and Cancel (id 3) clears the answer first.
    if (s.id != 1) {
      if (s.id == 3) result.clear();
      break;
    }
    int position = s.key;
    if (pitch) {
      // Pitch position 3 gives "43" and the label "-50% "; the middle position gives an empty
      // text, the same answer as choosing nothing.
      result = position == kPitchUnchanged ? "" : "4" + std::to_string(position);
      PrintWindowText(kDialogWindow, 19, 1, kAttribute, kPitchLabels[position - 1]);
    } else {
      result = "1" + std::to_string(position);
      // Loop position 4 returns "14" and shows " 5 ".
      PrintWindowText(kDialogWindow, 20, 1, kAttribute, " " + std::to_string(position + 1) + " ");
    }
  }
  BeginControls(kDialogWindow, 1, 1);
  CloseWindow(kDialogWindow);
  return result;
}

// ECHO BLOCK: the delay in milliseconds (60 to 400) and the echo's volume in percent.
std::string EchoDialog() {
  OpenWindow(20, 7, 58, 12, 17, kAttribute, "ECHO BLOCK", true, kDialogWindow);
  SetWindowColour(kDialogWindow, kPromptAttribute);
  SelectWindow(kDialogWindow);
  HideWindowCursor(kDialogWindow);
  std::string delayField = "000", volumeField = "000";
  BeginControls(kDialogWindow, 2, 1);
  AddInputField(1, 1, 1, "Delay Milliseconds (60-400):", kPromptAttribute, 0, "0123456789", delayField);
  AddInputField(2, 8, 2, "Delay Volume (1-100):", kPromptAttribute, 0, "0123456789", volumeField);
  int delay = 0;
  float volume = 0.0f;
  std::string result;
  for (;;) {
    Step s = RunStep();
    if (!s.done && s.key == kKeyEsc) break;
    if (!s.done || s.key != kKeyEnter) continue;
    bool finished = false;
    if (s.id == 1) {
      delay = DigitsValue(delayField);
      // Zero means not yet given; other delays are held to 60-400, so 30 becomes 60. Enter in one
      // field finishes only when the other already holds a value; otherwise focus moves there.
      if (delay != 0) delay = std::clamp(delay, 60, 400);
      finished = delay != 0 && volume != 0.0f;
      if (!finished) FocusControl(2);
    } else {
      volume = float(DigitsValue(volumeField));
      if (volume != 0.0f) volume = volume / 100.0f;
      finished = volume != 0.0f && delay != 0;
      if (!finished) FocusControl(1);
    }
    if (finished) {
      // Delay 120 with volume 50 (0.5) gives "5120*.5".
      result = "5" + std::to_string(delay) + "*" + ParameterNumber(volume);
      break;
    }
  }
  CloseWindow(kDialogWindow);
  return result;
}

// ADJUST VOLUME: a direction letter and a percentage; a decrease must stay below 100 %.
std::string VolumeToolDialog() {
  OpenWindow(25, 7, 58, 12, 17, kAttribute, "ADJUST VOLUME", true, kDialogWindow);
  SetWindowColour(kDialogWindow, kPromptAttribute);
  SelectWindow(kDialogWindow);
  std::string direction = " ", volumeField = "000";
  BeginControls(kDialogWindow, 2, 1);
  AddInputField(1, 1, 1, "Increase/Decrease (I/D):", kPromptAttribute,
                kFieldFirstKeyClears | kFieldEndsWithKey12, "IDid", direction);
  AddInputField(2, 18, 2, "Volume:", kPromptAttribute, 0, "0123456789", volumeField);
  HideWindowCursor(kDialogWindow);
  int percent = 0;
  std::string result;
  for (;;) {
    Step s = RunStep();
    // A small letter counts as its capital, and shows as one.
    if (std::islower(static_cast<unsigned char>(direction[0]))) {
      direction[0] = char(std::toupper(static_cast<unsigned char>(direction[0])));
      RefreshControl(1);
    }
    if (!s.done && s.key == kKeyEsc) break;
    bool onDirection = s.id == 1 && s.key == kEndOfTyping;
    bool onVolume = s.id == 2 && s.done && s.key == kKeyEnter;
    if (!onDirection && !onVolume) continue;
    // Until a volume has been read, a finished direction only moves the focus on; after that it
    // reuses the last percent read.
    if (onDirection && percent == 0) {
      FocusControl(2);
      continue;
    }
    if (onVolume) {
      percent = DigitsValue(volumeField);
      if (direction[0] == ' ') {
        FocusControl(1);
        continue;
      }
    }
    // VolumeFactor may refuse the letter and percent; then the alert sounds and the dialog stays
    // open for another try.
    std::optional<float> factor = VolumeFactor(direction[0], percent);
    if (!factor) {
      AlertSound(kRefused);
      continue;
    }
    result = "6" + direction.substr(0, 1) + ParameterNumber(*factor);
    break;
  }
  CloseWindow(kDialogWindow);
  return result;
}

}  // namespace

std::string ParameterNumber(float value) {
  char text[64];
  auto [end, error] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
  if (error != std::errc()) return "0";
  std::string number(text, end);
  bool negative = !number.empty() && number[0] == '-';
  size_t digits = negative ? 1 : 0;
  // to_chars without a precision gives the shortest text that reads back as the same value: 0.25f
  // is "0.25", which becomes ".25"; "-0.5" becomes "-.5".
  if (number.compare(digits, 2, "0.") == 0) number.erase(digits, 1);
  return number;
}

std::string BlockToolsMenu(bool fromMenuBar) {
  // Item 0 (nothing chosen) and kExit reach the default and return an empty text.
  switch (ChooseItem(fromMenuBar)) {
    case kLoop: return SliderDialog(false);
    case kMute: return "2";
    case kReverse: return "3";
    case kPitch: return SliderDialog(true);
    case kEcho: return EchoDialog();
    case kVolume: return VolumeToolDialog();
    case kAccelerate: return "7";
    case kDecelerate: return "8";
    default: return "";
  }
}
