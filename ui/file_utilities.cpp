/*
 * Runs the "File Utilities" dialog in window 7 for one named file. Picking Delete, Rename, Copy or
 * Move records the operation and relabels the Process text. Ending typing in the To field stores
 * the trimmed destination. Process hands the dialog state to CarryOut, which may ask before
 * overwriting or refuse a destination. The first error-free result closes the dialog with -1,
 * while a failure shows the DOS error text and keeps it open.
 */
#include "ui/file_utilities.h"

#include "kit/colours.h"
#include "ui/notices.h"
#include "ui/window_kit.h"
#include "util/alert_sound.h"
#include "util/directory_library.h"
#include "util/text.h"
#include "util/timing.h"

namespace {

constexpr int kWindow = 7;
constexpr int kNoticeWindow = 4;
// kDelete to kMove are 1 to 4, the same values as kDeleteFile to kMoveFile, so a clicked id is
// stored as the operation directly.
enum ControlId { kDelete = 1, kRename, kCopy, kMove, kToField, kProcess, kCancel };
constexpr int kControlCount = 7;
enum Operation { kNone = 0, kDeleteFile, kRenameFile, kCopyFile, kMoveFile };

constexpr int kTextAttribute = 31;
constexpr int kFocusAttribute = 79;
constexpr int kFieldAttribute = 49;
constexpr int kFieldFlags = kFieldFirstKeyClears | kFieldEndsWithKey12;
constexpr size_t kFieldWidth = 35;
// The To field's character set is capitals, digits, the drive colon, the backslash, '-', '_' and
// '.', so no wildcard can be typed.
constexpr char kAllowed[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890:\\-_.";
constexpr int kQuestionWidth = 31;
// Longer texts are cut to their last 29 characters rather than centred.
constexpr size_t kQuestionNameMost = 29;
constexpr int kFailureTicks = 28;

// Indexed by the Operation value, so entry 0 is shown before any operation is chosen.
const char* const kProcessTexts[] = {" Choose Process ", " Process DELETE ", " Process RENAME ",
                                     "  Process COPY  ", "  Process MOVE  "};

struct Dialog {
  std::string drive, source, name;
  // The To field's buffer. It starts as 35 spaces, and its trimmed text becomes `destination` only
  // when the field reports.
  std::string field = std::string(kFieldWidth, ' ');
  std::string destination;
  int operation = kNone;
};

// Re-adding the kProcess control at the same place replaces its caption with the chosen
// operation's.
void AddProcessText(int operation) {
  AddHotText(kProcess, 5, 7, kProcessTexts[operation], kTextAttribute, kFocusAttribute);
}

void AddToField(Dialog& d) { AddInputField(kToField, 2, 5, "To:", kFieldAttribute, kFieldFlags, kAllowed, d.field, kFieldAttribute); }

void OpenDialog(Dialog& d) {
  OpenWindow(16, 5, 64, 16, 28, 63, "", true, kWindow);
  SetWindowTitle(kWindow, 0, 79, "File Utilities: " + d.name);
  HideWindowCursor(kWindow);
  BeginControls(kWindow, kControlCount, kCancel);
  AddHotText(kDelete, 5, 1, "Delete", kTextAttribute, kFocusAttribute);
  AddHotText(kRename, 15, 1, "Rename", kTextAttribute, kFocusAttribute);
  AddHotText(kCopy, 25, 1, " Copy ", kTextAttribute, kFocusAttribute);
  AddHotText(kMove, 35, 1, " Move ", kTextAttribute, kFocusAttribute);
  AddToField(d);
  AddProcessText(kNone);
  AddHotText(kCancel, 25, 7, " Cancel Process ", kTextAttribute, kFocusAttribute);
}

// "<name> Already On File", centred in the question's 31 columns or cut to its end.
std::string OverwriteQuestion(const std::string& destination) {
  // With no backslash, rfind gives npos and npos + 1 wraps to 0, so the whole destination is kept.
  // "SONG.VOC Already On File" has 24 characters and gets (31 - 24) / 2 = 3 leading spaces.
  std::string text = destination.substr(destination.rfind('\\') + 1) + " Already On File";
  if (text.size() <= kQuestionNameMost) return std::string((kQuestionWidth - text.size()) / 2, ' ') + text;
  return text.substr(text.size() - kQuestionNameMost);
}

bool KeepExistingFile(const std::string& destination) {
  SetColourTableEntry(kit::kColourChoiceLight, 24);
  SetColourTableEntry(kit::kColourChoiceDark, 8);
  AlertSound(3);
  // True when the user picks the second choice, " Keep It ".
  return AskTwoChoice("Overwrite", " Keep It ", 27, 31, OverwriteQuestion(destination), 0, kQuestionWidth, 31) == 2;
}

bool OnAnotherDrive(const Dialog& d) {
  // Only a destination that begins with "X:" can be on another drive; a bare path counts as the
  // same drive.
  return d.destination.size() >= 2 && d.destination[1] == ':' && !SameName(d.destination.substr(0, 2), d.drive);
}

// What carrying out the chosen operation gave: done (with the helper's error code), or
// handed back to the dialog (a kept file, a refused destination).
struct Carried {
  bool done = true;
  int16_t error = 0;
};

Carried CarryOut(Dialog& d) {
  Carried c;
  switch (d.operation) {
    case kDeleteFile:
      // A source that is not there as a file is skipped with error 0, which the caller counts as
      // success.
      if (FileExists(d.source) == 1) DeleteFiles(d.source, c.error);
      break;
    case kRenameFile: RenameFiles(d.source, d.destination, c.error); break;
    case kCopyFile:
      // Choosing Keep returns done = false, so the dialog stays open with focus back on the To
      // field.
      if (FileExists(d.destination) == 1 && KeepExistingFile(d.destination)) {
        FocusControl(kToField);
        return {false};
      }
      ShowNotice("  Copying " + d.name + " to " + d.destination + "  ");
      SetMouseShape(0);
      CopyFiles(d.source, d.destination, c.error);
      CloseWindow(kNoticeWindow);
      break;
    case kMoveFile: {
      int found = FileExists(d.destination);
      if (OnAnotherDrive(d)) {
        // Across drives a move is a copy followed by a delete, and the delete runs only after an
        // error-free copy, so a failed copy leaves the source in place.
        CopyFiles(d.source, d.destination, c.error);
        if (c.error == 0) DeleteFiles(d.source, c.error);
      } else if (found == 2 || SameName(d.destination, d.drive + "\\") || d.destination == "\\") {
        MoveFiles(d.source, d.destination, c.error);
      } else {
        // Any other target is refused: the buffer is blanked and the field re-added so the empty
        // text shows, and the stored destination is dropped.
        d.field.assign(kFieldWidth, ' ');
        AddToField(d);
        d.destination.clear();
        FocusControl(kToField);
        AlertSound(3);
        return {false};
      }
      break;
    }
    default: break;
  }
  return c;
}

void ReportFailure(const Dialog& d, int16_t error) {
  ShowNotice("     " + FileUtilityErrorText(error, d.operation == kCopyFile) + "     ");
  AlertSound(1);
  // The error stays on screen for 28 ticks before the notice closes.
  WaitTicks(kFailureTicks);
  SetMouseShape(0);
  CloseWindow(kNoticeWindow);
}

}  // namespace

std::string FileUtilityErrorText(int16_t error, bool copying) {
  // The copy-only codes are tested before the DOS numbers, since -1 and -2 mean nothing there for
  // other operations.
  if (copying && error == kCopyNoSpace) return "Destination Disk Out of Space";
  if (copying && error == kCopyOntoItself) return "File Can Not be Copied Onto Itself";
  switch (error) {
    case 2: return "File Not Found";
    case 3: return "Path Not Found";
    case 5: return "Access Denied";
    case 15: return "Invalid Disk Drive";
    case 19: return "Disk Write-Protected";
    case 21: return "Drive Not Ready";
    case 25: return "Seek Error";
    case 26: return "Unknown Media Type";
    case 27: return "Sector Not Found";
    case 31: return "General Failure";
    // A non-negative code gets a space after '#': 4 gives "DOS Error # 4 Encountered", while -3
    // gives "DOS Error #-3 Encountered".
    default: return "DOS Error #" + std::string(error >= 0 ? " " : "") + std::to_string(error) + " Encountered";
  }
}

int FileUtilities(const std::string& drive, const std::string& directory, const std::string& name) {
  // A pattern, or no name at all (the directory itself), would stand for many files.
  if (name.empty() || name.find_first_of("*?") != std::string::npos) {
    AlertSound(3);
    return 0;
  }
  Dialog d;
  d.drive = drive;
  d.source = drive + directory + name;
  d.name = name;
  OpenDialog(d);
  int result = 0;
  for (;;) {
    int id = 0, done = 0, key = 0;
    RunControls(id, done, key);
    // Esc that no control took ends the dialog with result 0.
    if (!done && key == kKeyEsc) break;
    // The field reports whether or not `done` is set, so the destination is refreshed each time
    // typing ends.
    if (id == kToField) {
      d.destination = TrimText(d.field);
      continue;
    }
    if (!done) continue;
    if (id >= kDelete && id <= kMove) {
      d.operation = id;
      AddProcessText(d.operation);
      FocusControl(d.operation == kDeleteFile ? kProcess : kToField);
    } else if (id == kProcess) {
      // Every operation except Delete needs a destination; Process without one sounds the tone and
      // goes back to the field.
      if (d.operation != kDeleteFile && d.destination.empty()) {
        AlertSound(3);
        FocusControl(kToField);
        continue;
      }
      Carried c = CarryOut(d);
      if (!c.done) continue;
      if (c.error == 0) {
        result = -1;
        break;
      }
      // After a failure the loop goes on, so the user can change the destination or the operation
      // and try again.
      ReportFailure(d, c.error);
    } else if (id == kCancel) {
      break;
    }
  }
  CloseWindow(kWindow);
  return result;
}
