#pragma once
// The marks, the block's box and the position marker drawn over the waveform.

// A mark: two vertical lines in colour 1 at x and x + 1 from y 5 to 256.
void DrawMark(int x);
// The box lines between two mark columns at y 256, 255, 5 and 6.
void DrawBlockBox(int x1, int x2);
// The position marker at column x (a triangle under the wave area) and its erasure, which
// puts back the bevel and panel beneath; both only when 13 <= x <= 626. Neither changes
// MarkerColumn: the caller keeps it.
void DrawPositionMarker(int x);
void ErasePositionMarker(int x);
