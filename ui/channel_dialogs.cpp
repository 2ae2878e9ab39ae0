/*
 * Asks for the settings of the stereo and channel effects: panning direction, mono conversion,
 * noise gate threshold and octave shift, with a go-ahead for vocal removal and a notice for
 * functions that need a stereo file. PanDialog, MonoDialog, NoiseGateDialog and OctaviaDialog each
 * build their controls in window 4, wait for an answer and close the window. Each returns an empty
 * optional when the user does not confirm.
 */
#include "ui/channel_dialogs.h"

#include <string>

#include "effects/noise_gate.h"
#include "ui/dialog_run.h"
#include "ui/effect_dialogs.h"
#include "ui/notices.h"
#include "ui/window_kit.h"
#include "util/alert_sound.h"
#include "util/timing.h"

namespace {

constexpr int kDialogWindow = 4;
constexpr int kStereoNoticeTicks = 16;
constexpr int kOctaveSliderStart = 5;  // 50 %
constexpr int kOctaveSliderPositions = 15;

}  // namespace

void StereoRequiredNotice() {
  ShowNotice("  This function requires a STEREO file!  ");
  // The notice stays up for 16 ticks, then window 4 is closed and the mouse shape reset.
  AlertSound(1);
  WaitTicks(kStereoNoticeTicks);
  CloseWindow(kDialogWindow);
  SetMouseShape(0);
}

std::optional<PanDirection> PanDialog() {
  OpenWindow(25, 6, 52, 13, 17, 31, "Stereo Panning", true, kDialogWindow);
  HideWindowCursor(kDialogWindow);
  BeginControls(kDialogWindow, 3, 1);
  const char* captions[] = {"Left to Right", "Right to Left", "Cancel"};
  for (int id = 1; id <= 3; id++) {
    // The buttons stand on every other row: 1, 3 and 5.
    AddButton(id, 3, 2 * id - 1);
    SetButtonCaption(id, captions[id - 1]);
  }
  int pressed = PressedButton();
  CloseWindow(kDialogWindow);
  // Any answer but the first two buttons, Cancel included, gives no direction; button 1 (Left to
  // Right) gives true.
  if (pressed != 1 && pressed != 2) return std::nullopt;
  return PanDirection{pressed == 1};
}

std::optional<OperationParameters> VocalsDialog() { return GoAheadDialog("Remove Vocals"); }

std::optional<MonoChoice> MonoDialog() {
  OpenWindow(22, 6, 57, 15, 17, 31, "Convert to Mono", true, kDialogWindow);
  HideWindowCursor(kDialogWindow);
  BeginControls(kDialogWindow, 4, 1);
  const char* captions[] = {"Mix Both Channels", "Left Channel Only", "Right Channel Only", "Cancel"};
  for (int id = 1; id <= 4; id++) {
    AddButton(id, 4, 2 * id - 1);
    SetButtonCaption(id, captions[id - 1]);
  }
  int pressed = PressedButton();
  CloseWindow(kDialogWindow);
  switch (pressed) {
    case 1: return MonoChoice{MonoChannels::Mix};
    case 2: return MonoChoice{MonoChannels::Left};
    case 3: return MonoChoice{MonoChannels::Right};
    default: return std::nullopt;
  }
}

std::optional<GateThreshold> NoiseGateDialog() {
  OpenWindow(24, 6, 56, 12, 145, 31, "NOISE GATE", true, kDialogWindow);
  HideWindowCursor(kDialogWindow);
  BeginControls(kDialogWindow, 3, 1);
  AddScrollBar(1, 1, 1, kMostGatePositions, 1, 240, "Threshold", 27);
  AddButton(2, 8, 4);
  SetButtonCaption(2, "- OK -");
  AddButton(3, 18, 4);
  SetButtonCaption(3, "Cancel");
  // Starts at one step, matching slider position 1; each move sets the threshold to that many
  // steps, so position 4 gives four steps.
  int threshold = kGateThresholdStep;
  PrintWindowText(kDialogWindow, 25, 1, 31, "  3");
  bool ok = RunSliderDialog([&threshold](int position) {
    threshold = kGateThresholdStep * position;
    // The trailing blank clears a digit left by a longer earlier number.
    PrintWindowText(kDialogWindow, 25, 1, 31, "  " + std::to_string(threshold) + " ");
  });
  CloseWindow(kDialogWindow);
  if (!ok) return std::nullopt;
  return GateThreshold{threshold};
}

std::optional<OctaveShift> OctaviaDialog() {
  enum { kVolume = 1, kLower, kRaise, kOk, kCancel };
  OpenWindow(23, 4, 59, 13, 17, 31, "OCTAVIA", true, kDialogWindow);
  HideWindowCursor(kDialogWindow);
  BeginControls(kDialogWindow, 5, kVolume);
  AddScrollBar(kVolume, 1, 1, kOctaveSliderPositions, kOctaveSliderStart, 240, "Volume Mix", 27);
  PrintWindowText(kDialogWindow, 30, 1, 31, "50%");
  AddOptionButton(kLower, 6, 3, 1, "Lower One Octave", true, 27);
  AddOptionButton(kRaise, 6, 4, 1, "Raise One Octave", false, 27);
  AddButton(kOk, 9, 7);
  SetButtonCaption(kOk, "- OK -");
  AddButton(kCancel, 18, 7);
  SetButtonCaption(kCancel, "Cancel");
  int position = kOctaveSliderStart;
  bool up = false;
  std::optional<OctaveShift> result;
  while (std::optional<Completion> c = NextCompletion()) {
    if (c->id == kVolume) {
      position = c->key;
      // Each slider position is 10 %: the start 5 shows 50 %, the top position 15 shows 150 %, and
      // position 7 gives a mix of 0.7.
      PrintWindowText(kDialogWindow, 30, 1, 31, std::to_string(position * 10) + "% ");
      continue;
    }
    if (c->id == kLower || c->id == kRaise) {
      // The option buttons only record the choice; Lower starts selected, so up starts false.
      up = c->id == kRaise;
      continue;
    }
    // Only OK fills the result; Cancel, or NextCompletion running out, leaves it empty.
    if (c->id == kOk) result = OctaveShift{float(position) / 10.0f, up};
    break;
  }
  CloseWindow(kDialogWindow);
  return result;
}
