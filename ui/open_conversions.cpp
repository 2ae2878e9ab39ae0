/*
 * Decides what happens to an opened VOC file: it goes to the editor as it is, is converted into
 * the work file kEditFile, or is refused. New-format files are converted without asking. Other
 * files go through CheckVocLayout, and a multi-block one asks the user before FlattenVoc rewrites
 * it. A failed conversion deletes the work file and shows why, and every path returning anything
 * but Unchanged has closed the handle.
 */
#include "ui/open_conversions.h"

#include <string>

#include "effects/framework.h"
#include "records/program_state.h"
#include "soundfile/voc.h"
#include "ui/edit_cycle.h"
#include "ui/notices.h"
#include "ui/screen_progress.h"
#include "ui/window_kit.h"
#include "util/alert_sound.h"
#include "util/directory_library.h"
#include "util/handle_library.h"
#include "util/timing.h"

namespace {

constexpr int kDialogWindow = 4;
constexpr int kArrowPointer = 0;
constexpr int kRefusalTicks = 22;

enum Choice { kConvertIt = 1, kProcessAnyway };

std::string ShownName() {
  const std::string& name = Program().Editor.CurrentFile;
  // The text after the last backslash is shown; a name without one is shown whole.
  size_t slash = name.rfind('\\');
  return slash == std::string::npos ? name : name.substr(slash + 1);
}

// A conversion that could not be completed leaves no half-written work file behind; one
// that could not write says why.
FlattenResult ConversionFailed(FlattenResult result) {
  int16_t error = 0;
  DeleteFiles(kEditFile, error);
  // WriteFailed gets the shared write-failure text; any other failure names the file, padded by
  // two spaces on each side.
  ShowNotice(result == FlattenResult::WriteFailed ? WriteFailedText() : "  Could not convert " + ShownName() + "  ");
  AlertSound(1);
  WaitTicks(kRefusalTicks);
  CloseWindow(kDialogWindow);
  SetMouseShape(kArrowPointer);
  return result;
}

Choice AskToConvert() {
  OpenWindow(18, 5, 61, 13, 17, 31, "CONVERT TO RAW FILE", true, kDialogWindow);
  SetWindowColour(kDialogWindow, 31);
  SelectWindow(kDialogWindow);
  WriteWindowText(
      "\n  This sound file is Multi-Blocked and\n  will NOT process cleanly without first\n"
      "  being converted to a RAW file.");
  HideWindowCursor(kDialogWindow);
  BeginControls(kDialogWindow, 2, kConvertIt);
  AddButton(kConvertIt, 8, 6);
  SetButtonCaption(kConvertIt, "Convert It");
  AddButton(kProcessAnyway, 29, 6);
  SetButtonCaption(kProcessAnyway, "Process Anyway");
  SetMouseShape(kArrowPointer);
  ShowMouse();
  // Esc leaves this default, so escaping means processing the file as it is.
  Choice choice = kProcessAnyway;
  for (;;) {
    int id = 0, done = 0, key = 0;
    RunControls(id, done, key);
    // Only a completed press of one of the two buttons decides; any other event just goes round
    // the loop again.
    if (done && (id == kConvertIt || id == kProcessAnyway)) {
      choice = Choice(id);
      break;
    }
    if (key == kKeyEsc) break;
  }
  HideMouse();
  CloseWindow(kDialogWindow);
  return choice;
}

}  // namespace

FlattenResult RefuseOpening(const std::string& notice, int16_t handle) {
  ShowNotice(notice);
  AlertSound(1);
  // Two alerts mark a refusal, against the single alert of a failed conversion.
  AlertSound(1);
  WaitTicks(kRefusalTicks);
  CloseWindow(kDialogWindow);
  CloseFile(handle);
  SetMouseShape(kArrowPointer);
  return FlattenResult::Refused;
}

FlattenResult NormaliseOnOpen(int16_t handle, const std::vector<uint8_t>& header,
                              int32_t fileLength) {
  int32_t code = QueryHeader(header, kAskFileType);
  // The new-format type codes are taken as one contiguous range, kTypeNewMono8 to
  // kTypeNewStereo16.
  if (code >= kTypeNewMono8 && code <= kTypeNewStereo16) {
    ScreenProgress progress;
    FlattenResult result = ConvertNewFormat(handle, fileLength, header, kEditFile, progress);
    CloseFile(handle);
    if (result != FlattenResult::Converted) return ConversionFailed(result);
    SetMouseShape(kArrowPointer);
    return result;
  }

  std::string refusal;
  FlattenResult layout = CheckVocLayout(header, fileLength, ShownName(), refusal);
  if (layout == FlattenResult::Refused) return RefuseOpening(refusal, handle);
  // The dialog runs only when the layout is neither refused nor unchanged, so a plain single-block
  // file never sees it.
  if (layout == FlattenResult::Unchanged || AskToConvert() == kProcessAnyway) {
    return FlattenResult::Unchanged;
  }

  ScreenProgress progress;
  std::vector<uint8_t> flattened = header;
  // FlattenVoc is given the Esc check as a callback; any result but Converted then goes through
  // ConversionFailed.
  auto escPressed = [] { return ReadKey() == kKeyEsc; };
  FlattenResult result = FlattenVoc(handle, fileLength, kEditFile, flattened, code, progress, escPressed);
  CloseFile(handle);
  if (result != FlattenResult::Converted) return ConversionFailed(result);
  SetMouseShape(kArrowPointer);
  return result;
}
