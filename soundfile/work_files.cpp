/*
 * Keeps the editor's work files: the running operation's output "$$EDIT.VOC", the untitled sound
 * and its single undo copy. An operation writes the output file and finishes its header.
 * PromoteEditFile then renames it into place, and the previous sound becomes the undo copy. Before
 * any work file in a folder is touched, the folder is claimed with a host lock held in the program
 * state. An untitled sound left by an editor that is gone is renamed to an "UNSAVEDn.VOC" name
 * first. Most calls use bare names in the current directory; KeepUnsavedSound, UnsavedSounds and
 * DeleteWorkFiles prefix Program().WorkFolder.
 */
#include "soundfile/work_files.h"

#include <algorithm>
#include <vector>

#include "pc/dos.h"
#include "records/program_state.h"
#include "soundfile/voc.h"
#include "util/directory_library.h"
#include "util/driver_loading.h"
#include "util/handle_library.h"
#include "util/text.h"

namespace {

constexpr const char* kLockFile = "$$LOCK";
constexpr int kUnsavedNames = 99;

// Any answer other than 1 counts as absent here, while KeepUnsavedSoundIn treats only 0 as a free
// name.
bool Exists(const std::string& name) { return pc::DosFileExists(name) == 1; }

void Delete(const std::string& name) {
  int16_t ignored;
  // The error is dropped, so deleting a file that is not there is no failure.
  DeleteFiles(name, ignored);
}

bool Rename(const std::string& from, const std::string& to) {
  int16_t error;
  RenameFiles(from, to, error);
  return error == 0;
}

// The current drive and directory as "C:\PATH\", or "C:\" at the root.
std::string CurrentFolder() {
  std::string directory;
  pc::DosGetCurrentDirectory(0, directory);
  std::string folder = std::string(1, char('A' + pc::DosCurrentDrive())) + ":\\" + directory;
  if (!directory.empty()) folder += '\\';
  return folder;
}

// "UNSAVED1.VOC" to "UNSAVED9.VOC", then "UNSAVE10.VOC" to "UNSAVE99.VOC": names DOS can
// carry that say what the file holds.
std::string UnsavedSoundName(int number) {
  std::string digits = std::to_string(number);
  // The stem is cut so the name stays eight characters. For example, 7 gives "UNSAVED7.VOC" and 12
  // gives "UNSAVE12.VOC".
  return std::string("UNSAVED").substr(0, 8 - digits.size()) + digits + ".VOC";
}

// Renames the untitled sound of `folder` to the first free name of its own.
std::string KeepUnsavedSoundIn(const std::string& folder) {
  std::string untitled = folder + kUntitledFile;
  if (!Exists(untitled)) return "";
  for (int number = 1; number <= kUnsavedNames; number++) {
    std::string name = folder + UnsavedSoundName(number);
    if (pc::DosFileExists(name) == 0 && Rename(untitled, name)) return name;
  }
  // This is reached when all 99 names are taken or every rename failed. ClaimWorkFolder reads this
  // result as UnsavedLeft.
  return untitled;
}

}  // namespace

bool IsUntitledFile(const std::string& name) {
  size_t slash = name.rfind('\\');
  // Only the part after the last backslash is compared.
  return SameName(slash == std::string::npos ? name : name.substr(slash + 1), kUntitledFile);
}

bool PromoteEditFile() {
  if (!FinishWorkFile(kEditFile)) {
    Delete(kEditFile);
    return false;
  }
  if (Exists(kUntitledFile)) {
    // The old undo copy is deleted first so the rename does not meet an existing name.
    Delete(kUndoFile);
    Rename(kUntitledFile, kUndoFile);
  }
  Rename(kEditFile, kUntitledFile);
  return true;
}

bool StepBackOneEdit() {
  // With no undo copy, the untitled sound is simply gone and the result is false.
  Delete(kUntitledFile);
  if (Exists(kUndoFile)) Rename(kUndoFile, kUntitledFile);
  return Exists(kUntitledFile);
}

std::string WorkFolderRefusal() {
  if (Exists(kEditFile)) return "";
  CreateFile(kEditFile);
  // HandleError, read right after CreateFile, is taken as its result.
  int16_t created = HandleError;
  if (created == 0) Delete(kEditFile);
  // A full disk is no refusal: the folder could take the file if there were room.
  if (created == 0 || created == int16_t(pc::kDosDiskFull)) return "";
  return "  No permission to write the work files in this folder  ";
}

WorkFolderClaim ClaimWorkFolder() {
  ProgramState& p = Program();
  std::string folder = CurrentFolder();
  std::string hostFolder = pc::DosToHostPath(folder);
  // If the folder matches the stored one or the held lock, the claim is Ours, and WorkFolder is
  // set again from the current spelling.
  if (folder == p.WorkFolder || p.WorkFolderLock.Holds(hostFolder, kLockFile)) {
    p.WorkFolder = folder;
    return WorkFolderClaim::Ours;
  }
  // A folder that cannot take a lock file cannot take another editor's work files either:
  // it is taken without a lock.
  host::FolderLock lock;
  if (lock.Take(hostFolder, kLockFile) == host::LockResult::HeldByAnother) return WorkFolderClaim::HeldByAnother;
  // Only the untitled path itself means no name could be given. A new name, or "" when nothing was
  // left, lets the claim go on.
  if (KeepUnsavedSoundIn(folder) == folder + kUntitledFile) return WorkFolderClaim::UnsavedLeft;
  // This replaces the lock held for the previous work folder.
  p.WorkFolderLock = std::move(lock);
  p.WorkFolder = folder;
  return WorkFolderClaim::Taken;
}

std::string KeepUnsavedSound() {
  const std::string& folder = Program().WorkFolder;
  return folder.empty() ? "" : KeepUnsavedSoundIn(folder);
}

std::vector<std::string> UnsavedSounds() {
  const std::string& folder = Program().WorkFolder;
  std::vector<std::string> names;
  for (int number = 1; !folder.empty() && number <= kUnsavedNames; number++) {
    // Bare names are collected, without the folder.
    if (Exists(folder + UnsavedSoundName(number))) names.push_back(UnsavedSoundName(number));
  }
  return names;
}

void DeleteWorkFiles(bool keepUntitled) {
  const std::string& folder = Program().WorkFolder;
  if (folder.empty()) return;
  // DOS ignores case in names, so this is the same file as kEditFile.
  Delete(folder + "$$edit.voc");
  if (!keepUntitled) Delete(folder + kUntitledFile);
  Delete(folder + kUndoFile);
}

bool WriteBlockFile(const std::string& currentFile, int32_t dataOffset, int32_t markA, int32_t markB) {
  int16_t input = OpenForReading(currentFile);
  int16_t output = CreateOutputFile();
  // A reading handle of 0 counts as a failure, while any output handle of 0 or above is accepted.
  bool written = input > 0 && output >= 0;
  if (written) {
    // A negative dataOffset copies no header.
    std::vector<uint8_t> bytes(size_t(std::max(dataOffset, 0)), 0);
    ReadBytes(input, bytes);
    WriteBytes(output, bytes);
    written = HandleError == 0;
    // The block starts on an even offset: markA 101 starts at 102, while markA 100 stays at 100.
    int32_t start = markA + (markA & 1);
    SeekFile(input, start);
    for (int32_t at = start; written && at < markB; at += kCopyChunk) {
      // The last piece is shorter. For example, from 0 to markB 20000 the pieces are 8192, 8192
      // and 3616 bytes.
      bytes.assign(size_t(std::min(kCopyChunk, markB - at)), 0);
      ReadBytes(input, bytes);
      WriteBytes(output, bytes);
      written = HandleError == 0;
    }
  }
  CloseFile(input);
  // The output is closed before FinishWorkFile, which opens the file again by name.
  if (output >= 0) written = CloseWritten(output) && written;
  if (written) written = FinishWorkFile(kEditFile);
  if (!written) Delete(kEditFile);
  return written;
}

bool CutUntitledInPlace(int32_t markA, int32_t fileLength, Progress& progress) {
  progress.Begin(kProcessingTitle, fileLength);
  int32_t length = markA;
  // Any length other than markA after this call makes the cut fail below.
  SetFileLength(kUntitledFile, length);
  // Finished before the renames, so that a failure leaves it the current sound.
  bool cut = length == markA && FinishWorkFile(kUntitledFile);
  if (cut) {
    Delete(kUndoFile);
    // A left-over output or block file is no version of this sound: it must not turn up as
    // an undo copy.
    Delete(kEditFile);
    Rename(kUntitledFile, kEditFile);
  }
  progress.End();
  return cut;
}

int16_t CreateOutputFile() {
  int16_t ignored;
  DeleteFiles(kEditFile, ignored);
  CreateFile(kEditFile);
  // A non-zero HandleError after CreateFile gives -1, and nothing is opened.
  if (HandleError) return -1;
  return OpenFile(kEditFile);
}
