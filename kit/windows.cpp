// Windows 1..7: the screen window, opening with the screen beneath kept, closing, the
// output window, cursors, colours, titles and framed regions.
#include <algorithm>

#include "kit/cells.h"
#include "kit/cursor.h"
#include "kit/frames.h"
#include "kit/kit.h"
#include "kit/kit_state.h"
#include "pc/machine.h"

namespace kit {
namespace {

// Numbers run from 1 to kMaxWindow and index the records directly, so 0 is never a valid window
// here.
bool ValidNumber(int window) { return window >= 1 && window <= kMaxWindow; }

// Gives null for an out-of-range number and for a closed window alike, so each public call below
// does nothing in both cases.
WindowRecord* OpenRecord(int window) {
  if (!ValidNumber(window)) return nullptr;
  WindowRecord& record = Kit().windows.windows[size_t(window)];
  return record.open ? &record : nullptr;
}

// Starts at 2 because window 1 is the screen window; 0 means every window is open, and Open then
// rejects it as invalid.
int FreeWindow() {
  const auto& windows = Kit().windows.windows;
  for (int n = 2; n <= kMaxWindow; n++) {
    if (!windows[size_t(n)].open) return n;
  }
  return 0;
}

// The output window falls back on the highest open window, the screen in the end.
void ChooseNewOutput() {
  // Scanning downward means closing 5 while 3 and 7 are open picks 7. If even window 1 is closed,
  // the output still ends on 1.
  WindowState& state = Kit().windows;
  for (int n = kMaxWindow; n >= 1; n--) {
    if (state.windows[size_t(n)].open) {
      state.output = n;
      return;
    }
  }
  state.output = 1;
}

// Window 0 asks for the lowest free number. Each side needs x2 − x1 ≥ 1: x1 = 10, x2 = 11 passes,
// but x2 = 10 returns 0.
int Open(int x1, int y1, int x2, int y2, FrameStyle style, int frameAttribute,
         int textAttribute, const std::string& title, bool saveBeneath, int window) {
  if (window == 0) window = FreeWindow();
  if (!ValidNumber(window) || x2 - x1 < 1 || y2 - y1 < 1) return 0;
  CursorGuard cursor;
  WindowState& state = Kit().windows;
  pc::Video& video = pc::Machine().video;
  WindowRecord record;
  record.open = true;
  record.x1 = x1, record.y1 = y1, record.x2 = x2, record.y2 = y2;
  record.style = style;
  record.frameAttribute = frameAttribute;
  record.textAttribute = textAttribute;
  record.title = title;
  record.saved = saveBeneath;
  // The pixels and the text cells under the whole rectangle, frame included, are kept in the
  // record so that CloseWindow can put them back.
  if (saveBeneath) {
    record.savedPixels = pc::CopyBlockOut(video, CellX(x1), CellY(y1), CellX(x2) + 7,
                                          CellY(y2) + 13);
    record.savedCells = pc::CopyTextCellsOut(video, x1, y1, x2, y2);
  }
  DrawFrameCells(x1, y1, x2, y2, style, frameAttribute, textAttribute);
  DrawFrameTitle(x1, y1, x2, style, 0, title, TitleColour(textAttribute, frameAttribute), false,
                 Background(frameAttribute));
  // The record is stored only after drawing, and the new window becomes the output at once.
  state.windows[size_t(window)] = std::move(record);
  state.output = window;
  return window;
}

}  // namespace
}  // namespace kit

using kit::CursorGuard;
using kit::Kit;

// The corners lie one cell outside the text screen, so the interior (x1 + 1 to x2 − 1) is exactly
// columns 1..kTextColumns and rows 1..kTextRows. With no frame and nothing saved, SetWindowTitle
// skips it, and closing it restores nothing.
void DefineScreenWindow() {
  CursorGuard cursor;
  kit::WindowRecord record;
  record.open = true;
  record.x1 = 0, record.y1 = 0;
  record.x2 = pc::kTextColumns + 1, record.y2 = pc::kTextRows + 1;
  record.style = kit::FrameStyle::None;
  Kit().windows.windows[1] = std::move(record);
  Kit().windows.output = 1;
}

// Returns the number used, or 0 when no window opened; OpenWindowPlain differs only in the frame
// style.
int OpenWindow(int x1, int y1, int x2, int y2, int frameAttribute, int textAttribute,
               const std::string& title, bool saveBeneath, int window) {
  return kit::Open(x1, y1, x2, y2, kit::FrameStyle::Raised, frameAttribute, textAttribute,
                   title, saveBeneath, window);
}

int OpenWindowPlain(int x1, int y1, int x2, int y2, int frameAttribute, int textAttribute,
                    const std::string& title, bool saveBeneath, int window) {
  return kit::Open(x1, y1, x2, y2, kit::FrameStyle::Plain, frameAttribute, textAttribute,
                   title, saveBeneath, window);
}

// Only a window opened with saveBeneath gets its screen back; otherwise the frame stays drawn.
// Either way the record is reset and the output moves.
void CloseWindow(int window) {
  kit::WindowRecord* record = kit::OpenRecord(window);
  if (!record) return;
  CursorGuard cursor;
  if (record->saved) {
    pc::Video& video = pc::Machine().video;
    pc::CopyBlockIn(video, kit::CellX(record->x1), kit::CellY(record->y1), record->savedPixels);
    pc::CopyTextCellsIn(video, record->x1, record->y1, record->savedCells);
  }
  *record = kit::WindowRecord{};
  kit::ChooseNewOutput();
}

// Forgets the window without touching the screen, even when something was saved beneath it.
void DiscardWindow(int window) {
  kit::WindowRecord* record = kit::OpenRecord(window);
  if (!record) return;
  CursorGuard cursor;
  *record = kit::WindowRecord{};
  kit::ChooseNewOutput();
}

// Unlike SelectWindow, this neither clears the window nor moves its cursor.
void UseWindow(int window) {
  if (!kit::OpenRecord(window)) return;
  CursorGuard cursor;
  Kit().windows.output = window;
}

void SelectWindow(int window) {
  kit::WindowRecord* record = kit::OpenRecord(window);
  if (!record) return;
  CursorGuard cursor;
  Kit().windows.output = window;
  // Clips the interior to the screen: the screen window's (0,0)–(kTextColumns+1, kTextRows+1)
  // gives 1..kTextColumns by 1..kTextRows.
  int x1 = std::max(record->x1 + 1, 1), y1 = std::max(record->y1 + 1, 1);
  int x2 = std::min(record->x2 - 1, pc::kTextColumns), y2 = std::min(record->y2 - 1, pc::kTextRows);
  kit::FillCells(x1, y1, x2, y2, kit::Background(record->textAttribute));
  record->cursorColumn = 1;
  record->cursorRow = 1;
}

// Only the flag changes here; nothing is drawn.
void HideWindowCursor(int window) {
  kit::WindowRecord* record = kit::OpenRecord(window);
  if (!record) return;
  CursorGuard cursor;
  record->cursorShown = false;
}

void ShowWindowCursor(int window) {
  kit::WindowRecord* record = kit::OpenRecord(window);
  if (!record) return;
  CursorGuard cursor;
  record->cursorShown = true;
}

// Nothing is redrawn; only the stored attribute changes.
void SetWindowColour(int window, int textAttribute) {
  kit::WindowRecord* record = kit::OpenRecord(window);
  if (!record) return;
  CursorGuard cursor;
  record->textAttribute = textAttribute;
}

// Column and row are stored without any range check.
void SetWindowCursor(int window, int column, int row) {
  kit::WindowRecord* record = kit::OpenRecord(window);
  if (!record) return;
  CursorGuard cursor;
  record->cursorColumn = column;
  record->cursorRow = row;
}

void SetWindowTitle(int window, int position, int attribute, const std::string& title) {
  kit::WindowRecord* record = kit::OpenRecord(window);
  // A window without a frame, such as the screen window, has no top edge for a title.
  if (!record || record->style == kit::FrameStyle::None) return;
  CursorGuard cursor;
  record->title = title;
  // The new title replaces the old one whole, however much longer that was.
  kit::ClearFrameTop(record->x1, record->y1, record->x2, record->y2, record->style,
                     record->frameAttribute);
  kit::DrawFrameTitle(record->x1, record->y1, record->x2, record->style, position, title,
                      attribute, true, kit::Background(record->frameAttribute));
}

// Corners are relative to the window's top-left: on a window at (10,5), x1 = 2, y1 = 1 starts at
// cell (12,6). Style 2 is plain and any other value is raised. Frame and fill share one attribute,
// and nothing is stored in the record.
void SetWindowRegion(int window, int x1, int y1, int x2, int y2, int style, int attribute) {
  kit::WindowRecord* record = kit::OpenRecord(window);
  if (!record || x2 - x1 < 1 || y2 - y1 < 1) return;
  CursorGuard cursor;
  kit::FrameStyle frame = style == 2 ? kit::FrameStyle::Plain : kit::FrameStyle::Raised;
  kit::DrawFrameCells(record->x1 + x1, record->y1 + y1, record->x1 + x2, record->y1 + y2, frame,
                      attribute, attribute);
}

// Draws without a window record, so this frame cannot be closed, restored or chosen as output.
void DrawFrame(int x1, int y1, int x2, int y2, int frameAttribute, int fillAttribute,
               const std::string& title) {
  if (x2 - x1 < 1 || y2 - y1 < 1) return;
  CursorGuard cursor;
  kit::DrawFrameCells(x1, y1, x2, y2, kit::FrameStyle::Raised, frameAttribute, fillAttribute);
  kit::DrawFrameTitle(x1, y1, x2, kit::FrameStyle::Raised, 0, title,
                      kit::TitleColour(fillAttribute, frameAttribute), false,
                      kit::Background(frameAttribute));
}
