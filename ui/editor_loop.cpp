#include "ui/editor_loop.h"

#include <optional>
#include <string>

#include "card/base_port.h"
#include "card/driver_calls.h"
#include "effects/operations.h"
#include "records/program_state.h"
#include "soundfile/work_files.h"
#include "ui/block_selection.h"
#include "ui/card_info_panel.h"
#include "ui/channel_dialogs.h"
#include "ui/colour_keys.h"
#include "ui/edit_cycle.h"
#include "ui/editor_screen.h"
#include "ui/effect_dialogs.h"
#include "ui/external_player.h"
#include "ui/joining_commands.h"
#include "ui/menus.h"
#include "ui/notices.h"
#include "ui/pack_dialogs.h"
#include "ui/packed_boxes.h"
#include "ui/playback.h"
#include "ui/program_exit.h"
#include "ui/rate_dialogs.h"
#include "ui/save_colours_dialog.h"
#include "ui/save_dialogs.h"
#include "ui/scope.h"
#include "ui/screen_progress.h"
#include "ui/volume_mixer.h"
#include "ui/waveform.h"
#include "ui/window_kit.h"
#include "util/alert_sound.h"
#include "util/driver_loading.h"
#include "util/handle_library.h"
#include "util/pc_access.h"
#include "util/text.h"
#include "util/timing.h"

namespace {

// Keys of the dispatch.
constexpr int kColourKeysAbove = 15000;

// Buttons of the sound bar.
constexpr int kPlayButton = 1;
constexpr int kScopeButton = 2;
constexpr int kEchoButton = 3;
constexpr int kVolumeButton = 4;
constexpr int kNewButton = 5;
constexpr int kReverseButton = 6;
constexpr int kInsertButton = 7;
constexpr int kFadeButton = 8;
constexpr int kPitchButton = 9;
constexpr int kMoreButton = 10;

constexpr int kMenuRowBelow = 16;  // the pointer on the top row opens the menu bar
constexpr int kMenuRowY = 15;
constexpr int kWaveAreaBelow = 259;
constexpr int kTimeRowsBelow = 255;
constexpr int kCrossPointerFrom = 630;
constexpr int kScreenBottom = 349;
constexpr int kLeftButton = 1;
constexpr int kStereo = 2;

EditorState& Editor() { return Program().Editor; }

bool Button(int id) { return Editor().ButtonDone == 1 && Editor().SelectedButton == id; }
bool FirstPage() { return Editor().BarPage == 0; }
bool Stereo() { return Editor().FileTypeCode == kStereo; }

bool Untitled() { return IsUntitledFile(Editor().CurrentFile); }

// An operation that this program does not have yet: the low tone and nothing else.
// The live scope over the waveform. The probes around it reset the DSP and find its ports.
void RunScope() {
  constexpr int kScopeWindow = 6;
  HideWindowCursor(1);
  HideMouse();
  ProbeBasePort();
  const CardSettings& card = Program().Card;
  Scope(card.readDataPort, card.writePort, Editor().RecordStereo != 0, kScopeWindow);
  ProbeBasePort();
  CloseWindow(kScopeWindow);
  ShowMouse();
}

// The editor ends after this event and the file cycle goes to the title screen; Quit ends
// the program here.
void LeaveToTitleScreen() {
  EditorState& e = Editor();
  RebuildButtonBar();
  FocusControl(kVolumeButton);
  e.LeaveEditor = true;
  e.EndEditLoop = true;
  if (e.MenuCode == kMenuQuit) ExitProgram();
}

// New, which also serves Quit, Record and the file window: an untitled sound is offered
// for saving first, and "Return to Edit" stays in the editor.
void NewSound() {
  EditorState& e = Editor();
  if (Untitled()) {
    SaveSoundDialog(e.CurrentFile, SaveMode::WorkFile);
    if (e.SaveResult == SaveOutcome::ReturnToEdit) {
      e.SelectedButton = kPlayButton;
      e.RecordRequested = false;
      e.FileScreenRequested = false;
      RebuildButtonBar();
      return;
    }
  }
  LeaveToTitleScreen();
}

void SaveUntitled() {
  if (!Untitled()) return;
  std::string name = NameSoundDialog();
  SetMouseShape(0);
  if (!name.empty() && !NameUntitled(name)) RenameFailedNotice();
}

void SaveAs() {
  EditorState& e = Editor();
  std::string name = SaveSoundDialog(e.CurrentFile, SaveMode::SaveAs);
  std::string upper = UpperText(name);
  if (upper.size() >= 5 && upper.compare(upper.size() - 5, 5, kImportFile) == 0) {
    LeaveToTitleScreen();
  } else if (!name.empty()) {
    e.CurrentFile = name;
    PrintScreenText(16, 20, 63, upper + std::string(14, ' '));
  }
}

// Runs an operation on the whole sound with what its dialog collected; a cancelled dialog
// collected nothing.
void RunOnSound(OperationId id, const std::optional<OperationParameters>& parameters) {
  if (!parameters) return;
  ScreenProgress progress;
  AdoptOutcome(RunOperation(OperationOf(id), Editor().CurrentFile, std::nullopt, *parameters, progress));
}

void ChangeVolume() { RunOnSound(OperationId::Volume, VolumeDialog()); }

void Fade() { RunOnSound(OperationId::Fade, FadeDialog(Editor().CurrentFile)); }

void Reverse() { RunOnSound(OperationId::Reverse, ReverseDialog()); }

void Fast() { RunOnSound(OperationId::Fast, SpeedDialog(SpeedDirection::Up)); }

void Slow() { RunOnSound(OperationId::Slow, SpeedDialog(SpeedDirection::Down)); }

void Echo() { RunOnSound(OperationId::Echo, EchoSoundDialog(Editor().CurrentFile)); }

// The stereo effects: a mono sound gets the notice instead of the dialog.
bool StereoOrNotice() {
  if (Stereo()) return true;
  StereoRequiredNotice();
  return false;
}

void Pan() {
  if (StereoOrNotice()) RunOnSound(OperationId::Pan, PanDialog());
}

void RemoveVocals() {
  if (StereoOrNotice()) RunOnSound(OperationId::Vocals, VocalsDialog());
}

void MakeMono() {
  if (StereoOrNotice()) RunOnSound(OperationId::Mono, MonoDialog());
}

void Gate() { RunOnSound(OperationId::Gate, NoiseGateDialog()); }

void Octave() { RunOnSound(OperationId::Octave, OctaviaDialog()); }

// The Tools items that run an effect of their own.
void RunToolsItem(int code) {
  switch (code) {
    case kMenuVocals: RemoveVocals(); break;
    case kMenuPanning: Pan(); break;
    case kMenuMakeMono: MakeMono(); break;
    case kMenuNoiseGate: Gate(); break;
    case kMenuOctavia: Octave(); break;
    case kMenuSilence: InsertSilenceCommand(); break;
    default: break;
  }
}

// Packs an unpacked sound, unpacks a packed one. The dialog asks first; a sound that cannot
// be done (a pack byte of no known packing) gets its notice instead of the work.
void PackOrUnpack() {
  EditorState& e = Editor();
  bool unpack = e.PackFactor >= 2.0f;
  std::optional<OperationParameters> parameters;
  if (unpack) {
    parameters = UnpackDialog();
  } else if (std::optional<PackMethod> method = PackDialog()) {
    parameters = *method;
  }
  if (!parameters) return;
  OperationId id = unpack ? OperationId::Unpack : OperationId::Pack;
  if (std::string refusal = OperationOf(id).refusal(e.CurrentFile, *parameters); !refusal.empty()) {
    TimedNotice(refusal);
    return;
  }
  RunOnSound(id, parameters);
}

void ChangeRate() { RunOnSound(OperationId::Rate, SampleRateDialog(Editor().CurrentFile)); }

// The new rate plays the same samples: a header changed in place only needs the durations
// and the view of the new rate; a new work file is adopted like any other.
void ChangePitchOfSound() {
  EditorState& e = Editor();
  std::optional<PitchChange> pitch = PitchDialog(e.CurrentFile);
  if (!pitch) return;
  ScreenProgress progress;
  EditOutcome outcome = RunOperation(OperationOf(OperationId::Pitch), e.CurrentFile, std::nullopt, *pitch, progress);
  if (outcome != EditOutcome::HeaderChanged) {
    AdoptOutcome(outcome);
    return;
  }
  e.EditDone = outcome;
  e.SampleRate = pitch->NewRate;
  ComputeTimeFacts();
  PrintRateAndTime();
  ClearWaveArea();
  RepaintWaveform(e.FileTypeCode);
  RedrawSecondTicks();
  // Row 19's texts lie across the foot of the waveform.
  PrintNameRow();
}

void ChooseButton(int id, int16_t page) {
  EditorState& e = Editor();
  e.SelectedButton = id;
  e.ButtonDone = 1;
  RebuildButtonBar();
  e.BarPage = page;
}

void ActOnMenuCode() {
  EditorState& e = Editor();
  int code = e.MenuCode;
  if (code >= kMenuOctavia && code <= kMenuVocals) {
    if (code == kMenuVolumeMixer) {
      VolumeMixer(Program().Card.writePort, Program().Card.dspVersion);
      e.MenuCode = 0;
    } else {
      RunToolsItem(code);
    }
    RebuildButtonBar();
    if (code != kMenuVolumeMixer) {
      e.SelectedButton = code - 100;
      e.ButtonDone = 1;
      e.BarPage = 1;
    }
    return;
  }
  if (code >= 1 && code <= 99) {
    ChooseButton(code, 0);
    return;
  }
  if (code >= 101 && code <= 999) {
    ChooseButton(code - 100, 1);
    return;
  }
  switch (code) {
    case kMenuRecord:
    case kMenuFileWindow:
      (code == kMenuRecord ? e.RecordRequested : e.FileScreenRequested) = true;
      e.SelectedButton = kNewButton;
      e.ButtonDone = 1;
      e.BarPage = 0;
      break;
    case kMenuQuit:
      e.SelectedButton = kNewButton;
      e.ButtonDone = 1;
      break;
    case kMenuSave:
      SaveUntitled();
      RebuildButtonBar();
      e.ButtonDone = 0;
      break;
    case kMenuSaveAs:
      SaveAs();
      RebuildButtonBar();
      e.ButtonDone = 0;
      break;
    case kMenuSaveColours:
      SaveColoursDialog();
      RebuildButtonBar();
      e.ButtonDone = 0;
      break;
    case kMenuAbout: {
      const CardSettings& card = Program().Card;
      CardInfoPanel(Program().TitleLine, Program().VersionLine, card.basePort, card.dmaChannel, card.interrupt,
                    card.CardPresent);
      RebuildButtonBar();
      e.ButtonDone = 0;
      break;
    }
    case kMenuUndo:
      e.EndEditLoop = true;
      e.ReloadRequested = true;
      if (FileExists(kUntitledFile) != 1) e.CurrentFile = e.OriginalFile;
      break;
    default:
      break;
  }
}

// Packed sound: the commands that cannot read it are refused. True when the event ends here.
bool RefusedForPackedSound() {
  EditorState& e = Editor();
  if (e.PackFactor <= 1.0f) return false;
  int refusedWith = 0;
  if (e.KeyCode >= kKeyAltE && e.KeyCode <= kKeyAltM && e.KeyCode != kKeyAltN && e.KeyCode != kKeyAltU) {
    refusedWith = kPlayButton;
  } else if (Button(kMoreButton) || Button(kPlayButton) || Button(kNewButton) || e.ButtonDone != 1) {
    return false;
  } else if (!FirstPage()) {
    if (Button(kFadeButton)) return false;
    refusedWith = kFadeButton;
  } else {
    if (Button(kScopeButton)) return false;
    refusedWith = kMoreButton;
  }
  PackedNotSupportedBox();
  RebuildButtonBar();
  e.SelectedButton = refusedWith;
  return true;
}

void Dispatch() {
  EditorState& e = Editor();
  if (RefusedForPackedSound()) return;
  int key = e.KeyCode;

  if (Button(kMoreButton)) {
    e.BarPage = int16_t(1 - e.BarPage);
    e.SelectedButton = kMoreButton;
    RebuildButtonBar();
  }
  if (Button(kScopeButton) || (key == kKeyAltF && !FirstPage())) {
    // Scope on page 1, Fast on page 2.
    if (FirstPage()) {
      if (Program().Card.CardPresent) RunScope();
      ResetStatusArea();
      e.ButtonDone = 0;
    } else {
      Fast();
      e.SelectedButton = kPlayButton;
      RebuildButtonBar();
    }
  }
  if (Button(kEchoButton) || (key == kKeyAltE && FirstPage()) || (key == kKeyAltS && !FirstPage())) {
    if (FirstPage()) {
      Echo();
    } else {
      Slow();
    }
    e.SelectedButton = kPlayButton;
    RebuildButtonBar();
  }
  if (Button(kNewButton) || key == kKeyAltN || key == kKeyEsc) NewSound();
  if (Button(kVolumeButton) || (key == kKeyAltV && FirstPage()) || (key == kKeyAltR && !FirstPage())) {
    if (FirstPage()) {
      ChangeVolume();
    } else {
      ChangeRate();
    }
    e.SelectedButton = kPlayButton;
    RebuildButtonBar();
  }
  if (Button(kPitchButton)) {
    if (!FirstPage() && Stereo()) {
      Pan();
    } else {
      ChangePitchOfSound();
    }
    e.SelectedButton = kPlayButton;
    RebuildButtonBar();
  }
  if (Button(kReverseButton) || (key == kKeyAltR && FirstPage())) {
    if (FirstPage()) {
      Reverse();
    } else {
      InsertSilenceCommand();
    }
    RebuildButtonBar();
  }
  if (Button(kInsertButton) || (key == kKeyAltI && FirstPage()) || (key == kKeyAltM && !FirstPage())) {
    InsertOrMixIn(!FirstPage());
    e.ButtonDone = 0;
    RebuildButtonBar();
  }
  if (Button(kFadeButton) || (key == kKeyAltF && FirstPage()) || (key == kKeyAltV && !FirstPage() && Stereo())) {
    if (FirstPage()) {
      Fade();
    } else if (Stereo()) {
      RemoveVocals();
    } else if (e.FileTypeCode == 0) {
      PackOrUnpack();
    } else {
      RateTooHighBox();
    }
    e.ButtonDone = 0;
    e.SelectedButton = kPlayButton;
    RebuildButtonBar();
  }
  e.ButtonDone = 0;
}

void Play() {
  EditorState& e = Editor();
  if (!e.ExternalPlayersOff) {
    e.ExternalPlayerRan = RunExternalPlayer(e.CurrentFile, PlayerPurpose::PlayFromEditor, e.SampleRate, e.FileTypeCode);
  }
  if (CardAnswered() && !e.ExternalPlayerRan && DriverStart(kDriverStartValue) == 0) {
    PlaySoundFile(e.CurrentFile, e.PlayingTime, 1, Stereo(), e.LoopPlay);
    ShowTimeReadout(0.0f);
    DriverSpeaker(0);
    DriverEnd();
  }
  e.ButtonDone = 0;
  RebuildButtonBar();
}

// The pointer's shape and the time under it, when it has moved.
void TrackPointer() {
  EditorState& e = Editor();
  int sum = e.MouseX + e.MouseY;
  if (sum == e.PreviousPointerSum) return;
  SetMouseShape(e.MouseX < kCrossPointerFrom ? 0 : 1);
  if (e.MouseY < kTimeRowsBelow) {
    ShowPointerTime(e.MouseX);
  } else {
    // The column shown last stays as it was, so that the next event does not print that
    // column's time over the zero again.
    int shown = e.ShownPointerColumn;
    ClearTimeReadout();
    e.ShownPointerColumn = shown;
  }
  e.PreviousPointerSum = sum;
}

}  // namespace

int ControlKeyCode(int keyCode) {
  switch (keyCode) {
    case CtrlKey('A'): return kMenuSaveAs;
    case CtrlKey('B'): return kMenuAbout;
    case CtrlKey('P'): return kMenuOuterPlayers;
    case CtrlKey('Q'): return kMenuQuit;
    case CtrlKey('R'): return kMenuRecord;
    case CtrlKey('S'): return kMenuSave;
    case CtrlKey('T'): return kMenuFileWindow;
    default: return 0;
  }
}

void EditorEvent() {
  ProgramState& p = Program();
  EditorState& e = p.Editor;
  HideWindowCursor(1);
  e.ButtonDone = 0;
  e.MenuCode = 0;
  RunControls(e.SelectedButton, e.ButtonDone, e.KeyCode);
  ReadEventMouse();

  e.MenuCode = ControlKeyCode(e.KeyCode);
  if (TakeCloseBoxRequest()) {
    // The window's close box asks as Quit does, for packed sound too.
    e.MenuCode = kMenuQuit;
    e.SelectedButton = kNewButton;
    e.ButtonDone = 1;
  }
  if (e.MenuCode == kMenuOuterPlayers) {
    e.ExternalPlayersOff = !e.ExternalPlayersOff;
    if (e.ExternalPlayersOff) e.ExternalPlayerRan = false;
    e.MenuCode = 0;
  }
  if (e.MenuCode != 0) e.MouseY = kMenuRowY;
  if (e.PackFactor < 2.0f && (e.MouseY < kMenuRowBelow || ShiftPressed())) {
    if (e.MenuCode == 0) {
      SaveControls();
      e.MenuCode = MainMenuBar();
      RestoreControls();
      // The bar returns once every button is up again, and its clicks were its own.
      e.MouseButtons = 0;
      ForgetMousePresses();
    }
    ActOnMenuCode();
  }

  HandlePositionMarker();
  if (e.MouseY < kWaveAreaBelow && e.MouseButtons == kLeftButton) {
    e.ZoomLevel = 0;
    SelectBlock();
    e.ButtonDone = 0;
    if (e.ReloadRequested) e.EndEditLoop = true;
  }
  TrackPointer();

  if (Button(kPlayButton) || e.KeyCode == kKeyAltP) {
    Play();
  } else {
    Dispatch();
  }
}

void RunEditorLoop() {
  ProgramState& p = Program();
  EditorState& e = p.Editor;
  if (e.ExternalPlayersOff) e.ExternalPlayerRan = false;
  ResetStatusArea();
  e.LeaveEditor = false;
  // The drawing kept the pointer on the panel; the menu row and the waveform are its
  // places in the loop.
  SetMouseRangeY(0, kScreenBottom);
  ShowMouse();
  ForgetMousePresses();
  SetWindowColour(1, 0);
  for (;;) {
    if (e.EndEditLoop) break;
    EditorEvent();
    if (e.KeyCode > kColourKeysAbove) p.ColourCounter = ColourKeys(p.ColourCounter, p.PaletteSize, e.KeyCode);
    if (e.EndEditLoop || e.LeaveEditor) break;
  }
}
