#include "startup/initialise.h"

#include <cstdio>
#include <string>
#include <vector>

#include "kit/colours.h"
#include "kit/fonts.h"
#include "pc/dos.h"
#include "records/program_state.h"
#include "startup/card_detection.h"
#include "startup/program.h"
#include "ui/file_cycle.h"
#include "ui/icon_library.h"
#include "ui/player_config_dialog.h"
#include "ui/program_exit.h"
#include "ui/window_kit.h"
#include "util/defaults.h"
#include "util/directory_library.h"
#include "util/text.h"

namespace {

constexpr int kAdapterEga = 3;
constexpr int kAdapterVga = 5;
constexpr int kGraphicsMode = 0x10;

bool IsNoCardSwitch(const std::string& word) {
  return word.size() == 2 && word[0] == '/' && (word[1] == 'I' || word[1] == 'i');
}

// Colours of the control schemes: face, text, lit edge, shaded edge, focus mark.
struct Scheme {
  int number, face, text, light, dark, focus;
};
constexpr Scheme kSchemes[] = {
    {11, 7, 0, 15, 8, 1},   // grey buttons on the blue windows
    {12, 3, 15, 11, 8, 14}, // cyan, the editor's panel
    {13, 4, 15, 12, 0, 14}, // red, warnings
};

[[noreturn]] void FailStart(const std::string& why) {
  SetScreenMode(0x03);
  std::fprintf(stderr, "tonmeld: cannot start: %s\n", why.c_str());
  EndProgram(1);
}

}  // namespace

std::string DosCommandTail(const std::vector<std::string>& words, std::vector<std::string>& dropped) {
  std::string tail;
  dropped.clear();
  for (const std::string& typed : words) {
    std::string word = typed;
    // A word with "/" is a host path ("sounds/a.voc", "/home/me/My Sounds/a.voc"): it
    // becomes the DOS path of the same file, blanks and all. Left as typed, a host path
    // would name another file (or a "/I" inside it would turn the card off).
    if (word.find('/') != std::string::npos && !IsNoCardSwitch(word)) {
      word = pc::HostToDosPath(word);
      if (word.empty()) {
        dropped.push_back(typed);
        continue;
      }
    }
    tail += (tail.empty() ? "" : " ") + word;
  }
  return tail;
}

std::string ReadCommandTail(const std::string& tail, bool& noCardInit) {
  std::string text = tail;
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  }
  size_t switchAt = text.find("/I");
  noCardInit = false;
  if (switchAt != std::string::npos) {
    text.replace(switchAt, 2, "  ");
    noCardInit = true;
  }
  size_t first = text.find_first_not_of(' ');
  return first == std::string::npos ? "" : text.substr(first);
}

void SetCardKind() {
  ProgramState& p = Program();
  CardSettings& card = p.Card;
  card.dspVersion /= 256;
  if (card.stereoCapable != 0) {
    card.MaxRateKHz = 22;
  } else if (card.dspVersion == 4) {
    p.TitleLine += "16 ";
    card.stereoCapable = -1;
    card.MaxRateKHz = 44;
  } else if (card.dspVersion == 3) {
    p.TitleLine += "Pro ";
    card.stereoCapable = -1;
    card.MaxRateKHz = 44;
  } else if (card.dspVersion == 2) {
    card.MaxRateKHz = 15;
  } else {
    card.MaxRateKHz = 44;
  }
  p.RecordingRateLabels.assign(kRecordingRateLabelsBound + 1, "");
  size_t entry = 0;
  for (int k = card.MaxRateKHz; k >= 4; k--) {
    std::string label = "   " + std::to_string(k) + ",000 ";
    p.RecordingRateLabels[entry++] = label.substr(label.size() - 8);
  }
}

void CreateTables() {
  ProgramState& p = Program();
  p.FileNameList.assign(kFileNameListBound + 1, "");
  p.DirectoryList.assign(kDirectoryListBound + 1, "");
  p.ColumnCache.assign(kColumnCacheColumns + 1, {});
  p.GeneralBuffer.assign(kGeneralBufferBound + 1, 0);
  p.MenuSaveArea.assign(kMenuSaveAreaBound + 1, 0);
  p.ControlSaveArea.assign(kControlSaveAreaBound + 1, 0);
  p.ToolList.assign(kToolListBound + 1, "");
  p.ZoomHistory.assign(kZoomHistoryBound + 1, {});
  p.RecordingRateLabels.assign(kRecordingRateLabelsBound + 1, "");
  p.DefaultsTable.fill(0);
}

void InitialiseProgram(const std::string& commandTail) {
  ProgramState& p = Program();
  // Memory for the card's driver and buffers is the PC's own; nothing is given back here.
  p.AbortHandlerActive = false;
  p.Card.stereoCapable = 0;
  p.Card.proAudioSpectrum = 0;
  p.CommandTail = ReadCommandTail(commandTail, p.NoCardInit);
  KitInit(4);
  p.PlayerTable.assign(kPlayerTableBound + 1, "");

  if (!p.NoCardInit) DetectSoundCard();

  p.WorkFileName = "$$edit.voc";
  CreateTables();
  ReadDefaults(p.DefaultsTable);

  p.TitleLine = std::string(kProgramTitle) + " ";
  p.VersionLine = std::string("V ") + "6" + ".2 " + kMakersNotice;
  SetCardKind();

  // The frames' edges; the kit reads no other entries of the table for its windows.
  SetColourTableEntry(kit::kColourLightEdge, 15);
  SetColourTableEntry(kit::kColourDarkEdge, 8);
  SetColourTableEntry(kit::kColourOutline, 0);
  SetColourTableEntry(kit::kColourCursorMark, 0);

  int adapter = 0, mode = 0;
  QueryVideo(adapter, mode);
  if (adapter < kAdapterEga || adapter == 4 || adapter == 128) {
    std::printf("This Program Requires an EGA/VGA Type Monitor\n");
    std::fflush(stdout);
    EndProgram(1);
  }

  SetScreenMode(kGraphicsMode);
  for (const Scheme& s : kSchemes) DefineColourScheme(s.number, s.face, s.text, s.light, s.dark, s.focus);
  std::string error;
  p.IconLibraryHandle = RegisterIconLibrary(&error);
  if (!p.IconLibraryHandle) FailStart(error);
  if (!LoadKitFonts(&error)) FailStart(error);

  p.PaletteSize = adapter == kAdapterVga ? 256 : 64;
  if (adapter == kAdapterVga) {
    SetPaletteRegister(5, GetPaletteRegister(3));
    SetPaletteRegister(10, GetPaletteRegister(4));
  }
  LoadPlayerConfig();

  int16_t driveError = 0;
  p.StartDrive = GetDrive(driveError);
  std::string directory = GetCurrentDirectory(0);
  while (!directory.empty() && directory.back() == ' ') directory.pop_back();
  p.StartDirectory = std::string(1, char('A' + p.StartDrive - 1)) + ":" + directory;
  p.CurrentDirectory = p.StartDirectory;

  DefineScreenWindow();
  HideWindowCursor(1);
  SetWindowColour(1, 31);
  SelectFont(1);

  // The waveform's constants come with the waveform view; the file cycle draws its empty
  // area. The pointer stays hidden as the kit's start left it: the file window and the
  // editor show it.
  p.FirstPass = 1;
  RunFileCycle();
}
