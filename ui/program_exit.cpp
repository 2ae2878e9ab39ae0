/*
 * Gathers the program's ways out, each of which ends by throwing ProgramEnd through EndProgram
 * instead of returning. LeaveProgram is the shared tail: it deletes the work files, returns to the
 * start drive and directory, sets the screen mode, silences the FM chip when one is detected, and
 * prints the title lines. AbortProgram closes every open DOS file and shows the abort box before
 * that tail. AnswerCloseRequest either leaves at once or sets CloseBoxPending, which
 * TakeCloseBoxRequest reports and clears once.
 */
#include "ui/program_exit.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "card/blaster.h"
#include "card/fm_calls.h"
#include "pc/dos.h"
#include "pc/fm_music_kit.h"
#include "pc/machine.h"
#include "pc/pump.h"
#include "records/program_state.h"
#include "soundfile/work_files.h"
#include "ui/window_kit.h"
#include "util/alert_sound.h"
#include "util/directory_library.h"

namespace {

constexpr int kTextMode = 0x03;
constexpr size_t kAbortNameWidth = 30;

// The handles are collected first, so no close runs while the files table is being iterated.
void CloseAllFiles() {
  std::vector<uint16_t> handles;
  for (const auto& [handle, file] : pc::Machine().dos.files) handles.push_back(handle);
  for (uint16_t handle : handles) pc::DosClose(handle);
}

// DeleteWorkFiles gets keepUntitled; only the unattended close sets it, and only when the kept
// sound's name counts as untitled.
[[noreturn]] void LeaveProgram(int status, bool keepUntitled = false) {
  ProgramState& p = Program();
  int16_t error = 0;
  DeleteWorkFiles(keepUntitled);
  // With no recorded start directory, the drive and directory stay as they are, and the error
  // codes of both calls are ignored.
  if (!p.StartDirectory.empty()) {
    SetDrive(int16_t(p.StartDrive), error);
    ChangeDirectory(p.StartDirectory, error);
  }
  SetScreenMode(kTextMode);
  if (p.Card.CardPresent && (DetectCard() & kDetectedFmChip)) FmSystemCall(pc::kFmKitSilence);
  // The output is flushed before EndProgram throws, so the title lines appear even though nothing
  // after this returns.
  std::printf("%s\n%s\n\n", p.TitleLine.c_str(), p.VersionLine.c_str());
  std::fflush(stdout);
  EndProgram(status);
}

}  // namespace

void EndProgram(int status) { throw ProgramEnd{status}; }

std::string AbortErrorLine(int errorNumber) {
  if (errorNumber == kErrorOutOfMemory) return "OUT OF MEMORY";
  return "Error Number " + std::to_string(errorNumber) + " Encountered";
}

// Longer names keep only their first 30 characters, so a 40-character path loses its last 10.
std::string AbortFileLine(const std::string& fileName) {
  std::string shown = IsUntitledFile(fileName) ? "UNTITLED" : fileName;
  return shown.substr(0, std::min(shown.size(), kAbortNameWidth));
}

void ExitProgram() { LeaveProgram(0); }

void AnswerCloseRequest() {
  ProgramState& p = Program();
  if (pc::Machine().closeReason == host::CloseReason::Unattended) {
    std::string kept = KeepUnsavedSound();
    if (!kept.empty())
      std::fprintf(stderr, "tonmeld: the unsaved sound is kept as %s\n", pc::DosToHostPath(kept).c_str());
    LeaveProgram(0, IsUntitledFile(kept));
  }
  // The close box with an untitled sound open only sets a flag, and the editor's loop asks the
  // question later.
  if (p.EditorOpen && IsUntitledFile(p.Editor.CurrentFile)) {
    p.CloseBoxPending = true;
    return;
  }
  ExitProgram();
}

bool TakeCloseBoxRequest() {
  ProgramState& p = Program();
  if (!p.CloseBoxPending) return false;
  p.CloseBoxPending = false;
  pc::ForgetCloseRequest();
  return true;
}

void AbortProgram(const std::string& fileName, int errorNumber) {
  SetWindowColour(1, 0);
  CloseAllFiles();
  DrawFrame(25, 8, 58, 12, 18, 78, "");
  PrintScreenText(27, 9, 78, "Tonmeld Abnormal Abort!");
  PrintScreenText(27, 10, 78, AbortErrorLine(errorNumber));
  PrintScreenText(27, 11, 78, AbortFileLine(fileName));
  // After the tone, the box stays until a key is read, with pc::Pump called between reads.
  AlertSound(1);
  while (ReadKey() == 0) pc::Pump();
  LeaveProgram(1);
}
