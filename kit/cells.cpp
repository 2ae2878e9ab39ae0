/*
 * Draws characters and filled blocks by 1-based text cell on the machine's video. Each change is
 * mirrored in the video's text-cell record, so the text stays known apart from the pixels.
 */
#include "kit/cells.h"

#include <span>

#include "kit/kit_state.h"
#include "pc/machine.h"

namespace kit {

void PutCell(int column, int row, unsigned char ch, int foreground, int background) {
  pc::Video& video = pc::Machine().video;
  const WindowState& state = Kit().windows;
  // With font 0 no glyph is drawn: the cell gets only its background, unless that is transparent,
  // and its record.
  if (state.font > 0) {
    const FontBitmap& font = state.fonts[size_t(state.font - 1)];
    // Glyphs are stored 14 bytes apart, indexed by character code.
    std::span<const uint8_t, pc::kGlyphHeight> rows(font.glyphs.data() + size_t(ch) * 14,
                                                    pc::kGlyphHeight);
    pc::DrawGlyph(video, CellX(column), CellY(row), rows, foreground, background);
  } else if (background != pc::kTransparent) {
    pc::FillBox(video, CellX(column), CellY(row), CellX(column) + 7, CellY(row) + 13,
                background);
  }
  pc::SetTextCell(video, column, row, char(ch));
}

void PutText(int column, int row, const std::string& text, int foreground, int background) {
  // Columns are 1-based, so the last cell written is column pc::kTextColumns and the rest of the
  // text is dropped.
  for (size_t i = 0; i < text.size() && column + int(i) <= pc::kTextColumns; i++) {
    PutCell(column + int(i), row, static_cast<unsigned char>(text[i]), foreground, background);
  }
}

void FillCells(int x1, int y1, int x2, int y2, int colour) {
  // Reversed corners fill nothing.
  if (x2 < x1 || y2 < y1) return;
  pc::Video& video = pc::Machine().video;
  pc::FillBox(video, CellX(x1), CellY(y1), CellX(x2) + 7, CellY(y2) + 13, colour);
  pc::ClearTextCells(video, x1, y1, x2, y2);
}

}  // namespace kit
