#pragma once
// The waveform view in the upper part of the editor screen: one bar per column from the
// sample at the column's first file offset. The full view is drawn from the file and kept
// in Program().ColumnCache; zoomed views show the range MarkA..MarkB of the file. A packed
// sound (PackFactor above 1) is drawn from its decoded samples, each stored byte standing
// for the first sample of its codes; columns and marks still count stored bytes.
#include <cstdint>

// Background, level grid, bevels (and the stereo divider); the time grid of the whole
// sound when not zoomed.
void ClearWaveArea();
// The area with no sound in it, as the title screen has it: background, level grid, bevels.
void ClearEmptyWaveArea();
// Vertical lines every 640 / T pixels (minutes above 120 s), when they are more than 3 apart.
void DrawTimeGrid(float seconds);
// The bevel lines around the wave area and the status panel.
void DrawBevels();
// Second ticks along the bottom (and the stereo divider) every 640 / seconds pixels.
void DrawSecondTicks(float seconds, bool stereo);
// The ticks of the sound's playing time, when it lasts a second or more.
void RedrawSecondTicks();

// Draws the full view of CurrentFile open as `handle` (one seek and read per column, a
// step of at least one byte; packed sound is read whole, since each sample depends on all
// codes before it), fills ColumnCache, closes the file and draws the second ticks. Esc
// stops the drawing and sets EndEditLoop.
void DrawWaveform(int16_t handle);
// Paints the full view from ColumnCache, closing from both edges to the middle.
void RepaintWaveform(int32_t fileTypeCode);

// Shows MarkA..MarkB across the view (grown to at least 640 bytes); returns the length.
int32_t ZoomIn();
// The zoomed bars of start..end (inclusive) in steps of `step` bytes; positions past the
// end of the file draw nothing. Packed sound is decoded from its start up to `start`.
void DrawZoomedRange(int16_t handle, int32_t start, int32_t end, int32_t step,
                     int32_t fileTypeCode);
// The block bar's Zoom: refused with AlertSound 3 at one byte per column or when all 64
// levels are in use.
void ZoomCommand();
// One level back, or back to the full view with the first marking's marks and box.
void UnZoom();
// The pop-up overview of the whole sound from ColumnCache, the block highlighted; waits
// for a key or a click.
void FullView();
