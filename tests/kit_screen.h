#pragma once
// A fresh program with the kit in graphics mode, a font whose glyph for code c has every
// row equal to c (so a glyph's pixels are known exactly), and window 1 as the screen.
#include <string>
#include <vector>

#include "kit/fonts.h"
#include "kit/kit.h"
#include "pc/machine.h"
#include "pc/video.h"
#include "test_program.h"

// The kit with the program's own three fonts, in graphics mode, window 1 the screen. False
// with the reason when the fonts cannot be read.
inline bool StartFontScreen(int windows, std::string* error) {
  KitInit(windows);
  SetScreenMode(pc::kGraphicsMode);
  if (!LoadKitFonts(error)) return false;
  DefineScreenWindow();
  return true;
}

inline int CellXOf(int column) { return (column - 1) * 8; }
inline int CellYOf(int row) { return (row - 1) * 14; }

inline FontBitmap RowIsCodeFont() {
  FontBitmap font;
  for (int code = 0; code < 256; code++) {
    for (int row = 0; row < 14; row++) font.glyphs[size_t(code * 14 + row)] = uint8_t(code);
  }
  return font;
}

// Whether the text cells of `row` from `column` on, `length` of them, show whole in white
// on cyan (attribute 63): every pixel one of the two colours, and some white above the
// cell's last three pixel rows, so that the text shows more than its foot.
inline bool ShownWhole(const pc::Video& video, int column, int row, int length) {
  bool white = false;
  for (int y = CellYOf(row); y < CellYOf(row) + 14; y++) {
    for (int x = CellXOf(column); x < CellXOf(column + length); x++) {
      int pixel = pc::GetPixel(video, x, y);
      if (pixel != 3 && pixel != 15) return false;
      white = white || (pixel == 15 && y < CellYOf(row) + 11);
    }
  }
  return white;
}

// Where two pages first differ, as "x,y", or "" when they are alike.
inline std::string FirstDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  if (a.size() != b.size()) return "sizes differ";
  for (size_t i = 0; i < a.size(); i++) {
    if (a[i] != b[i]) {
      return std::to_string(i % pc::kVideoWidth) + "," + std::to_string(i / pc::kVideoWidth);
    }
  }
  return "";
}

struct WindowKitScreen : TestProgram {
  WindowKitScreen() {
    KitInit(4);
    SetScreenMode(pc::kGraphicsMode);
    RegisterFont(RowIsCodeFont());
    DefineScreenWindow();
    HideWindowCursor(1);
  }
  pc::Video& Video() { return machine.machine->video; }
  int Pixel(int x, int y) { return pc::GetPixel(Video(), x, y); }
  std::vector<uint8_t> Page() { return Video().pages[0]; }
  std::vector<std::string> Cells() { return pc::TextCellRows(Video()); }
  // A row of the text-cell record from a 1-based column on.
  std::string Cells(int row, int column, size_t length) {
    return Cells()[size_t(row - 1)].substr(size_t(column - 1), length);
  }
  // A screen no two neighbouring pixels of which are alike, with text in every cell, so
  // that anything put back in the wrong place shows.
  void Patterned() {
    for (int y = 0; y < pc::kVideoHeight; y++) {
      for (int x = 0; x < pc::kVideoWidth; x++) pc::PutPixel(Video(), x, y, (x * 3 + y * 5) % 16);
    }
    for (int row = 1; row <= 25; row++) {
      for (int column = 1; column <= 80; column++) {
        pc::SetTextCell(Video(), column, row, char('a' + (column + row) % 26));
      }
    }
  }
};
