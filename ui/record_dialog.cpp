/*
 * Runs the recording dialog and decides how its settings reach the card driver. RecordDialog draws
 * the window, builds a control set on window 1 with the option buttons and the CD panel only where
 * the card allows them, then loops on RunControls. Each control applies its change at once, either
 * to the driver or to the editor's shared values. The Record button leads to Record, which hands
 * the name and rate to an outside recorder when RunExternalPlayer takes them; otherwise it creates
 * the file and calls RecordSound. CurrentFile ends as the name to edit, or empty.
 */
#include "ui/record_dialog.h"

#include <algorithm>
#include <string>

#include "card/cd_calls.h"
#include "card/driver_calls.h"
#include "pc/dos.h"
#include "pc/machine.h"
#include "records/program_state.h"
#include "ui/cd_panel.h"
#include "ui/external_player.h"
#include "ui/field_number.h"
#include "ui/notices.h"
#include "ui/record_sound.h"
#include "ui/scope.h"
#include "ui/window_kit.h"
#include "util/defaults.h"
#include "util/handle_library.h"
#include "util/text.h"

namespace {

constexpr int kDialogWindow = 5;
constexpr int kScopeWindow = 6;
constexpr int kDriverStartValue = 16;
constexpr int32_t kLowestRate = 4000;
constexpr int32_t kHighestRate = 44100;
constexpr int32_t kDefaultRate = 12000;
constexpr int32_t kStereoLimit = 23000;
constexpr int32_t kStereoBytesPerSecond = 44000;
constexpr int kNameWidth = 30;

// The controls, placed on the screen's cells (the set belongs to window 1, beneath the
// dialog's window).
enum ControlId {
  kNameField = 1, kRateList, kRecord, kScope, kCancel, kEditRecording, kRateField,
  kCdInput, kMicInput, kLineInput, kMono, kStereo, kLowFilter, kHighFilter, kNoFilter,
};
// These are the control counts for BeginControls: seven without the option buttons, fifteen with
// them, and up to the CD panel's last id when the panel is shown.
constexpr int kPlainControls = 7;
constexpr int kOptionControls = 15;
constexpr int kOptionAndCdControls = kCdPanelLastControl;
enum OptionGroup { kSourceGroup = 1, kChannelsGroup, kFilterGroup };

// The driver's recording source values.
constexpr int16_t kDriverMicrophone = 0;
constexpr int16_t kDriverCd = 1;
constexpr int16_t kDriverLine = 3;

enum class Source { Cd, Microphone, Line };
enum class Filter { Low, High, None };

struct Options {
  Source source = Source::Microphone;
  bool stereo = false;
  Filter filter = Filter::None;
};

// A Pro-kind card, or a Pro AudioSpectrum, takes the recording settings.
bool HasRecordingOptions() {
  const CardSettings& card = Program().Card;
  // Either a stereoCapable of -1 or a nonzero proAudioSpectrum brings the source, channel and
  // filter buttons.
  return card.stereoCapable == -1 || card.proAudioSpectrum != 0;
}

// The CD panel's buttons come with a Sound Blaster of the Pro kind only.
bool HasCdPanel() { return Program().Card.stereoCapable == -1; }

// The source goes to the driver, and to the outside recorder's template as 0 CD,
// 1 microphone, 2 line.
void ApplySource(Source source) {
  // The driver numbers the sources 0 mic, 1 CD, 3 line, while the template uses 0 CD, 1 mic, 2
  // line, so both are set from the one choice.
  DriverRecordSource(source == Source::Cd ? kDriverCd : source == Source::Line ? kDriverLine : kDriverMicrophone);
  Program().Editor.RecordingSource = source == Source::Cd ? 0 : source == Source::Line ? 2 : 1;
}

// Buttons 6 and 7 step the track number, within the disc's tracks, before the panel acts.
void PressCdButton(int id) {
  ProgramState& p = Program();
  // The track stays between 1 and CdLastTrack, so at track 1 the down button keeps 1. The panel
  // then receives the id counted from 1 at kCdPanelFirstControl.
  if (p.CdPresent && id == kCdPanelLastControl - 1) p.CdTrack = int16_t(std::max(1, p.CdTrack - 1));
  if (p.CdPresent && id == kCdPanelLastControl) p.CdTrack = int16_t(std::min<int>(CdLastTrack(), p.CdTrack + 1));
  CdPanel(p.CdPresent, kCdPanelAct, id - (kCdPanelFirstControl - 1), p.CdTrack);
}

void ApplyChannels(bool stereo) { DriverRecordChannels(stereo ? 1 : 0); }

void ApplyFilter(Filter filter) {
  // No filter is set by the bypass alone; a filter turns the bypass off and chooses low (0) or
  // high (1).
  if (filter == Filter::None) {
    DriverFilterBypass(1);
    return;
  }
  DriverFilterBypass(0);
  DriverFilterChoice(filter == Filter::High ? 1 : 0);
}

// The driver starts each dialog at microphone, mono, no filter; the defaults come on top
// once a run.
Options StartingOptions() {
  Options options;
  ApplySource(options.source);
  ApplyChannels(options.stereo);
  ApplyFilter(options.filter);
  ProgramState& p = Program();
  // RecordingDefaultsApplied limits the defaults to the first dialog of a run, so later dialogs
  // start at the driver's own starting settings.
  if (p.RecordingDefaultsApplied) return options;
  p.RecordingDefaultsApplied = true;
  const auto& defaults = p.DefaultsTable;
  // DefaultsTable[1] of 1, 2 or 3 picks CD, microphone or line. A nonzero [2] means stereo only
  // when it is 1, so 2 means mono. An [3] of 1 or 2 picks the low or high filter, and any other
  // value leaves none.
  if (defaults[1] >= 1 && defaults[1] <= 3) {
    options.source = defaults[1] == 1 ? Source::Cd : defaults[1] == 2 ? Source::Microphone : Source::Line;
    ApplySource(options.source);
  }
  if (defaults[2] != 0) {
    options.stereo = defaults[2] == 1;
    ApplyChannels(options.stereo);
  }
  if (defaults[3] == 1 || defaults[3] == 2) {
    options.filter = defaults[3] == 1 ? Filter::Low : Filter::High;
    ApplyFilter(options.filter);
  }
  return options;
}

void AddOptionControls(const Options& o) {
  AddOptionButton(kCdInput, 39, 20, kSourceGroup, "CD Input", o.source == Source::Cd);
  AddOptionButton(kMicInput, 39, 21, kSourceGroup, "Mic Input", o.source == Source::Microphone);
  AddOptionButton(kLineInput, 39, 22, kSourceGroup, "Line Input", o.source == Source::Line);
  AddOptionButton(kMono, 52, 20, kChannelsGroup, "Mono", !o.stereo);
  AddOptionButton(kStereo, 52, 21, kChannelsGroup, "Stereo", o.stereo);
  AddOptionButton(kLowFilter, 62, 20, kFilterGroup, "LO Filter", o.filter == Filter::Low);
  AddOptionButton(kHighFilter, 62, 21, kFilterGroup, "HI Filter", o.filter == Filter::High);
  AddOptionButton(kNoFilter, 62, 22, kFilterGroup, "NO Filter", o.filter == Filter::None);
}

void DrawDialog(bool options) {
  OpenWindowPlain(18, 2, 65, 18, 12, 31, "Record a Sound File", true, kDialogWindow);
  HideWindowCursor(kDialogWindow);
  PrintWindowText(kDialogWindow, 13, 11, 0, "File Size   : 0");
  PrintWindowText(kDialogWindow, 13, 12, 0, "Time Elapsed: 0");
  if (Program().Card.stereoCapable != 0) {
    // The second heading stands 32 columns on, past the first without blanking it.
    PrintWindowText(kDialogWindow, 3, 3, 0, "File Name");
    PrintWindowText(kDialogWindow, 35, 3, 0, "Sample Rate");
  } else {
    PrintWindowText(kDialogWindow, 3, 3, 0, "File Name                       Sample Rate");
  }
  if (options) {
    pc::FillBox(pc::Machine().video, 290, 292, 633, 344, 3);
    Frame3D(300, 274, 591, 328, 0);
  }
}

void ShowRate(int32_t rate) {
  // A rate of zero or more gets a blank in the sign's place, and the trailing blanks clear a
  // longer earlier value: 8000 after 44100 prints " 8000  ".
  PrintWindowText(kDialogWindow, 13, 10, 0, "Sample Rate :" + std::string(rate >= 0 ? " " : "") + std::to_string(rate) + "  ");
}

void RunScope(bool stereo) {
  const CardSettings& card = Program().Card;
  // The controls are saved around the scope window, and Record gets the focus afterwards.
  SaveControls();
  Scope(card.readDataPort, card.writePort, stereo, kScopeWindow);
  CloseWindow(kScopeWindow);
  RestoreControls();
  FocusControl(kRecord);
}

// The recording itself, once "Record" was pressed with a name and a rate: by the outside
// recorder when one is configured, else by the card.
void Record(std::string name, int32_t rate, bool stereo) {
  EditorState& e = Program().Editor;
  // A name without a dot gets ".VOC", so "TAKE1" records to "TAKE1.VOC".
  if (name.find('.') == std::string::npos) name += ".VOC";
  e.FileTypeCode = 0;
  if (RunExternalPlayer(name, PlayerPurpose::Record, rate, 0)) {
    // After the outside recorder, the sound is kept for editing only when Edit Recording is on and
    // the file exists.
    e.CurrentFile = e.EditRecording && FileExists(name) == 1 ? name : "";
    return;
  }
  // The speaker is turned off only when DriverStart answers 0.
  if (DriverStart(kDriverStartValue) == 0) DriverSpeaker(0);
  // Only this one file is replaced: the name is never taken as a pattern.
  pc::DosDelete(name);
  CreateFile(name);
  int16_t handle = OpenFile(name);
  // A CD recording needs a card with recording options and the template's source 0, which
  // ApplySource sets for CD.
  bool fromCd = HasRecordingOptions() && e.RecordingSource == 0;
  bool recorded = RecordSound(name, RecordingBytesPerSecond(rate, stereo), handle, fromCd);
  // Nothing recorded leaves nothing to edit.
  e.CurrentFile = recorded && e.EditRecording ? name : "";
}

}  // namespace

int32_t TypedRecordingRate(double typed) {
  // Values outside the range are clamped: 3000 becomes 4000 and 50000 becomes 44100. Values inside
  // lose their fraction, so 11025.7 becomes 11025.
  return typed < kLowestRate ? kLowestRate : typed > kHighestRate ? kHighestRate : int32_t(typed);
}

// Characters past the third are ignored, and "000" is appended before FieldNumber reads the text.
int32_t ListedRecordingRate(const std::string& label) { return int32_t(FieldNumber(label.substr(0, 3) + "000")); }

int RecordingRateCount() {
  const ProgramState& p = Program();
  // The list box shows only this many of RecordingRateLabels: 19, or 41 for stereoCapable -1 or
  // NoCardInit, else 12 for DSP version 2 and 10 for any other.
  if (p.Card.stereoCapable == 1) return 19;
  if (p.Card.stereoCapable == -1) return 41;
  if (p.NoCardInit) return 41;
  return p.Card.dspVersion == 2 ? 12 : 10;
}

int32_t RecordingBytesPerSecond(int32_t rate, bool stereo) {
  if (!stereo) return rate;
  // For example, 11025 in stereo gives 22050 bytes per second, and any rate from 23000 up gives
  // 44000.
  return rate < kStereoLimit ? rate * 2 : kStereoBytesPerSecond;
}

void RecordDialog() {
  ProgramState& p = Program();
  EditorState& e = p.Editor;
  ReadDefaults(p.DefaultsTable);
  bool options = HasRecordingOptions();
  DrawDialog(options);
  // DefaultsTable[4] holds thousands, so 22 gives 22000; a 0 falls back to 12000.
  e.SampleRate = p.DefaultsTable[4] != 0 ? p.DefaultsTable[4] * 1000 : kDefaultRate;
  std::string name = e.CurrentFile;
  // The name is padded or cut to 30 characters for the input field, and TrimText removes the
  // padding before recording.
  name.resize(kNameWidth, ' ');
  std::string rateText = std::to_string(e.SampleRate);
  bool checked = e.EditRecording;
  bool cdPanel = HasCdPanel();
  // CdPresent is -1 when CdInit answers 0, and every CdPanel call receives it.
  if (cdPanel) p.CdPresent = CdInit() == 0 ? -1 : 0;
  BeginControls(1, cdPanel ? kOptionAndCdControls : options ? kOptionControls : kPlainControls, kNameField);
  AddInputField(kNameField, 20, 6, "", 31, 0, "", name);
  AddListBox(kRateList, 52, 6, 8, 10, p.RecordingRateLabels, RecordingRateCount());
  AddButton(kRecord, 20, 10);
  SetButtonCaption(kRecord, "Record");
  AddButton(kScope, 20, 12);
  SetButtonCaption(kScope, "Scope");
  AddButton(kCancel, 20, 14);
  SetButtonCaption(kCancel, "Cancel");
  AddCheckBox(kEditRecording, 30, 15, "Edit Recording", checked);
  AddInputField(kRateField, 30, 11, "Sample Rate :", 31, 0, "0123456789", rateText);
  // StartingOptions both sets the driver and gives the buttons their first states, and
  // RecordStereo follows its channel choice.
  if (options) {
    Options chosen = StartingOptions();
    e.RecordStereo = chosen.stereo ? -1 : 0;
    AddOptionControls(chosen);
  }
  if (cdPanel) {
    // The box first: the buttons stand on it.
    CdPanel(p.CdPresent, kCdPanelShow, 0, p.CdTrack);
    CdPanel(p.CdPresent, kCdPanelCreate, 0, p.CdTrack);
  }
  for (;;) {
    int id = 0, done = 0, key = 0;
    RunControls(id, done, key);
    // Esc from any control, or Cancel, clears CurrentFile so that nothing is edited afterwards.
    if (key == kKeyEsc || (done && id == kCancel)) {
      e.CurrentFile.clear();
      break;
    }
    if (!done) continue;
    if (id == kRecord) {
      std::string typed = TrimText(name);
      // Record is ignored, and the dialog keeps running, until the name is nonblank and not a lone
      // NUL and a rate is set.
      if (typed.empty() || typed == std::string(1, '\0') || e.SampleRate == 0) continue;
      Record(typed, e.SampleRate, e.RecordStereo != 0);
      break;
    }
    // The key carries the chosen entry counted from 1, so entry 1 reads RecordingRateLabels[0].
    if (id == kRateList && key > 0) {
      e.SampleRate = ListedRecordingRate(p.RecordingRateLabels[size_t(key - 1)]);
      ShowRate(e.SampleRate);
      FocusControl(kRecord);
    } else if (id == kRateField) {
      // The typed rate is clamped to 4000–44100 at each completion of the field.
      e.SampleRate = TypedRecordingRate(FieldNumber(rateText));
    } else if (id == kEditRecording) {
      e.EditRecording = !e.EditRecording;
    } else if (id == kScope) {
      RunScope(e.RecordStereo != 0);
    } else if (id >= kCdInput && id <= kLineInput) {
      ApplySource(id == kCdInput ? Source::Cd : id == kLineInput ? Source::Line : Source::Microphone);
    } else if (id == kMono || id == kStereo) {
      e.RecordStereo = id == kStereo ? -1 : 0;
      ApplyChannels(id == kStereo);
    } else if (id >= kLowFilter && id <= kNoFilter) {
      ApplyFilter(id == kLowFilter ? Filter::Low : id == kHighFilter ? Filter::High : Filter::None);
    } else if (id >= kCdPanelFirstControl && id <= kCdPanelLastControl) {
      PressCdButton(id);
    }
  }
  CloseWindow(kDialogWindow);
}

std::string RecordNewSound() {
  // CurrentFile is cleared first so that the name field starts blank.
  Program().Editor.CurrentFile.clear();
  RecordDialog();
  return TrimText(Program().Editor.CurrentFile);
}
