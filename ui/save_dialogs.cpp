#include "ui/save_dialogs.h"

#include <array>
#include <cctype>
#include <cstdint>

#include "records/program_state.h"
#include "soundfile/export.h"
#include "soundfile/work_files.h"
#include "ui/notices.h"
#include "ui/window_kit.h"
#include "util/alert_sound.h"
#include "util/directory_library.h"
#include "util/progress.h"
#include "util/text.h"
#include "util/timing.h"

namespace {

constexpr int kDialogWindow = 4;
constexpr int kScreenWindow = 1;
constexpr int kFrameAttribute = 17;
constexpr int kTextAttribute = 31;
constexpr int kBoldFont = 1;
constexpr int kSmallFont = 2;
constexpr int kRegularFont = 3;
constexpr int kArrowPointer = 0;
constexpr int kNoticeTicks = 18;

constexpr int kSaveNameWidth = 29;
constexpr int kNameNameWidth = 25;

enum SaveControl { kNameField = 1, kSaveFile, kReturnToEdit, kDontSave, kFirstFormat };
constexpr int kSaveControlCount = 8;

// The formats in the order of their option buttons, which is also the order in which a
// typed name is searched for them.
constexpr std::array<const char*, 4> kExtensions = {".VOC", ".WAV", ".SND", ".SAM"};
constexpr int kVoc = 0;

enum class Answer { OverWrite, NewName };

std::string BaseName(const std::string& name) {
  size_t slash = name.rfind('\\');
  return slash == std::string::npos ? name : name.substr(slash + 1);
}

// Gives a name with no extension of its own the chosen one, on an 8-character stem.
std::string WithExtension(const std::string& name, const std::string& extension) {
  if (name.find('.') != std::string::npos) return name;
  return name.substr(0, 8) + extension;
}

// The export draws only its bar: the dialog's window is still open beneath it.
class ExportBar final : public Progress {
 public:
  void Begin(const std::string&, int32_t total) override {
    total_ = total;
    ProgressBar(total_, 0, 0);
  }
  void Retitle(const std::string&) override {}
  void Update(int32_t done) override { ProgressBar(total_, done, 1); }
  void End() override {}

 private:
  int32_t total_ = 0;
};

// A notice where the dialog was, for a moment; Finish takes it away.
void NoticeInPlaceOfDialog(const std::string& text, int alert) {
  CloseWindow(kDialogWindow);
  ShowNotice(text);
  if (alert) AlertSound(alert);
  SetMouseShape(kArrowPointer);
  WaitTicks(kNoticeTicks);
}

// "Already on File!" with its two buttons; Esc keeps the file.
Answer AskOverWrite(int textColumn, int row, int overWriteColumn, int newNameColumn,
                    const std::string& name, bool alert) {
  SelectWindow(kDialogWindow);
  HideWindowCursor(kDialogWindow);
  SetWindowTitle(kDialogWindow, 0, kTextAttribute, name);
  SelectFont(kBoldFont);
  SetWindowCursor(kDialogWindow, textColumn, 1);
  WriteWindowText("Already on File!");
  SelectFont(kRegularFont);
  if (alert) AlertSound(3);
  BeginControls(kDialogWindow, 2, 1);
  AddButton(1, overWriteColumn, row);
  SetButtonCaption(1, "Over Write");
  AddButton(2, newNameColumn, row);
  SetButtonCaption(2, "New Name");
  for (;;) {
    int id = 0, done = 0, key = 0;
    RunControls(id, done, key);
    if (done && id == 1) return Answer::OverWrite;
    if ((done && id == 2) || key == kKeyEsc) return Answer::NewName;
  }
}

void PrintPathText() {
  int16_t error = 0;
  int drive = GetDrive(error);
  std::string directory = GetCurrentDirectory(0);
  std::string path = std::string(1, char('A' + drive - 1)) + ":" + directory;
  if (path.back() != '\\') path += "\\";
  SelectFont(kSmallFont);
  PrintWindowText(kDialogWindow, 11, 3, kTextAttribute, path.substr(0, 29));
  SelectFont(kRegularFont);
}

// One pass of the dialog: the push button chosen (Esc counts as "Return to Edit", Alt-D as
// "Don't Save"), with the typed name in `name`. Choosing a format keeps the dialog running.
int RunSavePass(SaveMode mode, int& format, std::string& name) {
  SelectWindow(kDialogWindow);
  SetWindowTitle(kDialogWindow, 0, kTextAttribute,
                 mode == SaveMode::SaveAs ? "SAVE FILE AS..." : "SAVE WORK FILE");
  PrintPathText();
  name.assign(kSaveNameWidth, ' ');
  BeginControls(kDialogWindow, kSaveControlCount, kNameField);
  AddInputField(kNameField, 1, 1, "File Name:", kTextAttribute, 0, "", name);
  const char* captions[] = {"Save File", "Return to Edit", "Don't Save"};
  for (int i = 0; i < 3; i++) {
    AddButton(kSaveFile + i, 7, 5 + 2 * i);
    SetButtonCaption(kSaveFile + i, captions[i]);
  }
  for (int i = 0; i < int(kExtensions.size()); i++) {
    AddOptionButton(kFirstFormat + i, 25, 5 + i, 1, std::string("Save as ") + kExtensions[size_t(i)],
                    format == i);
  }
  for (;;) {
    int id = 0, done = 0, key = 0;
    RunControls(id, done, key);
    if (!done) {
      // Esc never writes a file.
      if (key == kKeyEsc) return kReturnToEdit;
      if (key == kKeyAltD) return kDontSave;
      continue;
    }
    if (id >= kFirstFormat && id < kFirstFormat + int(kExtensions.size())) {
      format = id - kFirstFormat;
      FocusControl(kNameField);
      continue;
    }
    // Enter on the name field saves.
    return id == kNameField ? kSaveFile : id;
  }
}

// Puts the sound under `name` in the chosen format; true when every byte arrived.
bool WriteSound(const std::string& source, SaveMode mode, int format, const std::string& name) {
  int16_t error = 0;
  if (format != kVoc) {
    ExportBar bar;
    return ExportSound(name, source, kExtensions[size_t(format)], bar);
  }
  bool untitled = SameName(BaseName(source), kUntitledFile);
  if (mode == SaveMode::SaveAs && !untitled) {
    CopyFiles(source, name, error);
  } else {
    RenameFiles(kUntitledFile, name, error);
  }
  return error == 0;
}

std::string Finish(const std::string& name) {
  CloseWindow(kDialogWindow);
  HideWindowCursor(kScreenWindow);
  return name;
}

}  // namespace

std::string SaveSoundDialog(const std::string& source, SaveMode mode) {
  SaveOutcome& result = Program().Editor.SaveResult;
  int format = kVoc;
  result = SaveOutcome::Saved;
  SelectFont(kRegularFont);
  OpenWindow(18, 5, 64, 16, kFrameAttribute, kTextAttribute, "", true, kDialogWindow);
  std::string typed;
  for (;;) {
    int chosen = RunSavePass(mode, format, typed);
    if (chosen == kReturnToEdit) {
      result = SaveOutcome::ReturnToEdit;
      return Finish("");
    }
    if (chosen == kDontSave) {
      result = SaveOutcome::NothingWritten;
      int16_t error = 0;
      if (mode == SaveMode::WorkFile) DeleteFiles(kUntitledFile, error);
      return Finish("");
    }
    std::string name = TrimText(typed);
    if (name.empty()) {
      AlertSound(3);
      continue;
    }
    // DOS names have no case: "trap.wav" is a WAV file too.
    std::string upper = UpperText(name);
    for (int i = 0; i < int(kExtensions.size()); i++) {
      if (upper.find(kExtensions[size_t(i)]) != std::string::npos) format = i;
    }
    std::string local = BaseName(name);
    bool pathTyped = local != name;
    name = WithExtension(local, kExtensions[size_t(format)]);
    // Saving onto the source itself would destroy what is being saved.
    if (SameName(name, BaseName(source))) {
      if (mode == SaveMode::SaveAs) {
        result = SaveOutcome::NothingWritten;
        return Finish("");
      }
      AlertSound(3);
      continue;
    }
    if (FileExists(name) == 1) {
      if (AskOverWrite(16, 4, 13, 29, name, true) == Answer::NewName) continue;
      int16_t error = 0;
      DeleteFiles(name, error);
    }
    // A directory of that name would take the sound in under a name of its own.
    if (FileExists(name) == 2 || !WriteSound(source, mode, format, name)) {
      // Nothing half-written is left behind, and the sound stays where it was.
      int16_t error = 0;
      if (FileExists(name) == 1) DeleteFiles(name, error);
      NoticeInPlaceOfDialog("  Could not write " + name + "  ", 1);
      // Leaving the editor now would abandon the untitled sound: stay with it.
      result = mode == SaveMode::WorkFile ? SaveOutcome::ReturnToEdit : SaveOutcome::NothingWritten;
      return Finish("");
    }
    if (pathTyped) NoticeInPlaceOfDialog("  File Saved in Current Directory!  ", 0);
    return Finish(format == kVoc ? name : kImportFile);
  }
}

std::string NameSoundDialog() {
  HideWindowCursor(kScreenWindow);
  SelectFont(kRegularFont);
  OpenWindow(20, 8, 61, 12, kFrameAttribute, kTextAttribute, "", true, kDialogWindow);
  Program().Editor.SaveResult = SaveOutcome::Saved;
  std::string typed;
  for (;;) {
    SelectWindow(kDialogWindow);
    SetWindowTitle(kDialogWindow, 0, kTextAttribute, "Entering File Name");
    typed.assign(kNameNameWidth, ' ');
    BeginControls(kDialogWindow, 1, 1);
    AddInputField(1, 1, 1, "File Name:", kTextAttribute, 0, "", typed);
    int id = 0, done = 0, key = 0;
    while (!done && key != kKeyEsc) RunControls(id, done, key);
    if (!done) return Finish("");
    std::string name = TrimText(typed);
    if (name.empty()) continue;
    name = WithExtension(BaseName(name), ".VOC");
    // The untitled sound is renamed to this name: its own name would delete it, and a
    // directory's would move it into the directory.
    if (SameName(name, kUntitledFile) || FileExists(name) == 2) {
      AlertSound(3);
      continue;
    }
    if (FileExists(name) == 1) {
      if (AskOverWrite(1, 1, 21, 31, name, false) == Answer::NewName) {
        PrintWindowText(kDialogWindow, 21, 3, kTextAttribute, std::string(16, '\xC4'));
        continue;
      }
      int16_t error = 0;
      DeleteFiles(name, error);
    }
    return Finish(name);
  }
}
