/*
 * Times the drawing primitives of a fresh pc::Video in the graphics mode: filling the whole
 * screen, composing the visible page and drawing the pointer over it, a line of glyphs, and
 * scaling a composed frame into a window-sized pixel buffer. Each benchmark paints its page once
 * during setup, then repeats one operation per iteration. DoNotOptimize on the page, frame or
 * window keeps the compiler from discarding the work.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "host/sdl_frontend.h"

#include "pc/pointer.h"
#include "pc/video.h"

namespace {

void BM_FillWholeScreen(benchmark::State& state) {
  pc::Video video;
  pc::SetVideoMode(video, pc::kGraphicsMode);
  int colour = 0;
  for (auto _ : state) {
    // Corners are inclusive, so this fills 640 × 350 pixels; the colour changes on every pass, so
    // no fill repeats the one before it.
    pc::FillBox(video, 0, 0, 639, 349, colour++);
    benchmark::DoNotOptimize(video.pages[0].data());
  }
}
BENCHMARK(BM_FillWholeScreen);

void BM_ComposeFrameWithPointer(benchmark::State& state) {
  pc::Video video;
  pc::SetVideoMode(video, pc::kGraphicsMode);
  // Sixteen stripes, each 40 pixels wide, together cover the full 640-pixel width, with stripe i
  // drawn in colour i.
  for (int i = 0; i < 16; i++) pc::FillBox(video, i * 40, 0, i * 40 + 39, 349, i);
  pc::Mouse mouse;
  mouse.showCount = 0;
  for (auto _ : state) {
    host::Picture frame = pc::ComposeVisiblePage(video);
    pc::DrawMousePointer(frame, mouse);
    benchmark::DoNotOptimize(frame.pixels.data());
  }
}
BENCHMARK(BM_ComposeFrameWithPointer);

void BM_GlyphLine(benchmark::State& state) {
  pc::Video video;
  pc::SetVideoMode(video, pc::kGraphicsMode);
  const uint8_t glyph[pc::kGlyphHeight] = {0x18, 0x3C, 0x66, 0x66, 0x7E, 0x66, 0x66};
  for (auto _ : state) {
    // Eighty glyphs at 8-pixel steps fill one 640-pixel text line at y = 100.
    for (int column = 0; column < 80; column++) pc::DrawGlyph(video, column * 8, 100, glyph, 15, 1);
    benchmark::DoNotOptimize(video.pages[0].data());
  }
}
BENCHMARK(BM_GlyphLine);

// A frame shown in a window without a graphics device, at the window's first size and on a
// full-HD screen.
void BM_DrawSharpPicture(benchmark::State& state) {
  pc::Video video;
  pc::SetVideoMode(video, pc::kGraphicsMode);
  for (int i = 0; i < 16; i++) pc::FillBox(video, i * 40, 0, i * 40 + 39, 349, i);
  host::Picture frame = pc::ComposeVisiblePage(video);
  // The window buffer is width × height pixels; for example, 960 × 720 gives 691,200 pixels.
  host::PictureArea area = host::FitPicture(int(state.range(0)), int(state.range(1)));
  std::vector<uint32_t> window(size_t(state.range(0)) * size_t(state.range(1)));
  for (auto _ : state) {
    // The window width is passed as the buffer's row length.
    host::DrawSharpPicture(frame.pixels.data(), area, window.data(), int(state.range(0)));
    benchmark::DoNotOptimize(window.data());
  }
}
BENCHMARK(BM_DrawSharpPicture)->Args({960, 720})->Args({1920, 1080});

}  // namespace
