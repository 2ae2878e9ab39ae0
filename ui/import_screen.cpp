/*
 * Puts dialogs and notices around the import, which does not use the screen itself. ImportSound
 * clears its part of the screen and refuses a read-only source. Otherwise it fills ImportQuestions
 * with callbacks to AskSndRate and ExtractModSample, so the import can ask the user while it runs,
 * and turns the outcome into the written name or a refusal. Window 4 is the dialog window shared
 * by the rate question and the MOD sample list; Refuse closes it and puts back the arrow pointer.
 */
#include "ui/import_screen.h"

#include <vector>

#include "pc/machine.h"
#include "pc/video.h"
#include "soundfile/import.h"
#include "soundfile/mod_sample.h"
#include "soundfile/work_files.h"
#include "ui/notices.h"
#include "ui/screen_progress.h"
#include "ui/window_kit.h"
#include "util/alert_sound.h"
#include "util/directory_library.h"
#include "util/timing.h"

namespace {

constexpr int kDialogWindow = 4;
constexpr int kArrowPointer = 0;
constexpr int kReadOnly = 0x01;
constexpr int kLowestSndRate = 4000;
constexpr int kHighestSndRate = 23000;

// Sounds `alerts` tones, none when it is 0, and keeps the notice up for 22 ticks before closing
// the window.
void Refuse(const std::string& notice, int alerts) {
  ShowNotice(notice);
  for (int i = 0; i < alerts; i++) AlertSound(1);
  WaitTicks(22);
  CloseWindow(kDialogWindow);
  SetMouseShape(kArrowPointer);
}

std::string WithoutTrailingBlanks(std::string text) {
  // A source of all blanks becomes "".
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// The digits at the front of the field; a blank (after Del) ends the number.
int64_t FieldNumber(const std::string& value) {
  // Digits build the number left to right: "00440" gives 440 and "12 3" gives 12. An empty field,
  // or one that starts with a non-digit, gives 0.
  int64_t number = 0;
  for (char c : value) {
    if (c < '0' || c > '9') break;
    number = number * 10 + (c - '0');
  }
  return number;
}

}  // namespace

int32_t AskSndRate() {
  OpenWindow(26, 8, 51, 12, 17, 31, "Import .SND File", true, kDialogWindow);
  SetWindowColour(kDialogWindow, 27);
  SelectWindow(kDialogWindow);
  HideWindowCursor(kDialogWindow);
  std::string value;
  for (;;) {
    // Each try starts again with five zeros.
    value = "00000";
    BeginControls(kDialogWindow, 1, 1);
    AddInputField(1, 2, 1, "Sample Rate:", 27, 0, "0123456789", value);
    int id = 0, done = 0, key = 0;
    while (!done || key != kKeyEnter) RunControls(id, done, key);
    int64_t rate = FieldNumber(value);
    // For example, 22050 is accepted, while 3000 sounds tone 3 and the field is asked again.
    if (rate >= kLowestSndRate && rate <= kHighestSndRate) {
      CloseWindow(kDialogWindow);
      return int32_t(rate);
    }
    AlertSound(3);
  }
}

int16_t ExtractModSample(const std::string& module, const std::string& output) {
  // An unreadable module returns 0 before any window opens.
  std::optional<ModModule> read = ReadModModule(module);
  if (!read) return 0;
  std::vector<std::string> texts;
  // The list keeps the order of the entries, so a list position is also an entry index.
  for (const ModEntry& entry : read->entries) texts.push_back(entry.text);

  OpenWindow(20, 2, 59, 16, 28, 31, "EXTRACT MOD SAMPLE", true, kDialogWindow);
  HideWindowCursor(kDialogWindow);
  // The name goes on the first row inside the frame and the list beneath it.
  PrintWindowText(kDialogWindow, 1, 1, 31, "Name: " + read->songName);
  BeginControls(kDialogWindow, 1, 1);
  AddListBox(1, 2, 2, 32, 10, texts, int(texts.size()), 31, 31);
  int chosen = -1;
  while (chosen < 0) {
    int id = 0, done = 0, key = 0;
    RunControls(id, done, key);
    // When list 1 finishes, `key` is the 1-based position of the choice. Esc before then leaves
    // `chosen` at -1.
    if (done && id == 1 && key >= 1) chosen = key - 1;
    else if (!done && key == kKeyEsc) break;
  }
  CloseWindow(kDialogWindow);
  if (chosen < 0) return 0;

  ScreenProgress progress;
  switch (WriteModSample(module, read->entries[size_t(chosen)], output, progress)) {
    case ModCopy::Written: return -1;
    case ModCopy::Missing: Refuse(kModMissingNotice, 1); return 0;
    case ModCopy::WriteFailed: Refuse(std::string(kImportWriteNotice), 1); return 0;
  }
  return 0;
}

std::string ImportSound(std::string& source, bool insertFlag) {
  pc::Video& video = pc::Machine().video;
  pc::FillBox(video, 270, 266, 632, 342, 3);
  DiscardWindow(5);
  SelectFont(3);
  pc::FillBox(video, 320, 275, 588, 328, 3);
  source = WithoutTrailingBlanks(source);

  int16_t error = 0;
  FileFacts facts = FileInfo(source, error);
  ImportOutcome outcome;
  std::string output = ImportOutputName(source, insertFlag);
  // The read-only bit is tested only when FileInfo succeeded; a failed lookup goes on to the
  // import.
  if (error == 0 && (facts.attributes & kReadOnly)) {
    outcome.notice = WriteProtectedNotice(source);
    outcome.alerts = 1;
  } else {
    ImportQuestions questions;
    // AskSndRate always returns a rate, so this optional is never empty. ExtractModSample's -1
    // becomes true and its 0 becomes false.
    questions.sndRate = [] { return std::optional<int32_t>(AskSndRate()); };
    questions.modSample = [](const std::string& module, const std::string& target) {
      return ExtractModSample(module, target) != 0;
    };
    ScreenProgress progress;
    outcome = ImportFile(source, output, questions, progress);
    // The untitled work file goes into the current directory, which may take none.
    if (!insertFlag && outcome.notice == kImportWriteNotice) {
      std::string folder = WorkFolderRefusal();
      if (!folder.empty()) outcome.notice = folder;
    }
  }
  // A refusal or a cancel falls through to the lines below, which empty `source` and return "".
  switch (outcome.status) {
    case ImportStatus::Imported:
      SetMouseShape(kArrowPointer);
      pc::FillBox(video, 6, 263, 633, 343, 3);
      return output;
    case ImportStatus::Refused: Refuse(outcome.notice, outcome.alerts); break;
    case ImportStatus::Cancelled: break;
  }
  source.clear();
  return "";
}
