/*
 * Ties the work files to the editor state. When an operation has written a file, AdoptWorkFile or
 * AdoptOutcome makes it current and sets ReloadRequested with EndEditLoop, so the event loop ends
 * and the editor reopens CurrentFile. Undo, naming the untitled sound and writing the block change
 * CurrentFile or BlockFileValid in the same shared EditorState. The failure notices examine the
 * files again to tell which cause applies.
 */
#include "ui/edit_cycle.h"

#include "effects/framework.h"
#include "records/program_state.h"
#include "soundfile/work_files.h"
#include "ui/editor_screen.h"
#include "ui/notices.h"
#include "ui/window_kit.h"
#include "util/directory_library.h"
#include "util/driver_loading.h"
#include "util/handle_library.h"
#include "util/text.h"

namespace {

constexpr int kArrowPointer = 0;
constexpr int kBusyPointer = 2;

const char* const kDiskFullText = "  Could not write the new sound: the disk is full  ";
const char* const kTooShortText = "  The sound or block is too short for this  ";
const char* const kRenameFailedText = "  Could not give the sound that name  ";

EditorState& Editor() { return Program().Editor; }

// The editor's event loop ends and the editor opens CurrentFile again.
void RequestReload() {
  EditorState& editor = Editor();
  editor.ReloadRequested = true;
  editor.EndEditLoop = true;
}

}  // namespace

bool AdoptWorkFile() {
  bool adopted = PromoteEditFile();
  // The pointer goes back to the arrow before the result is checked, so a failed adoption resets
  // it too.
  SetMouseShape(kArrowPointer);
  if (!adopted) return false;
  EditorState& editor = Editor();
  editor.EditDone = EditOutcome::Written;
  editor.CurrentFile = kUntitledFile;
  RequestReload();
  return true;
}

void UndoLastEdit() {
  EditorState& editor = Editor();
  // When StepBackOneEdit reports false, the reload falls back to OriginalFile instead of the
  // untitled file.
  if (!StepBackOneEdit()) editor.CurrentFile = editor.OriginalFile;
  RequestReload();
}

void ReturnToOriginal() { UndoLastEdit(); }

std::string UndoMenuItem() {
  // Without an untitled file there is no edit to step back from. With one, an undo copy gives the
  // Undo text; otherwise Return is offered only for an opened file ending in .VOC, in any case.
  if (FileExists(kUntitledFile) != 1) return "";
  if (FileExists(kUndoFile) == 1) return kUndoMenuText;
  if (EndsWith(UpperText(Editor().OriginalFile), ".VOC")) return kReturnMenuText;
  return "";
}

bool NameUntitled(const std::string& name) {
  int16_t error;
  RenameFiles(kUntitledFile, name, error);
  // A failed rename returns before CurrentFile or the screen changes.
  if (error != 0) return false;
  Editor().CurrentFile = name;
  // The 14 trailing spaces overwrite the tail of a longer name printed there before.
  PrintScreenText(16, 20, 63, UpperText(name) + std::string(14, ' '));
  return true;
}

bool MakeBlockFile() {
  EditorState& editor = Editor();
  HideWindowCursor(1);
  SetMouseShape(kBusyPointer);
  // The block runs from MarkA to MarkB of CurrentFile, and DataOffset marks where its sample data
  // starts.
  editor.BlockFileValid = WriteBlockFile(editor.CurrentFile, editor.DataOffset, editor.MarkA, editor.MarkB);
  SetMouseShape(kArrowPointer);
  return editor.BlockFileValid;
}

bool CanCutInPlace() {
  const EditorState& editor = Editor();
  // Truncation works only when the untitled file is current and MarkB is its last byte; with
  // FileLength 10000, MarkB must be 9999.
  return editor.CurrentFile == kUntitledFile && editor.MarkB == editor.FileLength - 1;
}

bool CutInPlace(Progress& progress) {
  const EditorState& editor = Editor();
  // Short-circuit: AdoptWorkFile runs only after the truncation succeeded.
  bool adopted = CutUntitledInPlace(editor.MarkA, editor.FileLength, progress) && AdoptWorkFile();
  SetMouseShape(kArrowPointer);
  return adopted;
}

void AdoptOutcome(EditOutcome outcome) {
  EditorState& e = Editor();
  // A Written outcome whose adoption fails falls through to the WriteFailed branch below.
  if (outcome == EditOutcome::Written && AdoptWorkFile()) return;
  if (outcome == EditOutcome::TooShort) {
    e.EditDone = EditOutcome::Nothing;
    TimedNotice(kTooShortText);
    return;
  }
  if (outcome == EditOutcome::Written || outcome == EditOutcome::WriteFailed) {
    e.EditDone = EditOutcome::WriteFailed;
    WriteFailedNotice();
    return;
  }
  // Every other outcome is stored as it is, with no notice.
  e.EditDone = outcome;
}

std::string WriteFailedText() {
  const std::string& current = Editor().CurrentFile;
  int16_t sound = OpenForReading(current);
  // A sound that cannot be opened is the cause. Whether it still exists separates a deleted or
  // moved file from a missing permission.
  if (sound == 0) {
    std::string name = EditingFileName(current);
    if (FileExists(current) != 1) return "  Could not read the sound: " + name + " was deleted or moved  ";
    return "  Could not read the sound: no permission to read " + name + "  ";
  }
  CloseFile(sound);
  std::string folder = WorkFolderRefusal();
  // Only when the sound reads and the folder raises no refusal is a full disk the remaining
  // explanation.
  return folder.empty() ? kDiskFullText : folder;
}

void WriteFailedNotice() { TimedNotice(WriteFailedText()); }

void RenameFailedNotice() { TimedNotice(kRenameFailedText); }
