/*
 * Builds the two dialogs that change a whole sound's rate. Both first read the current file's
 * carried header for its file type code and sample rate, and return nothing when it cannot be
 * read. The sample-rate dialog opens a fresh window on each try and repeats until NewRateAccepted
 * allows the typed value for that file type. The pitch dialog drives a slider whose positions
 * PitchSliderRate turns into rates, and redraws the rate readout after every move.
 */
#include "ui/rate_dialogs.h"

#include <cctype>
#include <vector>

#include "effects/framework.h"
#include "effects/pitch.h"
#include "effects/rate.h"
#include "soundfile/voc.h"
#include "ui/dialog_run.h"
#include "ui/window_kit.h"
#include "util/alert_sound.h"

namespace {

constexpr int kDialogWindow = 4;
constexpr int kPromptAttribute = 27;
constexpr int kTextAttribute = 31;
constexpr int kSmallFont = 2;
constexpr int kRegularFont = 3;
constexpr int kRefused = 3;

struct SoundHeader {
  int32_t fileTypeCode = 0;
  int32_t rate = 0;
};
std::optional<SoundHeader> ReadSoundHeader(const std::string& file) {
  std::optional<std::vector<uint8_t>> header = ReadCarriedHeader(file);
  if (!header) return std::nullopt;
  return SoundHeader{QueryHeader(*header, kAskFileType), QueryHeader(*header, kAskSampleRate)};
}

// Only digit characters count, so blanks in the field are skipped: "0 441" gives 441, and a blank
// or empty field gives 0.
int32_t DigitsValue(const std::string& text) {
  int32_t value = 0;
  for (char c : text) {
    if (std::isdigit(static_cast<unsigned char>(c))) value = value * 10 + (c - '0');
  }
  return value;
}

// The rate under the slider, in the small font: a blank, the number with its leading blank,
// a blank.
void ShowPitchRate(int32_t rate) {
  SelectFont(kSmallFont);
  PrintWindowText(kDialogWindow, 1, 3, kTextAttribute, "  " + std::to_string(rate) + " ");
  SelectFont(kRegularFont);
}

// One showing of "Change Sample Rate": the number typed, or nothing when cancelled.
std::optional<int32_t> AskNewRate(int32_t currentRate) {
  OpenWindow(26, 7, 51, 13, 17, kTextAttribute, "Change Sample Rate", true, kDialogWindow);
  SetWindowColour(kDialogWindow, kPromptAttribute);
  SelectWindow(kDialogWindow);
  PrintWindowText(kDialogWindow, 1, 1, kPromptAttribute, "Current Rate:");
  PrintWindowText(kDialogWindow, 15, 1, kPromptAttribute, std::to_string(currentRate));
  // The field starts as five zeros, so confirming it unchanged gives 0, which then goes to
  // NewRateAccepted like any other value.
  std::string field = "00000";
  BeginControls(kDialogWindow, 2, 1);
  AddInputField(1, 5, 2, "New Rate:", kPromptAttribute, 0, "0123456789", field);
  AddButton(2, 5, 4);
  SetButtonCaption(2, "Cancel");
  HideWindowCursor(kDialogWindow);
  std::optional<int32_t> typed;
  for (;;) {
    int id = 0, done = 0, key = 0;
    RunControls(id, done, key);
    // Esc while editing, or the Cancel button, ends with no value. Only Enter on the field gives
    // one, and any other completion keeps the dialog running.
    if ((!done && key == kKeyEsc) || (done && id == 2)) break;
    if (done && id == 1 && key == kKeyEnter) {
      typed = DigitsValue(field);
      break;
    }
  }
  CloseWindow(kDialogWindow);
  return typed;
}

}  // namespace

std::optional<RateChange> SampleRateDialog(const std::string& currentFile) {
  std::optional<SoundHeader> sound = ReadSoundHeader(currentFile);
  if (!sound) return std::nullopt;
  // Each refusal beeps and opens the dialog again, still showing the rate read from the file
  // rather than the refused one.
  for (;;) {
    std::optional<int32_t> typed = AskNewRate(sound->rate);
    if (!typed) return std::nullopt;
    if (NewRateAccepted(sound->fileTypeCode, *typed)) return RateChange{*typed};
    AlertSound(kRefused);
  }
}

std::optional<PitchChange> PitchDialog(const std::string& currentFile) {
  std::optional<SoundHeader> sound = ReadSoundHeader(currentFile);
  if (!sound) return std::nullopt;
  // Only the extended mono type gets the wide window, and MAX and the two buttons move right to
  // match it.
  bool wide = sound->fileTypeCode == kTypeVocExtendedMono;
  int32_t most = PitchSliderMost(sound->fileTypeCode);
  int okColumn = wide ? 20 : 9;
  if (wide) {
    OpenWindow(15, 7, 69, 13, 17, kTextAttribute, "Change Pitch", true, kDialogWindow);
  } else {
    OpenWindow(25, 7, 57, 13, 17, kTextAttribute, "Change Pitch", true, kDialogWindow);
  }
  PrintWindowText(kDialogWindow, wide ? 49 : 27, 1, kTextAttribute, "MAX");
  int32_t rate = sound->rate;
  // The readout starts at the file's own rate, before any slider move.
  ShowPitchRate(rate);
  BeginControls(kDialogWindow, 3, 1);
  // The slider runs from 1 to the type's most positions and starts where PitchSliderStart places
  // the current rate.
  AddScrollBar(1, 1, 1, most, PitchSliderStart(rate, most), 240, "MIN", kTextAttribute);
  AddButton(2, okColumn, 4);
  SetButtonCaption(2, "- OK -");
  AddButton(3, okColumn + 9, 4);
  SetButtonCaption(3, "Cancel");
  // Each move recomputes rate from the position and redraws it. OK returns the value left by the
  // last move, so OK without any move returns the file's own rate.
  bool ok = RunSliderDialog([&rate](int position) {
    rate = PitchSliderRate(position);
    ShowPitchRate(rate);
  });
  CloseWindow(kDialogWindow);
  if (!ok) return std::nullopt;
  return PitchChange{.NewRate = rate};
}
