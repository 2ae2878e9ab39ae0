/*
 * Builds the file window's lists and reads its name field. FillFileLists fills ProgramState's
 * directory and file lists from the folder named by CurrentDrive and CurrentDirectory, sorts them,
 * and then changes to that folder. ParseNameField splits the typed text into CurrentDrive,
 * CurrentDirectory and ChosenName, filling in the drive's current directory when the path is
 * relative. PrepareChosenFile claims the work folder through EnterWorkFolder in Select mode, and
 * it imports any chosen file that is not a VOC before the editor opens it.
 */
#include "ui/file_lists.h"

#include <algorithm>
#include <string>
#include <vector>

#include "pc/dos.h"
#include "records/program_state.h"
#include "soundfile/work_files.h"
#include "ui/edit_cycle.h"
#include "ui/file_screen.h"
#include "ui/import_screen.h"
#include "ui/notices.h"
#include "ui/waveform.h"
#include "ui/window_kit.h"
#include "util/alert_sound.h"
#include "util/directory_library.h"
#include "util/sort_texts.h"
#include "util/text.h"
#include "util/timing.h"

// The masks are searched in this order, and the file list is sorted afterwards.
const std::array<const char*, 9> FileMasks = {"*.WAV", "*.NTI", "*.MOD", "*.SAM", "*.SND",
                                              "*.8SV", "*.IFF", "*.VOX", "*.VOC"};

namespace {

constexpr const char* kUntitledWorkFile = "$$UNTIT.VOC";
constexpr int kLastDrive = 26;
constexpr int kWorkFolderNoticeTicks = 54;  // about three seconds
constexpr int kArrowPointer = 0;

// For example, drive 3 gives "[-C-]".
std::string DriveEntry(int drive) { return std::string("[-") + char('A' + drive - 1) + "-]"; }

// The drive entries in the order they are appended: A and B always, the drives up to the
// current one untested, the later ones when the last drive test succeeded.
std::vector<std::string> DriveEntries() {
  std::vector<std::string> entries = {DriveEntry(1), DriveEntry(2)};
  int16_t lastTest = 0;
  int current = GetDrive(lastTest);
  // A nonzero test result from GetDrive makes the listing start from drive 3 instead.
  if (lastTest) current = 3;
  for (int drive = 3; drive <= current; drive++) entries.push_back(DriveEntry(drive));
  const auto& defaults = Program().DefaultsTable;
  for (int drive = current + 1; drive <= kLastDrive; drive++) {
    // The CD-ROM drive named by the defaults is not spun up just to list it.
    if (!(defaults[0] == drive && defaults[6] == drive)) TestDrive(int16_t(drive), lastTest);
    if (lastTest == 0) entries.push_back(DriveEntry(drive));
  }
  return entries;
}

void WorkFolderNotice(const std::string& text) {
  ShowNotice(text);
  AlertSound(1);
  WaitTicks(kWorkFolderNoticeTicks);
  CloseWindow(4);
  SetMouseShape(kArrowPointer);
}

std::string UnsavedSoundsNotice(const std::vector<std::string>& names) {
  // For example, three names give the first name followed by " and 2 more".
  std::string more = names.size() > 1 ? " and " + std::to_string(names.size() - 1) + " more" : "";
  return "  Not saved by an earlier run: " + names.front() + more + "  ";
}

}  // namespace

bool EnterWorkFolder(bool sayWhenRefused) {
  switch (ClaimWorkFolder()) {
    case WorkFolderClaim::Ours:
      return true;
    case WorkFolderClaim::Taken:
      // A taken folder is still entered; the notice only reports sounds left unsaved by an earlier
      // run.
      if (std::vector<std::string> kept = UnsavedSounds(); !kept.empty()) WorkFolderNotice(UnsavedSoundsNotice(kept));
      return true;
    case WorkFolderClaim::HeldByAnother:
      if (sayWhenRefused) WorkFolderNotice("  Another Tonmeld is editing in this folder  ");
      return false;
    case WorkFolderClaim::UnsavedLeft:
      if (sayWhenRefused) WorkFolderNotice("  An unsaved sound of an earlier run is left here as $$UNTIT.VOC  ");
      return false;
  }
  return false;
}

void SetNameField(const std::string& name) {
  // The name is cut or blank-padded to exactly kNameFieldWidth characters.
  std::string field = name.substr(0, std::min<size_t>(name.size(), kNameFieldWidth));
  field.resize(kNameFieldWidth, ' ');
  Program().NameField = field;
}

void FillFileLists() {
  ProgramState& p = Program();
  // The bounds are the last usable index, so each list holds one more entry than its bound.
  const int fileCapacity = kFileNameListBound + 1;
  const int directoryCapacity = kDirectoryListBound + 1;
  p.FileNameList.resize(fileCapacity);
  p.DirectoryList.resize(directoryCapacity);
  p.FileNameCount = 0;
  p.DirectoryCount = 0;
  // Outside the root, ".." takes the first slot.
  if (p.CurrentDirectory != "\\") p.DirectoryList[p.DirectoryCount++] = "..";

  // The drive entries always fit: subdirectories give way to them in a full list.
  std::vector<std::string> drives = DriveEntries();
  // For example, with five drive entries, subdirectories may fill the list only up to its capacity
  // minus five.
  const int directoryLimit = directoryCapacity - int(drives.size());
  const std::string folder = p.CurrentDrive + p.CurrentDirectory;
  pc::DosFindData found;
  for (uint16_t code = pc::DosFindFirst(folder + "*.*", pc::kAttrDirectory, found);
       code == 0 && p.DirectoryCount < directoryLimit; code = pc::DosFindNext(found)) {
    // Only entries whose attributes are exactly the directory bit are listed, and never a name
    // that begins with a point.
    if (found.attributes == pc::kAttrDirectory && found.name[0] != '.') {
      p.DirectoryList[p.DirectoryCount++] = UpperText(TrimText(found.name));
    }
  }
  for (const char* mask : FileMasks) {
    for (uint16_t code = pc::DosFindFirst(folder + mask, 0, found);
         code == 0 && p.FileNameCount < fileCapacity; code = pc::DosFindNext(found)) {
      std::string name = UpperText(TrimText(found.name));
      // The untitled work file never appears in the list.
      if (!(found.attributes & pc::kAttrDirectory) && name != kUntitledWorkFile) {
        p.FileNameList[p.FileNameCount++] = name;
      }
    }
  }
  // An empty folder shows the kNoFilesEntry placeholder instead of nothing.
  if (p.FileNameCount == 0) p.FileNameList[p.FileNameCount++] = kNoFilesEntry;
  for (const std::string& drive : drives) p.DirectoryList[p.DirectoryCount++] = drive;

  // Only the filled entries are sorted, so the drive entries are mixed in with the directories.
  SortTexts(p.FileNameList, p.FileNameCount, 0);
  SortTexts(p.DirectoryList, p.DirectoryCount, 0);
  // At the root the backslash stays: "D:" alone would name the drive's current directory.
  std::string place = folder.size() > p.CurrentDrive.size() + 1 ? folder.substr(0, folder.size() - 1) : folder;
  int16_t error = 0;
  ChangeDirectory(place, error);
}

void ReadFolderPath(const std::string& drive) {
  ProgramState& p = Program();
  // For example, "c:" gives drive 3, and an empty drive gives 0.
  int number = drive.empty() ? 0 : UpperText(drive.substr(0, 1))[0] - 'A' + 1;
  std::string path = GetCurrentDirectory(number);
  path = path.empty() ? path : path.substr(1);
  while (!path.empty() && path.back() == ' ') path.pop_back();
  // For example, a path of "SOUNDS" becomes "\SOUNDS\", and an empty path becomes "\".
  p.CurrentDirectory = path.empty() ? "\\" : "\\" + path + "\\";
}

void ParseNameField() {
  ProgramState& p = Program();
  std::string text = UpperText(TrimText(p.NameField));
  // An empty field falls back to NameMask.
  if (text.empty()) text = p.NameMask;
  size_t colon = text.find(':');
  if (colon != std::string::npos) {
    // For example, "D:\X\*.WAV" gives the drive "D:" and leaves "\X\*.WAV".
    p.CurrentDrive = text.substr(0, colon + 1);
    text = text.substr(colon + 1);
  } else {
    // DosCurrentDrive counts from 0, so 0 gives "A:".
    p.CurrentDrive = std::string(1, char('A' + pc::DosCurrentDrive())) + ":";
  }
  // A relative path is placed under the drive's current directory: "SUB\*.VOC" with a current
  // directory of "\SOUNDS" becomes "\SOUNDS\SUB\*.VOC".
  if (text.empty() || text[0] != '\\') {
    int drive = p.CurrentDrive[0] - 'A' + 1;
    std::string directory = GetCurrentDirectory(drive);
    if (!directory.empty() && directory[0] == '\\') directory = directory.substr(1);
    text = directory.empty() ? "\\" + text : "\\" + directory + "\\" + text;
  }
  size_t slash = text.rfind('\\');
  // The directory keeps its trailing backslash.
  p.CurrentDirectory = text.substr(0, slash + 1);
  std::string name = text.substr(slash + 1);
  // A path ending in a backslash takes NameMask as its name.
  if (name.empty()) name = p.NameMask;
  p.ChosenName = name;
  SetNameField(name);
}

// A file of another kind is imported first. In Select mode the converted sound becomes the
// untitled work file, as if the import were its first edit; the name handed back is then
// that work file's, and the editor's OriginalFile the chosen file's.
int16_t PrepareChosenFile(std::string& name, FileWindowMode mode) {
  ProgramState& p = Program();
  // Every entry after the first in both lists is cleared.
  for (size_t i = 1; i < p.FileNameList.size(); i++) p.FileNameList[i].clear();
  for (size_t i = 1; i < p.DirectoryList.size() && i < size_t(kDirectoryListBound); i++) {
    p.DirectoryList[i].clear();
  }
  if (mode == FileWindowMode::Select && !EnterWorkFolder(true)) {
    name.clear();
    DiscardWindow(5);
    return 0;
  }
  // A VOC file needs no import and is handed back unchanged with -1.
  if (EndsWith(UpperText(name), ".VOC")) return -1;
  // No sound is shown while another is read in.
  ClearEmptyWaveArea();
  std::string source = name;
  // The second argument is true in every mode except Select.
  std::string imported = ImportSound(name, mode != FileWindowMode::Select);
  if (!imported.empty() && mode == FileWindowMode::Select) {
    // If the work file cannot be adopted, a notice is shown and the result is empty.
    if (AdoptWorkFile()) {
      p.Editor.OriginalFile = TrimText(source);
      imported = kUntitledFile;
    } else {
      WriteFailedNotice();
      imported.clear();
    }
  }
  name = imported;
  // -1 means `name` holds a file to open; 0 means nothing was chosen, and window 5 is discarded.
  if (!name.empty()) return -1;
  DiscardWindow(5);
  return 0;
}
