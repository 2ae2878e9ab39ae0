#pragma once
// The program-wide records and tables, gathered in one record so that a test can build a
// fresh program. Each field is written by the part of the program that owns it and read by
// the others. Program() is the current record; ProgramScope makes one current.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "host/folder_lock.h"
#include "records/editor_state.h"

// The card layer's own settings, shared by its routines (the driver and FM calls read them
// too).
struct BlasterSettings {
  uint16_t basePort = 0x220;
  int16_t irq = 0;             // also the interrupt test's scratch (negative: not fired yet)
  int16_t dmaChannel = 1;      // -1 after a failed DMA test
  int16_t cardType = 1;        // BLASTER's T value, 1 to 3
  uint16_t driverSegment = 0;  // the loaded card driver (its entry is segment:0000); 0 none
};

// The sound card as start-up found it.
struct CardSettings {
  int basePort = 0;
  int readDataPort = 0;  // base + 0x0A; 0 when no card was found
  int writePort = 0;     // base + 0x0C
  int interrupt = 0;
  int dmaChannel = 0;
  int dspVersion = 0;    // major x 256 + minor, later the major number only
  int secondDspVersion = 0;
  int cardAnswered = 0;  // what the card detection returned
  bool CardPresent = false;  // a card answered and its driver is loaded
  int16_t stereoCapable = 0;  // 0 none, -1 Pro or 16, 1 suspected Pro AudioSpectrum
  int16_t proAudioSpectrum = 0;
  int16_t proAudioSpectrumHandle = 0;  // the "MVPROAS" device, open for the whole run; 0 none
  uint16_t driverSegment = 0;
  int MaxRateKHz = 22;
};

// The program's limits: the tables' highest indices.
constexpr int kFileNameListBound = 500;
constexpr int kDirectoryListBound = 200;
constexpr int kGeneralBufferBound = 29420;
constexpr int kColumnCacheColumns = 640;
constexpr int kColumnCacheRows = 4;
constexpr int kMenuSaveAreaBound = 6000;
constexpr int kControlSaveAreaBound = 4002;
constexpr int kToolListBound = 10;
constexpr int kZoomHistoryBound = 64;
constexpr int kRecordingRateLabelsBound = 41;
constexpr int kDefaultsTableBound = 6;
constexpr int kPlayerTableBound = 6;

// What the file window is asked for: the sound to edit, or a second sound for Insert or
// Mix In.
enum class FileWindowMode { Select, Insert, MixIn };

struct ProgramState {
  // The sound being edited.
  EditorState Editor;

  // Start-up.
  std::string CommandTail;
  bool NoCardInit = false;  // "/I" on the command line: no card probing
  CardSettings Card;
  BlasterSettings Blaster;
  std::string TitleLine;
  std::string VersionLine;
  int StartDrive = 3;           // 1 = A:
  std::string StartDirectory;   // "C:\PATH" as DOS reported it at start
  std::string CurrentDirectory; // the file screen's: "\PATH\" or "\"
  std::string WorkFileName;
  int16_t FirstPass = 1;
  std::string CurrentFileName;  // the file being edited, for the abort box
  // Set once the title screen is up: from then on a run-time error shows the abort box.
  bool AbortHandlerActive = false;
  int IconLibraryHandle = 0;
  // The folder of the work files ("C:\PATH\"), locked so that no other editor works there
  // while this one does; empty until one is taken.
  std::string WorkFolder;
  host::FolderLock WorkFolderLock;
  // From the editor's opening of a sound until it returns to the file cycle.
  bool EditorOpen = false;
  // The window's close box was pressed while an untitled sound was open: the editor's loop
  // asks as Quit does.
  bool CloseBoxPending = false;

  // Tables created at start-up (indices 0..bound).
  std::vector<std::string> FileNameList;
  std::vector<std::string> DirectoryList;
  std::vector<int16_t> GeneralBuffer;
  // ColumnCache[x][row]: the bar ends the full view drew at column x (rows 1..4).
  std::vector<std::array<int16_t, kColumnCacheRows + 1>> ColumnCache =
      std::vector<std::array<int16_t, kColumnCacheRows + 1>>(kColumnCacheColumns + 1);
  std::vector<int16_t> MenuSaveArea;
  std::vector<int16_t> ControlSaveArea;
  std::vector<std::string> ToolList;
  // ZoomHistory[level]: the range (MarkA, MarkB) shown at zoom level 1..64.
  std::vector<std::array<int32_t, 2>> ZoomHistory =
      std::vector<std::array<int32_t, 2>>(kZoomHistoryBound + 1);
  std::vector<std::string> RecordingRateLabels;
  std::array<int16_t, kDefaultsTableBound + 1> DefaultsTable{};
  std::vector<std::string> PlayerTable;
  int PaletteSize = 256;
  int16_t ColourCounter = 0;
  int16_t NoFm = 0;
  // The record dialog takes the defaults' source, channels and filter once a run.
  bool RecordingDefaultsApplied = false;

  // The CD-ROM drive: its drive number (0 = A), whether the record dialog found one (-1 or
  // 0), the track the CD panel shows and plays, and the DOS memory the requests are built
  // in (0 until the first look for a drive).
  uint8_t CdDrive = 0;
  int16_t CdPresent = 0;
  int16_t CdTrack = 1;
  uint16_t CdRequestSegment = 0;

  // The file-selection screen, kept between openings.
  FileWindowMode FileScreenMode = FileWindowMode::Select;
  int FileNameCount = 0;
  int DirectoryCount = 0;
  std::string CurrentDrive;  // "D:"
  std::string ChosenName;
  std::string NameField;  // the name field's 52-character text, edited in place
  std::string ShortName;
  std::string NameMask = "*.VOC";
  int LastClickedEntry = -1;
  double ClickDeadline = 0.0;
  bool PathLineValid = false;
};

ProgramState& Program();
bool HasProgram();

class ProgramScope {
 public:
  explicit ProgramScope(ProgramState& program);
  ~ProgramScope();
  ProgramScope(const ProgramScope&) = delete;
  ProgramScope& operator=(const ProgramScope&) = delete;

 private:
  ProgramState* previous_;
};
