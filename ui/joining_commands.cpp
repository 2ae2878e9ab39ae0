#include "ui/joining_commands.h"

#include <algorithm>
#include <optional>
#include <string>

#include "effects/operations.h"
#include "pc/dos.h"
#include "records/program_state.h"
#include "soundfile/flatten.h"
#include "soundfile/work_files.h"
#include "ui/edit_cycle.h"
#include "ui/editor_screen.h"
#include "ui/file_screen.h"
#include "ui/joining_dialogs.h"
#include "ui/mark_drawing.h"
#include "ui/notices.h"
#include "ui/screen_progress.h"
#include "ui/waveform.h"
#include "ui/window_kit.h"
#include "util/directory_library.h"
#include "util/text.h"

namespace {

constexpr int32_t kLastColumn = 639;
// The other sound brought to one lead, beside the work files; an import never has to be.
const char* const kOneLeadFile = "$$JOIN.VOC";
// A mix's columns count from the end of the extended lead.
constexpr int32_t kMixColumnBase = 40;

EditorState& Editor() { return Program().Editor; }

int32_t DataLength() {
  const EditorState& e = Editor();
  return std::max(0, e.FileLength - e.DataOffset - 1);
}

// The drive and directory the editor works in, to come back to after the file window.
struct Place {
  int drive = 0;
  std::string directory;
};

Place CurrentPlace() {
  Place place{pc::DosCurrentDrive(), ""};
  pc::DosGetCurrentDirectory(0, place.directory);
  return place;
}

void GoBackTo(const Place& place) {
  pc::DosSetCurrentDrive(place.drive);
  pc::DosChangeDirectory("\\" + place.directory);
}

// A name with its drive and directory, upper-cased, to tell whether two names are one file.
std::string FullName(const std::string& name) {
  std::string upper = UpperText(TrimText(name));
  if (upper.find(':') != std::string::npos) return upper;
  std::string drive(1, char('A' + pc::DosCurrentDrive()));
  if (!upper.empty() && upper[0] == '\\') return drive + ":" + upper;
  std::string directory;
  pc::DosGetCurrentDirectory(0, directory);
  return drive + ":\\" + (directory.empty() ? "" : UpperText(directory) + "\\") + upper;
}

// Runs the operation with the status-area progress and adopts what it wrote.
void RunJoining(OperationId id, const OperationParameters& parameters) {
  StatusAreaProgress progress;
  AdoptOutcome(RunOperation(OperationOf(id), Editor().CurrentFile, std::nullopt, parameters, progress));
}

// The file window in Insert or Mix In mode; the editor's sound, place and view come back.
std::string ChooseOtherSound(bool mix) {
  EditorState& e = Editor();
  std::string current = e.CurrentFile;
  Place place = CurrentPlace();
  int32_t type = e.FileTypeCode;
  float playingTime = e.PlayingTime;
  std::string chosen = FileSelectionScreen(mix ? FileWindowMode::MixIn : FileWindowMode::Insert);
  e.FileTypeCode = type;
  e.PlayingTime = playingTime;
  e.CurrentFile = current;
  GoBackTo(place);
  ClearWaveArea();
  RepaintWaveform(e.FileTypeCode);
  if (e.MarkerColumn != 0) DrawPositionMarker(e.MarkerColumn);
  // An import clears the panel and the bar as it shows its progress there.
  PrintStatusPanel(true);
  PrintNameRow();
  ResetStatusArea();
  Program().FileScreenMode = FileWindowMode::Select;
  return TrimText(chosen);
}

void JoinOtherSound(const std::string& other, bool mix) {
  EditorState& e = Editor();
  OperationId id = mix ? OperationId::Mix : OperationId::Insert;
  OtherSound parameters{other, 0, 1.0f};
  if (std::string refusal = OperationOf(id).refusal(e.CurrentFile, parameters); !refusal.empty()) {
    TimedNotice(refusal);
    return;
  }
  if (mix) {
    std::optional<float> volume = MixVolumeDialog();
    if (!volume) return;
    parameters.Volume = *volume;
  }
  PointMode mode = mix ? PointMode::Mix : PointMode::Insert;
  int32_t selected = SelectPoint(e.CurrentFile, e.MarkerColumn, mode);
  if (selected == 0) {
    ClearPointStatus();
    return;
  }
  parameters.Point = PointOfSelection(selected, e.BytesPerColumn, DataLength(), mode);
  RunJoining(id, parameters);
  ClearPointStatus();
}

}  // namespace

int32_t PointOfSelection(int32_t selected, int32_t bytesPerColumn, int32_t dataLength, PointMode mode) {
  if (selected > 0) return selected;
  int32_t column = -selected;
  if (mode != PointMode::Silence && column == kLastColumn) return dataLength;
  if (mode != PointMode::Mix) return column * bytesPerColumn;
  if (column == 1) return 0;
  return std::max(0, column * bytesPerColumn - kMixColumnBase);
}

void InsertOrMixIn(bool mix) {
  std::string other = ChooseOtherSound(mix);
  if (other.empty() || FileExists(other) != 1) return;
  if (FullName(other) != FullName(Editor().CurrentFile)) {
    // Several blocks or a new-format lead come to one lead in the work folder first.
    ScreenProgress progress;
    switch (OneLeadCopy(other, kOneLeadFile, progress)) {
      case FlattenResult::Converted: JoinOtherSound(kOneLeadFile, mix); break;
      case FlattenResult::WriteFailed: WriteFailedNotice(); break;
      default: JoinOtherSound(other, mix); break;
    }
  }
  int16_t ignored;
  DeleteFiles(kOneLeadFile, ignored);
  if (EndsWith(UpperText(other), kImportFile)) DeleteFiles(other, ignored);
}

void InsertSilenceCommand() {
  EditorState& e = Editor();
  int32_t selected = SelectPoint(e.CurrentFile, e.MarkerColumn, PointMode::Silence);
  std::optional<float> seconds;
  if (selected != 0) seconds = SilenceDialog();
  if (seconds) {
    RunJoining(OperationId::Silence,
               SilenceInsert{PointOfSelection(selected, e.BytesPerColumn, DataLength(), PointMode::Silence), *seconds});
  }
  ClearPointStatus();
}
