#include "ui/open_editor.h"

#include <cstdint>
#include <vector>

#include "records/program_state.h"
#include "soundfile/voc.h"
#include "soundfile/work_files.h"
#include "ui/edit_cycle.h"
#include "ui/editor_loop.h"
#include "ui/editor_screen.h"
#include "ui/file_error_box.h"
#include "ui/low_disk_notice.h"
#include "ui/mark_drawing.h"
#include "ui/open_conversions.h"
#include "ui/waveform.h"
#include "ui/window_kit.h"
#include "util/directory_library.h"
#include "util/driver_loading.h"
#include "util/handle_library.h"

namespace {

constexpr size_t kHeaderBytes = 2040;
constexpr int kArrowPointer = 0;

enum class Opened { Ready, Again, Leave };

// Warns when the current drive has no room for two more copies of the sound.
void CheckDiskSpace(int32_t fileLength) {
  int32_t total = 0, free = 0;
  int16_t error = 0;
  DiskSpace(0, total, free, error);
  if (error == 0 && 2 * int64_t(fileLength) > int64_t(free)) LowDiskNotice(free);
}

// Opening a sound up to its drawing: the facts, the panel and the conversions. The file stays
// open (as `handle`) only when the sound is Ready to be drawn.
Opened OpenSound(int16_t& handle) {
  EditorState& editor = Program().Editor;
  editor.EndEditLoop = false;
  SelectFont(1);
  SetWindowColour(1, 49);
  handle = OpenForReading(editor.CurrentFile);
  if (handle < 1) {
    FileErrorBox(2);
    CloseWindow(4);
    editor.ReloadRequested = false;
    return Opened::Leave;
  }
  // Positions are 32-bit: a file of 2 GB or more has no length to show.
  int32_t length = HandleLength(handle);
  if (length < 0) {
    RefuseOpening(TooLargeNotice(EditingFileName(editor.CurrentFile)), handle);
    editor.ReloadRequested = false;
    return Opened::Leave;
  }
  std::vector<uint8_t> header(kHeaderBytes, 0);
  ReadBytes(handle, header);
  ComputeSoundFacts(header, length);
  PrintStatusPanel(!editor.ReloadRequested);

  HideWindowCursor(1);
  editor.SelectedButton = 1;
  // The pointer is hidden already: the file window's and the event loop's go with them.
  ClearWaveArea();
  CheckDiskSpace(editor.FileLength);

  switch (NormaliseOnOpen(handle, header, editor.FileLength)) {
    case FlattenResult::Unchanged:
      return Opened::Ready;
    case FlattenResult::Refused:
    case FlattenResult::WriteFailed:
      editor.ReloadRequested = false;
      return Opened::Leave;
    case FlattenResult::Converted:
      break;
  }
  if (!AdoptWorkFile()) {
    // The converted sound could not be finished: nothing of it is kept.
    WriteFailedNotice();
    editor.ReloadRequested = false;
    return Opened::Leave;
  }
  SetMouseShape(kArrowPointer);
  return Opened::Again;
}

// The editor counts as open, for what the window's close box does, until it returns to
// the file cycle by any road.
class EditorOpenScope {
 public:
  EditorOpenScope() { Program().EditorOpen = true; }
  ~EditorOpenScope() { Program().EditorOpen = false; }
  EditorOpenScope(const EditorOpenScope&) = delete;
  EditorOpenScope& operator=(const EditorOpenScope&) = delete;
};

}  // namespace

void OpenEditor() {
  EditorState& editor = Program().Editor;
  EditorOpenScope open;
  for (;;) {
    int16_t handle = -1;
    Opened opened = OpenSound(handle);
    if (opened == Opened::Leave) return;
    if (opened == Opened::Again) continue;
    DrawWaveform(handle);
    PrintNameRow();
    editor.ReloadRequested = false;
    RunEditorLoop();
    if (editor.MarkerColumn != 0) {
      ErasePositionMarker(editor.MarkerColumn);
      editor.MarkerColumn = 0;
    }
    HideMouse();
    if (!editor.ReloadRequested) return;
  }
}
