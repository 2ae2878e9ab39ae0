#include "ui/file_screen.h"

#include <algorithm>

#include "card/blaster.h"
#include "card/driver_calls.h"
#include "pc/timer.h"
#include "records/program_state.h"
#include "soundfile/voc.h"
#include "ui/colour_keys.h"
#include "ui/editor_screen.h"
#include "ui/external_player.h"
#include "ui/file_lists.h"
#include "ui/file_screen_buttons.h"
#include "ui/file_utilities.h"
#include "ui/not_playable_notice.h"
#include "ui/playback.h"
#include "ui/player_config_dialog.h"
#include "ui/record_dialog.h"
#include "ui/volume_mixer.h"
#include "ui/waveform.h"
#include "ui/window_kit.h"
#include "util/alert_sound.h"
#include "util/defaults.h"
#include "util/directory_library.h"
#include "util/driver_loading.h"
#include "util/handle_library.h"
#include "util/text.h"

namespace {

constexpr int kWindow = 5;
constexpr int kWindowAttribute = 31;
constexpr int kPathRow = 3;
constexpr int kPathWidth = 64;
constexpr int kEndOfTyping = 12;
constexpr int kColourKeysAbove = 15000;
constexpr double kDoubleClickSeconds = 1.0;
constexpr int kNoticeWindow = 4;
constexpr size_t kPlayHeaderBytes = 1048;
constexpr int32_t kPlayLeadBytes = 40;

enum ControlId { kNameField = 1, kFileList, kDirectoryList, kPlay, kRecord, kUtility, kConfig, kAccept, kQuit, kFirstSlider };
constexpr int kControlCount = 9;
constexpr int kControlCountWithSliders = 13;
constexpr int kLastSlider = kFirstSlider + 3;

// A Pro, a 16 or a Pro AudioSpectrum has a mixer the file window sets with its sliders.
bool MixerSliders(FileWindowMode mode) {
  const CardSettings& card = Program().Card;
  return mode == FileWindowMode::Select && (card.stereoCapable != 0 || card.proAudioSpectrum != 0);
}

// Seconds since midnight on the BIOS clock.
double ClockSeconds() { return double(pc::TickCount()) / pc::kTicksPerSecond; }

std::string FieldName() { return UpperText(TrimText(Program().NameField)); }

void ShowName(const std::string& name) {
  Program().ChosenName = name;
  SetNameField(name);
  RefreshControl(kNameField);
}

void ForgetClick() { Program().LastClickedEntry = 0; }

// The lists are (re)made from the program's tables so that a new count is taken over.
void AddFileLists() {
  ProgramState& p = Program();
  AddColumnList(kFileList, 4, 6, 13, 7, 4, p.FileNameList, p.FileNameCount, 31, 31);
  AddListBox(kDirectoryList, 59, 6, 12, 7, p.DirectoryList, p.DirectoryCount, 31, 31);
}

void RefreshLists() {
  AddFileLists();
  RefreshControl(kFileList);
  RefreshControl(kDirectoryList);
  Program().PathLineValid = false;
}

void DrawPathLine() {
  ProgramState& p = Program();
  PrintWindowText(kWindow, 2, kPathRow, kWindowAttribute, std::string(kPathWidth, ' '));
  int freeColumn = DiskFreeLine(p.CurrentDrive);
  // A deep path keeps its end, where the user is, and leaves the free space readable.
  size_t room = size_t(std::max(freeColumn - 3, 4));
  std::string place = p.CurrentDrive + p.CurrentDirectory;
  if (place.size() > room) place = "..." + place.substr(place.size() - (room - 3));
  PrintWindowText(kWindow, 2, kPathRow, kWindowAttribute, place);
  p.PathLineValid = true;
}

// Makes the listed place the current drive and directory and the name a full one.
std::string FullName(const std::string& name) {
  ProgramState& p = Program();
  int16_t error = 0;
  if (!p.CurrentDrive.empty()) SetDrive(int16_t((p.CurrentDrive[0] & ~0x20) - 'A' + 1), error);
  std::string directory = p.CurrentDirectory;
  if (directory.size() > 1) directory.pop_back();
  ChangeDirectory(p.CurrentDrive + directory, error);
  p.ShortName = name;
  return p.CurrentDrive + p.CurrentDirectory + name;
}

void OpenFileWindow(FileWindowMode mode) {
  ProgramState& p = Program();
  // No control of an earlier set answers while the window is being built.
  BeginControls(1, 0, 0);
  SetWindowColour(1, 0);
  ReadDefaults(p.DefaultsTable);
  // For Insert and Mix In the editor's work folder and its undo copy stay as they are.
  if (mode == FileWindowMode::Select && EnterWorkFolder(false)) {
    int16_t error = 0;
    DeleteFiles("$$edit.voc", error);
    DeleteFiles("$$UNDO", error);
  }

  HideWindowCursor(1);
  SetNameField("*.VOC");
  p.NameMask = "*.VOC";
  p.CurrentDirectory.clear();
  ForgetClick();
  SelectFont(3);

  OpenWindowPlain(4, 2, 75, 18, 12, kWindowAttribute, "", false, kWindow);
  SetWindowTitle(kWindow, 0, 79, SelectCaption(mode) + " Sound File");
  HideWindowCursor(kWindow);
  SetWindowColour(kWindow, kWindowAttribute);
  UseWindow(kWindow);
  p.PathLineValid = false;

  ParseNameField();
  std::string place = p.CurrentDrive + p.CurrentDirectory;
  if (FileExists(place.substr(0, place.size() - 1)) != 2) ReadFolderPath(p.CurrentDrive);
  FillFileLists();
  PrintWindowText(kWindow, 2, 1, kWindowAttribute, "File Name:");

  bool sliders = MixerSliders(mode);
  BeginControls(1, sliders ? kControlCountWithSliders : kControlCount, kNameField);
  SetNameField(TrimText(p.NameField));
  AddInputField(kNameField, 18, 3, "", 31, kFieldEndsWithKey12 | kFieldFirstKeyClears, "", p.NameField, 31);
  AddFileLists();
  FileScreenButtons(mode != FileWindowMode::Select);
  if (sliders) VolumeSliders(p.Card.writePort, 0, kFirstSlider, kSlidersCreate);
  SetMouseShape(0);

  if (p.FirstPass) {
    AlertSound(2);
    p.FirstPass = 0;
  }
}

// Plays the file named in the field through the card with the "PLAYBACK" panel; a file the
// card cannot play from here gets the notice, and no file or no card the low tone.
void PlayChosenFile() {
  ProgramState& p = Program();
  FocusControl(kPlay);
  std::string shortName = FieldName();
  std::string name = p.CurrentDrive + p.CurrentDirectory + shortName;
  bool exists = FileExists(name) == 1;
  std::vector<uint8_t> header(kPlayHeaderBytes, 0);
  int32_t length = 0;
  if (exists) {
    if (int16_t handle = OpenForReading(name)) {
      ReadBytes(handle, header);
      length = HandleLength(handle);
      CloseFile(handle);
    }
  }
  int32_t type = QueryHeader(header, kAskFileType);
  // Only a file that is there is worth an outside player's run; a missing one gets the tone.
  if (exists && RunExternalPlayer(name, PlayerPurpose::PlayWithPanel, QueryHeader(header, kAskSampleRate), type)) return;
  if (!exists || !p.Card.CardPresent) {
    AlertSound(3);
    return;
  }
  if (type != kTypeVocPlain && type != kTypeVocExtendedMono && type != kTypeVocExtendedStereo) {
    NotPlayableNotice(shortName, kNoticeWindow);
    return;
  }
  bool stereo = type == kTypeVocExtendedStereo;
  float playingTime = float(length - kPlayLeadBytes) / float(QueryHeader(header, kAskSampleRate));
  if (stereo) playingTime /= 2.0f;
  playingTime *= PackFactorOf(QueryHeader(header, kAskPacking));
  if (CardAnswered() && DriverStart(kDriverStartValue) == 0) {
    // The panel's sliders are a control set of their own over the window's.
    bool sliders = p.Card.stereoCapable != 0;
    if (sliders) {
      SaveControls();
    } else {
      ResetDsp();
      DriverSpeaker(0);
    }
    PlaySoundFile(name, playingTime, kPanelPlay, stereo, false);
    DriverEnd();
    if (sliders) RestoreControls();
  }
  SetNameField(TrimText(p.NameField));
  RefreshControl(kNameField);
  FocusControl(kAccept);
}

// The utilities over the window's controls; after a change the lists are read again and
// the name, which may be gone, is cleared.
void RunFileUtilities() {
  ProgramState& p = Program();
  SaveControls();
  if (FileUtilities(p.CurrentDrive, p.CurrentDirectory, FieldName()) != -1) {
    RestoreControls();
    return;
  }
  p.ChosenName.clear();
  ForgetClick();
  RestoreControls();
  FillFileLists();
  SetNameField("");
  RefreshControl(kNameField);
  RefreshLists();
}

enum class Outcome { Stay, Return, StartAgain };

Outcome ChooseFromFileList(int value, FileWindowMode mode, std::string& result) {
  ProgramState& p = Program();
  int entry = value - 1;
  if (entry < 0 || entry >= p.FileNameCount) return Outcome::Stay;
  const std::string& text = p.FileNameList[size_t(entry)];
  if (text.compare(0, 9, kNoFilesEntry) == 0) return Outcome::Stay;
  std::string name = text;
  while (!name.empty() && name.back() == ' ') name.pop_back();
  if (value != p.LastClickedEntry) {
    p.LastClickedEntry = value;
    p.ClickDeadline = ClockSeconds() + kDoubleClickSeconds;
    ShowName(name);
    return Outcome::Stay;
  }
  result = FullName(name);
  if (!PrepareChosenFile(result, mode)) return Outcome::StartAgain;
  CloseWindow(kWindow);
  return Outcome::Return;
}

void ChooseFromDirectoryList(int value) {
  ProgramState& p = Program();
  ForgetClick();
  if (FieldName() != p.NameMask) ShowName(p.NameMask);
  int entry = value - 1;
  if (entry < 0 || entry >= p.DirectoryCount) return;
  const std::string text = p.DirectoryList[size_t(entry)];
  if (text.find('[') != std::string::npos && text.size() > 2) {
    p.CurrentDrive = std::string(1, text[2]) + ":";
    ReadFolderPath(p.CurrentDrive);
  } else if (text == "..") {
    std::string& directory = p.CurrentDirectory;
    size_t slash = directory.size() >= 2 ? directory.rfind('\\', directory.size() - 2) : std::string::npos;
    directory = slash == std::string::npos ? "" : directory.substr(0, slash + 1);
  } else {
    p.CurrentDirectory += text + "\\";
  }
  FillFileLists();
  RefreshLists();
}

Outcome Accept(FileWindowMode mode, std::string& result) {
  ProgramState& p = Program();
  std::string name = FieldName();
  // A drive or a path in the field is taken apart first, as the end of typing would have.
  if (name.find_first_of(":\\") != std::string::npos) {
    ParseNameField();
    RefreshControl(kNameField);
    name = p.ChosenName;
  }
  if (name.find('*') != std::string::npos) {
    AlertSound(3);
    p.NameMask = name;
    FillFileLists();
    RefreshLists();
    FocusControl(kNameField);
    return Outcome::Stay;
  }
  result = FullName(name);
  DiscardWindow(kWindow);
  if (!PrepareChosenFile(result, mode)) return Outcome::StartAgain;
  CloseWindow(kWindow);
  return Outcome::Return;
}

// One opening of the window: StartAgain rebuilds it, Return hands back `result`.
Outcome RunFileWindow(FileWindowMode mode, std::string& result) {
  ProgramState& p = Program();
  OpenFileWindow(mode);
  for (;;) {
    if (!p.PathLineValid) DrawPathLine();
    int id = 0, done = 0, key = 0;
    RunControls(id, done, key);
    if (ClockSeconds() > p.ClickDeadline) ForgetClick();

    if (id == kNameField && key == kEndOfTyping) {
      ParseNameField();
      RefreshControl(kNameField);
      FocusControl(kPlay);
      continue;
    }
    if (!done) {
      if (key == kKeyAltN) {
        FocusControl(kNameField);
        continue;
      }
      if (int button = FileScreenShortcut(key)) {
        id = button;
        done = 1;
      } else if (key > kColourKeysAbove) {
        p.ColourCounter = ColourKeys(p.ColourCounter, p.PaletteSize, key);
      }
      if (!done) continue;
    }

    if (id >= kFirstSlider && id <= kLastSlider) {
      VolumeSliders(p.Card.writePort, key, id, kSlidersApply);
      continue;
    }
    bool selectMode = mode == FileWindowMode::Select;
    if (id == kFileList) {
      Outcome outcome = ChooseFromFileList(key, mode, result);
      if (outcome != Outcome::Stay) return outcome;
    } else if (id == kDirectoryList) {
      ChooseFromDirectoryList(key);
    } else if (id == kPlay) {
      PlayChosenFile();
    } else if (id == kRecord) {
      DiscardWindow(kWindow);
      ClearWaveArea();
      result = RecordNewSound();
      if (result.empty()) return Outcome::StartAgain;
      return Outcome::Return;
    } else if ((id == kUtility || key == kKeyAltD) && selectMode) {
      RunFileUtilities();
    } else if ((id == kConfig || key == kKeyAltI) && selectMode) {
      SaveControls();
      PlayerConfigDialog();
      RestoreControls();
    } else if (id == kAccept) {
      Outcome outcome = Accept(mode, result);
      if (outcome != Outcome::Stay) return outcome;
    } else if (id == kQuit || key == kKeyAltC) {
      Program().NameField.assign(kNameFieldWidth, ' ');
      Program().ChosenName.clear();
      CloseWindow(kWindow);
      result.clear();
      return Outcome::Return;
    }
  }
}

}  // namespace

std::string FileSelectionScreen(FileWindowMode mode) {
  Program().FileScreenMode = mode;
  std::string result;
  while (RunFileWindow(mode, result) != Outcome::Return) result.clear();
  return result;
}
