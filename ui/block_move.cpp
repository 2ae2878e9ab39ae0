#include "ui/block_move.h"

#include <algorithm>
#include <string>

#include "effects/operations.h"
#include "pc/machine.h"
#include "pc/video.h"
#include "records/program_state.h"
#include "ui/block_selection.h"
#include "ui/edit_cycle.h"
#include "ui/editor_screen.h"
#include "ui/mark_drawing.h"
#include "ui/screen_progress.h"
#include "ui/waveform.h"
#include "ui/window_kit.h"

namespace {

constexpr int kLeftNumber = 0;
constexpr int kPanelColour = 3;
constexpr int kWaveTop = 128, kWaveBottom = 257;
// Column offsets count from the end of the extended lead, whatever the lead.
constexpr int32_t kColumnOffsetBase = 40;

// The column of a left press left of the block's first column or right of the column after
// its last; presses elsewhere count for nothing, and keys are dropped.
int PointOutsideBlock(int firstColumn, int lastColumn) {
  ForgetMousePresses();
  for (;;) {
    int status = 0, count = 0, x = 0, y = 0;
    ReadMousePress(kLeftNumber, status, count, x, y);
    if (count > 0 && (x < firstColumn || x > lastColumn + 1)) return x;
    ReadKey();
  }
}

}  // namespace

void MoveOrCopyBlock() {
  EditorState& e = Program().Editor;
  bool copy = e.CopyFlag;
  e.CopyFlag = false;
  if (e.BytesPerColumn <= 0) {
    AdoptOutcome(EditOutcome::TooShort);
    return;
  }
  int first = e.MarkA / e.BytesPerColumn + 1, last = e.MarkB / e.BytesPerColumn + 1;
  if (e.ZoomLevel > 0) {
    e.Zoomed = false;
    e.ZoomStep = 0;
    e.ZoomLevel = 0;
    ClearWaveArea();
    RepaintWaveform(e.FileTypeCode);
    DrawMark(first);
    DrawMark(last);
    DrawBlockBox(first, last);
    PrintFullViewZoomLabel();
  }
  e.PlayStartColumn = first;

  std::string word = copy ? "Copy" : "Move";
  HideMouse();
  pc::FillBox(pc::Machine().video, 355, 276, 632, 335, kPanelColour);
  SelectFont(3);
  DrawFrame(48, 21, 75, 23, 11, 31, "");
  PrintWindowText(1, 48, 21, 79, "   Select Point to " + word + "   ");
  ShowMouse();
  SetMouseRangeY(kWaveTop, kWaveBottom);
  SelectFont(3);
  int x = PointOutsideBlock(first, last);

  int32_t target = x * e.BytesPerColumn + kColumnOffsetBase;
  // Left of the block the offset can still fall inside it: the block then lands where it
  // starts, before itself, and no byte is written twice.
  if (x < first) target = std::min(target, e.MarkA);
  StatusAreaProgress progress;
  AdoptOutcome(RunOperation(OperationOf(copy ? OperationId::Copy : OperationId::Move), e.CurrentFile,
                            BlockMarks{e.MarkA, e.MarkB}, BlockTarget{target}, progress));
}
