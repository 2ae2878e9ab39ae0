#pragma once
// The kit's windows, fonts, icons, colour table and colour schemes.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "kit/colours.h"
#include "kit/kit.h"
#include "pc/video.h"

namespace kit {

constexpr int kMaxWindow = 7;

enum class FrameStyle : uint8_t { None, Raised, Plain };

struct WindowRecord {
  bool open = false;
  // The frame's cells; for the screen window a frame just outside the screen, so that
  // positions inside it are screen cells.
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  FrameStyle style = FrameStyle::None;
  int frameAttribute = 0;
  int textAttribute = 31;
  std::string title;
  bool cursorShown = true;
  int cursorColumn = 1, cursorRow = 1;  // inside the window, 1-based
  bool saved = false;
  pc::PixelBlock savedPixels;
  pc::TextCellBlock savedCells;
};

// The underline drawn for the output window's cursor, with the pixels it covers, so that
// it can be lifted before anything is drawn over it.
struct CursorMark {
  bool drawn = false;
  int x = 0, y = 0, colour = 0;
  pc::PixelBlock beneath;
};

// The colours a set of controls is drawn in.
struct ColourScheme {
  int face = 7;
  int text = 0;
  int light = 15;
  int dark = 8;
  int focus = 14;
};

struct WindowState {
  std::array<WindowRecord, kMaxWindow + 1> windows{};  // 1..7; 0 unused
  int output = 1;
  CursorMark cursor;
  std::vector<FontBitmap> fonts;  // handle n is fonts[n - 1]
  int font = 0;                   // the selected handle; 0 while none is registered
  std::vector<std::vector<IconBitmap>> iconLibraries;  // handle n is [n - 1]
  ColourTable colourTable = DefaultColourTable();
  std::map<int, ColourScheme> schemes;
};

// The colours of a scheme of the current kit; a scheme never defined gets grey buttons
// with black text.
ColourScheme SchemeColours(int scheme);

}  // namespace kit
