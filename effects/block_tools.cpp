#include "effects/block_tools.h"

#include <algorithm>
#include <cctype>

#include "effects/framework.h"
#include "effects/mute.h"
#include "effects/volume.h"
#include "soundfile/work_files.h"
#include "startup/program_state.h"
#include "util/driver_loading.h"
#include "util/handle_library.h"

namespace {

constexpr char kMuteTool = '2';
constexpr char kVolumeTool = '6';

// The length of the file on disk, -1 when it cannot be opened.
int32_t FileLengthOf(const std::string& name) {
  int16_t handle = OpenForReading(name);
  if (handle == 0) return -1;
  int32_t length = HandleLength(handle);
  CloseFile(handle);
  return length;
}

bool SameName(const std::string& a, const std::string& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
    return std::toupper(x) == std::toupper(y);
  });
}

// The in-place cut works on the editor's own marks and file: only when the block handed
// over is exactly the editor's block of its untitled sound.
bool CutsEditorBlockInPlace(const std::string& currentFile, int32_t markA, int32_t markB) {
  const EditorState& editor = Program().Editor;
  return SameName(currentFile, editor.CurrentFile) && markA == editor.MarkA &&
         markB == editor.MarkB && CanCutInPlace();
}

bool WritesNothing(int16_t, int16_t, int32_t, int32_t, Progress&) { return true; }

}  // namespace

bool BlockToolAvailable(const std::string& parameters) {
  if (parameters.empty()) return true;
  return parameters[0] == kMuteTool || parameters[0] == kVolumeTool;
}

EditOutcome RunBlockTool(const std::string& currentFile, const std::string& parameters,
                         int32_t markA, int32_t markB, Progress& progress) {
  if (!BlockToolAvailable(parameters)) return EditOutcome::Nothing;
  int32_t length = FileLengthOf(currentFile);
  if (length < 0) return EditOutcome::WriteFailed;
  // The terminator is never part of a block, whatever a grown block reached for.
  markB = std::clamp(markB, markA, std::max(markA, length - 1));

  if (parameters.empty()) {
    if (CutsEditorBlockInPlace(currentFile, markA, markB)) {
      return CutInPlace(progress) ? EditOutcome::HeaderChanged : EditOutcome::WriteFailed;
    }
    return RunBlockOperation(currentFile, markA, markB, WritesNothing, progress);
  }
  if (parameters[0] == kMuteTool) return RunBlockOperation(currentFile, markA, markB, BlockMute, progress);
  return RunBlockOperation(
      currentFile, markA, markB,
      [&parameters](int16_t input, int16_t output, int32_t a, int32_t b, Progress& p) {
        return BlockVolume(parameters, input, output, a, b, p);
      },
      progress);
}
