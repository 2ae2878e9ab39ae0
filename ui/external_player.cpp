#include "ui/external_player.h"

#include "pc/command_interpreter.h"
#include "records/program_state.h"
#include "ui/file_info_panel.h"
#include "ui/notices.h"
#include "ui/window_kit.h"
#include "util/directory_library.h"
#include "util/player_config.h"
#include "util/text.h"

namespace {

constexpr int kNoticeWindow = 4;
constexpr size_t kShownProgramLength = 48;

struct MessageFileRemoval {
  std::string path;
  ~MessageFileRemoval() {
    int16_t error = 0;
    DeleteFiles(path, error);
  }
};

// The template that serves the file: the recorder's, or the player's for the last of
// ".WAV", ".SND", ".VOC" that the name holds; 0 for none.
int ChooseEntry(const std::string& upperName, PlayerPurpose purpose) {
  const std::vector<std::string>& table = Program().PlayerTable;
  auto configured = [&table](int entry) { return size_t(entry) < table.size() && !table[size_t(entry)].empty(); };
  if (purpose == PlayerPurpose::Record) return configured(kRecorderEntry) ? kRecorderEntry : 0;
  int entry = 0;
  if (configured(kWavPlayerEntry) && upperName.find(".WAV") != std::string::npos) entry = kWavPlayerEntry;
  if (configured(kSndPlayerEntry) && upperName.find(".SND") != std::string::npos) entry = kSndPlayerEntry;
  if (configured(kVocPlayerEntry) && upperName.find(".VOC") != std::string::npos) entry = kVocPlayerEntry;
  return entry;
}

}  // namespace

bool RunExternalPlayer(const std::string& fileName, PlayerPurpose purpose, int32_t sampleRate, int32_t fileTypeCode) {
  std::string name = UpperText(fileName);
  if (name.find('*') != std::string::npos) return false;
  int entry = ChooseEntry(name, purpose);
  if (entry == 0) return false;

  bool windowShown = purpose != PlayerPurpose::PlayFromEditor;
  if (purpose == PlayerPurpose::PlayWithPanel) FileInformationPanel(name, -1);
  const EditorState& e = Program().Editor;
  pc::CommandLine command = BuildPlayerCommand(Program().PlayerTable, entry, name, sampleRate, e.RecordStereo != 0,
                                               e.RecordingSource, fileTypeCode);
  if (purpose == PlayerPurpose::Record) ShowNotice("   Press ESC to End Recording   ");

  pc::CommandOutcome outcome;
  {
    // The program's output goes also when the program quits while it runs (the window
    // closed), by which time the current directory is the start-up one again.
    MessageFileRemoval removal{CompletePath("$PLAYER.MSG")};
    outcome = pc::RunCommand(command, "$player.msg");
  }
  if (windowShown) {
    CloseWindow(kNoticeWindow);
    SetMouseShape(0);
  }

  if (outcome.end == pc::CommandEnd::NotStarted) {
    std::string program = outcome.program.empty() ? TrimText(Program().PlayerTable[size_t(entry)]) : outcome.program;
    if (program.size() > kShownProgramLength) program = program.substr(0, kShownProgramLength - 3) + "...";
    TimedNotice("  Could not start " + program + "  ");
    return false;
  }
  return true;
}
