#pragma once
// Drawing by text cell, shared by the windows and the text functions: the pixel corner of a
// cell, glyphs in the selected font with the text-cell record kept, filled cell blocks.
#include <string>

namespace kit {

// The pixel corner of a 1-based cell.
inline int CellX(int column) { return (column - 1) * 8; }
inline int CellY(int row) { return (row - 1) * 14; }

inline int Foreground(int attribute) { return attribute & 15; }
inline int Background(int attribute) { return (attribute >> 4) & 15; }

// Puts one character into a cell: its glyph in the selected font, foreground and background
// colours (background pc::kTransparent keeps the pixels beneath), and the text-cell record.
void PutCell(int column, int row, unsigned char ch, int foreground, int background);
// Puts the text from a cell on to the right, stopping at the screen's edge.
void PutText(int column, int row, const std::string& text, int foreground, int background);
// Fills the cells (x1, y1)-(x2, y2) with a colour and blanks them in the text-cell record.
void FillCells(int x1, int y1, int x2, int y2, int colour);

}  // namespace kit
