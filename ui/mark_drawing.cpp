/*
 * Draws the marks, the block box and the position marker straight onto the video memory with
 * pc::DrawLine. Erasing the marker saves no pixels: each row of it is repainted in the colour that
 * kBeneathMarker gives for that row.
 */
#include "ui/mark_drawing.h"

#include <array>

#include "pc/machine.h"

namespace {

constexpr int kMarkColour = 1;
constexpr int kMarkerColour = 15;
constexpr int kMarkTop = 5, kMarkBottom = 256;

// The marker sits on the bevel under the wave area; it stays clear of the side bevels.
constexpr int kMarkerFirstColumn = 13, kMarkerLastColumn = 626;
constexpr int kMarkerApex = 257, kMarkerBase = 264;
constexpr int kMarkerHalfWidth = 7;
// What lies beneath the marker: the panel bevel's lines, then the panel.
constexpr std::array<int, kMarkerBase - kMarkerApex + 1> kBeneathMarker = {1, 9, 11, 11,
                                                                            9, 1, 3, 3};

// With a half width of 7, x = 13 puts the marker's left edge at 6 and x = 626 puts its right edge
// at 633.
bool MarkerFits(int x) { return x >= kMarkerFirstColumn && x <= kMarkerLastColumn; }

}  // namespace

void DrawMark(int x) {
  pc::Video& video = pc::Machine().video;
  pc::DrawLine(video, x, kMarkTop, x, kMarkBottom, kMarkColour);
  pc::DrawLine(video, x + 1, kMarkTop, x + 1, kMarkBottom, kMarkColour);
}

void DrawBlockBox(int x1, int x2) {
  pc::Video& video = pc::Machine().video;
  for (int y : {256, 255, 5, 6}) pc::DrawLine(video, x1, y, x2, y, kMarkColour);
}

void DrawPositionMarker(int x) {
  if (!MarkerFits(x)) return;
  pc::Video& video = pc::Machine().video;
  // Fans out lines from the apex (x, 257) to every base point from x - 7 to x + 7 on y 264, which
  // fills the triangle.
  for (int i = 0; i <= kMarkerHalfWidth; i++) {
    pc::DrawLine(video, x, kMarkerApex, x - i, kMarkerBase, kMarkerColour);
    pc::DrawLine(video, x, kMarkerApex, x + i, kMarkerBase, kMarkerColour);
  }
}

void ErasePositionMarker(int x) {
  if (!MarkerFits(x)) return;
  pc::Video& video = pc::Machine().video;
  for (int y = kMarkerApex; y <= kMarkerBase; y++) {
    // Row y gets kBeneathMarker[y - 257], so y 259 gets colour 11. Each row covers the 15 pixels
    // of the triangle's base.
    pc::DrawLine(video, x - kMarkerHalfWidth, y, x + kMarkerHalfWidth, y,
                 kBeneathMarker[size_t(y - kMarkerApex)]);
  }
}
