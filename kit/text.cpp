// Text in windows and on the screen, and pieces of the screen kept by the caller.
#include <algorithm>

#include "kit/cells.h"
#include "kit/cursor.h"
#include "kit/kit.h"
#include "kit/kit_state.h"
#include "pc/machine.h"

namespace kit {
namespace {

// Cells strictly between the frame columns: a frame from column 10 to 20 leaves 9.
int InsideWidth(const WindowRecord& window) { return window.x2 - window.x1 - 1; }
int InsideHeight(const WindowRecord& window) { return window.y2 - window.y1 - 1; }

// Moves the window's inside up by one row and blanks its last row.
void ScrollUp(const WindowRecord& window) {
  pc::Video& video = pc::Machine().video;
  int x1 = window.x1 + 1, y1 = window.y1 + 1, x2 = window.x2 - 1, y2 = window.y2 - 1;
  // With a single inside row there is nothing to move, and the row is only blanked; the pixels and
  // the text cells move together so the two stay in step.
  if (y2 > y1) {
    pc::PixelBlock pixels = pc::CopyBlockOut(video, CellX(x1), CellY(y1 + 1), CellX(x2) + 7,
                                             CellY(y2) + 13);
    pc::CopyBlockIn(video, CellX(x1), CellY(y1), pixels);
    pc::TextCellBlock cells = pc::CopyTextCellsOut(video, x1, y1 + 1, x2, y2);
    pc::CopyTextCellsIn(video, x1, y1, cells);
  }
  // The freed last row takes the text attribute's background.
  FillCells(x1, y2, x2, y2, Background(window.textAttribute));
}

}  // namespace
}  // namespace kit

using kit::Kit;

// Writes at the output window's cursor and scrolls when the cursor passes the last inside row;
// '\n' moves to column 1 of the next row, and '\r' to column 1 of the same row.
void WriteWindowText(const std::string& text) {
  kit::CursorGuard cursor;
  kit::WindowState& state = Kit().windows;
  kit::WindowRecord& window = state.windows[size_t(state.output)];
  if (!window.open) return;
  int width = kit::InsideWidth(window), height = kit::InsideHeight(window);
  if (width < 1 || height < 1) return;
  int foreground = kit::Foreground(window.textAttribute);
  int background = kit::Background(window.textAttribute);
  for (char ch : text) {
    if (ch == '\n') {
      window.cursorColumn = 1;
      window.cursorRow++;
      continue;
    }
    if (ch == '\r') {
      window.cursorColumn = 1;
      continue;
    }
    // Wrapping waits for the next character, so text that exactly fills a row leaves the cursor
    // one past the edge.
    if (window.cursorColumn > width) {
      window.cursorColumn = 1;
      window.cursorRow++;
    }
    if (window.cursorRow > height) {
      kit::ScrollUp(window);
      window.cursorRow = height;
    }
    kit::PutCell(window.x1 + window.cursorColumn, window.y1 + window.cursorRow,
                 static_cast<unsigned char>(ch), foreground, background);
    window.cursorColumn++;
  }
  // A trailing newline below the window scrolls at once, so the cursor row ends inside the window.
  if (window.cursorRow > height) {
    kit::ScrollUp(window);
    window.cursorRow = height;
  }
}

void PrintWindowText(int window, int column, int row, int attribute, const std::string& text) {
  if (window < 1 || window > kit::kMaxWindow) return;
  const kit::WindowRecord& record = Kit().windows.windows[size_t(window)];
  if (!record.open) return;
  // Attribute 0 means the window's text attribute; column and row count from the frame, so 1,1 is
  // the first inside cell.
  if (attribute == 0) attribute = record.textAttribute;
  kit::CursorGuard cursor;
  kit::PutText(record.x1 + column, record.y1 + row, text, kit::Foreground(attribute),
               kit::Background(attribute));
}

void PrintScreenText(int column, int row, int attribute, const std::string& text) {
  kit::CursorGuard cursor;
  kit::PutText(column, row, text, kit::Foreground(attribute), kit::Background(attribute));
}

ScreenRegion SaveScreenRegion(int x1, int y1, int x2, int y2) {
  kit::CursorGuard cursor;
  ScreenRegion region;
  // Corners may come in either order and are clamped to the text screen.
  region.x1 = std::clamp(std::min(x1, x2), 1, pc::kTextColumns);
  region.x2 = std::clamp(std::max(x1, x2), 1, pc::kTextColumns);
  region.y1 = std::clamp(std::min(y1, y2), 1, pc::kTextRows);
  region.y2 = std::clamp(std::max(y1, y2), 1, pc::kTextRows);
  const pc::Video& video = pc::Machine().video;
  // Adding 7 and 13 reaches the last pixel of the last cell, so the block covers whole cells.
  pc::PixelBlock pixels = pc::CopyBlockOut(video, kit::CellX(region.x1), kit::CellY(region.y1),
                                           kit::CellX(region.x2) + 7, kit::CellY(region.y2) + 13);
  region.pixels = std::move(pixels.pixels);
  region.cells = pc::CopyTextCellsOut(video, region.x1, region.y1, region.x2, region.y2).cells;
  return region;
}

void RestoreScreenRegion(const ScreenRegion& region) {
  int columns = region.x2 - region.x1 + 1, rows = region.y2 - region.y1 + 1;
  // Inverted corners give no cells, and nothing is drawn.
  if (columns < 1 || rows < 1) return;
  pc::PixelBlock pixels;
  pixels.width = columns * pc::kGlyphWidth;
  pixels.height = rows * pc::kGlyphHeight;
  pc::TextCellBlock cells;
  cells.columns = columns;
  cells.rows = rows;
  // A region not made by SaveScreenRegion (wrong sizes) is not put back.
  if (region.pixels.size() != size_t(pixels.width) * size_t(pixels.height) ||
      region.cells.size() != size_t(columns) * size_t(rows)) {
    return;
  }
  pixels.pixels = region.pixels;
  cells.cells = region.cells;
  kit::CursorGuard cursor;
  pc::Video& video = pc::Machine().video;
  pc::CopyBlockIn(video, kit::CellX(region.x1), kit::CellY(region.y1), pixels);
  pc::CopyTextCellsIn(video, region.x1, region.y1, cells);
}
