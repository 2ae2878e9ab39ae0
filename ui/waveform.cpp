#include "ui/waveform.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <vector>

#include "pc/machine.h"
#include "pc/pump.h"
#include "records/program_state.h"
#include "soundfile/packed_sound_reader.h"
#include "soundfile/voc.h"
#include "ui/colour_keys.h"
#include "ui/editor_screen.h"
#include "ui/mark_drawing.h"
#include "ui/window_kit.h"
#include "util/alert_sound.h"
#include "util/driver_loading.h"
#include "util/handle_library.h"

namespace {

constexpr int kBackground = 5;
constexpr int kBarColour = 10;
constexpr int kBarEndColour = 12;
constexpr int kCentreColour = 15;
constexpr int kGridColour = 7;
constexpr int kTickColour = 15;
constexpr int kBlockShade = 1;

constexpr int kAreaRight = 639, kAreaBottom = 256;
constexpr int kLastColumn = 639;
constexpr int kViewWidth = 640;  // the bytes of a view are spread over this many columns
constexpr int kMonoCentre = 128;
constexpr int kUpperCentre = 64, kLowerCentre = 192;
constexpr int kBarTop = 6;

constexpr std::array<int, 6> kBevelColours = {1, 9, 11, 11, 9, 1};
constexpr int kTopBevel = 0, kPanelBevel = 257, kBottomBevel = 345;
// The left bevel's lines from x 0 inwards: first and last y of each.
constexpr std::array<std::array<int, 2>, 6> kSideBevel = {
    {{257, 350}, {258, 348}, {259, 347}, {259, 347}, {261, 345}, {262, 344}}};

constexpr int kFirstColourKey = 15000;

constexpr int kOverviewWindow = 6;
constexpr float kOverviewScale = 0.43f;
constexpr float kOverviewOffset = 69.0f;
constexpr int kOverviewCentre = 124;
constexpr int kOverviewUpper = 97, kOverviewLower = 151;
constexpr int kOverviewLeft = 3, kOverviewRight = 629, kOverviewMiddle = 320;
constexpr int kOverviewShadeTop = 179, kOverviewShadeBottom = 72;

constexpr int kRefused = 3;

bool Stereo(int32_t fileTypeCode) { return fileTypeCode == kTypeVocExtendedStereo; }

pc::Video& Screen() { return pc::Machine().video; }

void Line(int x1, int y1, int x2, int y2, int colour) {
  pc::DrawLine(Screen(), x1, y1, x2, y2, colour);
}
void Dot(int x, int y, int colour) { pc::PutPixel(Screen(), x, y, colour); }

// The two ends of a column's bar.
struct Bar {
  int y1 = 0, y2 = 0;
};

Bar MonoBar(int sample) {
  return {std::max(sample, kBarTop), std::max(256 - sample, kBarTop)};
}

// A stereo bar about `centre`: half its height is the sample's distance from silence,
// halved and truncated toward zero.
Bar StereoBar(int sample, int centre, int low, int high) {
  int h = (128 - sample) / 2;
  return {std::clamp(centre - h, low, high), std::clamp(centre + h, low, high)};
}

void DrawBar(int x, Bar bar, int centre) {
  Line(x, bar.y1, x, bar.y2, kBarColour);
  Dot(x, bar.y1, kBarEndColour);
  Dot(x, bar.y2, kBarEndColour);
  Dot(x, centre, kCentreColour);
}

// Of a stereo piece read at `pos`, the bytes at the odd offset (upper half) and at the even
// offset (lower half).
struct StereoPair {
  int upper = 0, lower = 0;
};
StereoPair PairAt(int64_t pos, const std::vector<uint8_t>& piece) {
  if (pos % 2 == 0) return {piece[1], piece[0]};
  return {piece[0], piece[1]};
}

// One seek and one read: false when the piece could not be read whole (past the end of the
// file), so that no column is drawn from bytes that are not there.
bool ReadPiece(int16_t handle, int64_t pos, std::vector<uint8_t>& piece) {
  SeekFile(handle, int32_t(pos));
  if (HandleError != 0) return false;
  ReadBytes(handle, piece);
  return HandleError == 0;
}

// Where the bars' samples come from: the stored bytes of the file being edited, or for packed
// sound the samples decoded from them. Columns still stand for stored bytes, as the marks
// do; a packed byte shows the first sample it stands for.
struct ColumnSamples {
  int16_t handle = 0;
  int32_t dataOffset = 0;
  std::optional<PackedSoundReader> packed;
};

ColumnSamples SamplesOf(int16_t handle) {
  const EditorState& e = Program().Editor;
  ColumnSamples samples{handle, e.DataOffset, std::nullopt};
  if (std::optional<pc::AdpcmKind> kind = AdpcmKindOfFactor(e.PackFactor)) {
    samples.packed.emplace(handle, *kind, e.DataOffset, e.FileLength);
  }
  return samples;
}

// The piece of the column at the stored offset `pos`, and where its first sample would lie
// in the unpacked sound (whose parity tells the halves of a stereo pair apart). Positions
// must not go back: packed sound is decoded forward only, from its start up to them.
bool ReadColumnPiece(ColumnSamples& samples, int64_t pos, std::vector<uint8_t>& piece, int64_t& samplePos) {
  if (samples.packed && samples.packed->HoldsSound(pos)) {
    int64_t index = samples.packed->FirstSampleOf(pos);
    samplePos = samples.dataOffset + index;
    return samples.packed->Read(index, piece);
  }
  samplePos = pos;
  return ReadPiece(samples.handle, pos, piece);
}

// A key typed while the view is drawn, or 0. The window is serviced without giving the CPU
// away, so the drawing runs at full speed; the kit reads the key only when one waits.
int KeyWithoutWaiting() {
  pc::PumpWithoutWaiting();
  if (pc::Machine().keyboard.buffer.empty()) return 0;
  return ReadKey();
}


float DurationOf(int32_t bytes, bool stereo) {
  const EditorState& e = Program().Editor;
  if (e.SampleRate <= 0) return 0.0f;
  float seconds = float(bytes) / float(e.SampleRate) * e.PackFactor;
  return stereo ? seconds * 0.51f : seconds;
}

int OverviewY(int16_t cached) {
  return int(std::nearbyint(float(cached) * kOverviewScale + kOverviewOffset));
}

// The cleared area; a time grid only for at least a second.
void PaintWaveArea(float gridSeconds, bool stereo) {
  HideMouse();
  pc::FillBox(Screen(), 0, 0, kAreaRight, kAreaBottom, kBackground);
  if (gridSeconds >= 1.0f) DrawTimeGrid(gridSeconds);
  for (int y : {32, 64, 96, 160, 192, 224}) Line(0, y, kAreaRight, y, kGridColour);
  Line(0, kMonoCentre, kAreaRight, kMonoCentre, kCentreColour);
  DrawBevels();
  if (stereo) {
    Line(0, 127, kAreaRight, 127, 1);
    Line(0, 128, kAreaRight, 128, 11);
    Line(0, 129, kAreaRight, 129, 1);
  }
  ShowMouse();
}

}  // namespace

void DrawBevels() {
  for (int i = 0; i < 6; i++) {
    int colour = kBevelColours[size_t(i)];
    for (int top : {kTopBevel, kPanelBevel, kBottomBevel}) Line(0, top + i, kAreaRight, top + i, colour);
  }
  for (int i = 0; i < 6; i++) {
    int colour = kBevelColours[size_t(i)];
    auto [y1, y2] = kSideBevel[size_t(i)];
    Line(i, y1, i, y2, colour);
    Line(kAreaRight - i, y1, kAreaRight - i, y2, colour);
  }
}

void DrawTimeGrid(float seconds) {
  if (!(seconds >= 0.0f)) return;
  if (seconds > 120.0f) seconds = seconds / 60.0f;
  float d = float(kViewWidth) / seconds;
  if (!(d > 3.0f)) return;
  for (float e = d; e <= float(kViewWidth); e += d) {
    int x = int(std::floor(e));
    Line(x, kAreaBottom, x, kBarTop, kGridColour);
  }
}

void DrawSecondTicks(float seconds, bool stereo) {
  auto tick = [stereo](int x) {
    Line(x, kAreaBottom, x, 249, kTickColour);
    if (stereo) Line(x, 120, x, 126, kTickColour);
  };
  float step = float(kViewWidth) / seconds;
  // Less than a pixel apart, the ticks fall on every column: drawing each once gives the same
  // picture without a pass per second of a long sound.
  if (step < 1.0f) {
    for (int x = 0; x < kViewWidth; x++) tick(x);
    return;
  }
  for (float t = step; t <= float(kViewWidth); t += step) tick(int(std::floor(t)));
}

void RedrawSecondTicks() {
  const EditorState& e = Program().Editor;
  if (e.PlayingTime < 1.0f) return;
  HideMouse();
  DrawSecondTicks(e.PlayingTime, Stereo(e.FileTypeCode));
  ShowMouse();
}

// The drawing routines hide the pointer only while they draw: each hide has its show, so the
// pointer is as visible afterwards as it was before.
void ClearWaveArea() {
  const EditorState& e = Program().Editor;
  PaintWaveArea(e.Zoomed ? 0.0f : e.PlayingTime, Stereo(e.FileTypeCode));
}

void ClearEmptyWaveArea() { PaintWaveArea(0.0f, false); }

void DrawWaveform(int16_t handle) {
  ProgramState& p = Program();
  EditorState& e = p.Editor;
  SelectFont(3);
  SetMouseRangeY(257, 332);
  HideMouse();
  bool stereo = Stereo(e.FileTypeCode);
  std::vector<uint8_t> piece(stereo ? 2 : 1);
  e.ReloadRequested = false;
  e.EndEditLoop = false;
  // A column nobody drew keeps 0 in its rows: no bar end ever lies at y 0.
  p.ColumnCache.assign(p.ColumnCache.size(), {});

  // A sound shorter than the view's width still moves on by a byte per column.
  int64_t step = std::max<int32_t>(e.BytesPerColumn, 1);
  ColumnSamples samples = SamplesOf(handle);
  int x = 0;
  for (int64_t pos = e.DataOffset; pos <= int64_t(e.FileLength) - 1; pos += step) {
    int64_t samplePos = pos;
    bool read = ReadColumnPiece(samples, pos, piece, samplePos);
    x = std::min(x + 1, kLastColumn);
    auto& cache = p.ColumnCache[size_t(x)];
    if (read && stereo) {
      StereoPair pair = PairAt(samplePos, piece);
      Bar upper = StereoBar(pair.upper, kUpperCentre, kBarTop, 126);
      cache[3] = int16_t(upper.y1), cache[4] = int16_t(upper.y2);
      DrawBar(x, upper, kUpperCentre);
      Bar lower = StereoBar(pair.lower, kLowerCentre, 130, kAreaBottom);
      cache[1] = int16_t(lower.y1), cache[2] = int16_t(lower.y2);
      DrawBar(x, lower, kLowerCentre);
    } else if (read) {
      Bar bar = MonoBar(piece[0]);
      cache[1] = int16_t(bar.y1), cache[2] = int16_t(bar.y2);
      DrawBar(x, bar, kMonoCentre);
    }
    int key = KeyWithoutWaiting();
    if (key == kKeyEsc) {
      e.EndEditLoop = true;
      break;
    }
    if (key > kFirstColourKey) p.ColourCounter = ColourKeys(p.ColourCounter, p.PaletteSize, key);
  }
  CloseFile(handle);
  if (e.PlayingTime >= 1.0f) DrawSecondTicks(e.PlayingTime, stereo);
  ShowMouse();
}

void RepaintWaveform(int32_t fileTypeCode) {
  const auto& cache = Program().ColumnCache;
  bool stereo = Stereo(fileTypeCode);
  // Rows 1 and 2 hold the mono bar or the lower stereo bar, rows 3 and 4 the upper one.
  auto paint = [&](int first, int second, int centre, int i, int m) {
    const auto& a = cache[size_t(i)];
    const auto& b = cache[size_t(m)];
    bool drawnA = a[size_t(first)] != 0, drawnB = b[size_t(first)] != 0;
    if (drawnA) Line(i, a[size_t(first)], i, a[size_t(second)], kBarColour);
    if (drawnB) Line(m, b[size_t(first)], m, b[size_t(second)], kBarColour);
    if (drawnA) Dot(i, a[size_t(first)], kBarEndColour);
    if (drawnB) Dot(m, b[size_t(first)], kBarEndColour);
    if (drawnA) Dot(i, a[size_t(second)], kBarEndColour);
    if (drawnB) Dot(m, b[size_t(second)], kBarEndColour);
    if (drawnA) Dot(i, centre, kCentreColour);
    if (drawnB) Dot(m, centre, kCentreColour);
  };
  for (int i = 1; i <= kViewWidth / 2; i++) {
    int m = kViewWidth + 1 - i;
    if (stereo) {
      paint(3, 4, kUpperCentre, i, m);
      paint(1, 2, kLowerCentre, i, m);
    } else {
      paint(1, 2, kMonoCentre, i, m);
    }
  }
}

void DrawZoomedRange(int16_t handle, int32_t start, int32_t end, int32_t step,
                     int32_t fileTypeCode) {
  bool stereo = Stereo(fileTypeCode);
  std::vector<uint8_t> piece(stereo ? 2 : 1);
  int64_t stride = std::max<int32_t>(step, 1);
  ColumnSamples samples = SamplesOf(handle);
  int x = 0;
  for (int64_t pos = start; pos <= end; pos += stride) {
    x = std::min(x + 1, kLastColumn);
    int64_t samplePos = pos;
    if (!ReadColumnPiece(samples, pos, piece, samplePos)) continue;
    if (stereo) {
      StereoPair pair = PairAt(samplePos, piece);
      DrawBar(x, StereoBar(pair.upper, kUpperCentre, 7, 126), kUpperCentre);
      DrawBar(x, StereoBar(pair.lower, kLowerCentre, 130, 255), kLowerCentre);
    } else {
      DrawBar(x, MonoBar(piece[0]), kMonoCentre);
    }
  }
}

int32_t ZoomIn() {
  EditorState& e = Program().Editor;
  int32_t len = e.MarkB - e.MarkA;
  if (len < kViewWidth) {
    e.MarkB = e.MarkA + kViewWidth;
    len = kViewWidth;
  }
  HideMouse();
  e.ViewDuration = DurationOf(len - 40, Stereo(e.FileTypeCode));
  e.ZoomStep = len / kViewWidth;
  ClearWaveArea();
  DrawTimeGrid(e.ViewDuration);
  int16_t handle = OpenForReading(e.CurrentFile);
  if (handle >= 1) {
    DrawZoomedRange(handle, e.MarkA, e.MarkB, e.ZoomStep, e.FileTypeCode);
    CloseFile(handle);
  }
  PrintZoomLabel("      ZOOM  1:" + std::to_string(e.ZoomStep));
  ShowMouse();
  return len;
}

void ZoomCommand() {
  ProgramState& p = Program();
  EditorState& e = p.Editor;
  if (e.ZoomStep == 1 || e.ZoomLevel >= kZoomHistoryBound) {
    AlertSound(kRefused);
    e.SelectedButton = 1;
    ResetStatusArea();
    return;
  }
  if (e.MarkerColumn != 0) ErasePositionMarker(e.MarkerColumn);
  FocusControl(5);
  e.PlayStartColumn = 1;
  e.Zoomed = true;
  e.ZoomLevel++;
  p.ZoomHistory[size_t(e.ZoomLevel)] = {e.MarkA, e.MarkB};
  ZoomIn();
}

void UnZoom() {
  ProgramState& p = Program();
  EditorState& e = p.Editor;
  if (!e.Zoomed) {
    AlertSound(kRefused);
    e.SelectedButton = 1;
    ResetStatusArea();
    return;
  }
  FocusControl(6);
  e.ZoomLevel--;
  if (e.MarkerColumn != 0) ErasePositionMarker(e.MarkerColumn);
  if (e.ZoomLevel >= 1) {
    e.MarkA = p.ZoomHistory[size_t(e.ZoomLevel)][0];
    e.MarkB = p.ZoomHistory[size_t(e.ZoomLevel)][1];
    e.BlockFileValid = false;
    int32_t len = ZoomIn();
    ShowBlockLength(len);
    ShowTimeReadout(DurationOf(len, false));
    // Block mode read the pointer's column for this pass: the time stays until it moves on.
    HoldTimeReadout(e.MouseX);
    return;
  }
  e.Zoomed = false;
  e.ZoomStep = 0;
  ClearWaveArea();
  RepaintWaveform(e.FileTypeCode);
  const MarkingRecord& first = e.FirstMarking;
  DrawMark(first.FirstColumn);
  DrawMark(first.SecondColumn);
  DrawBlockBox(first.FirstColumn, first.SecondColumn);
  e.PlayStartColumn = first.LeftColumn;
  // The block file holds the bytes between both marks: either one moving makes it stale.
  if (e.MarkA != first.MarkA || e.MarkB != first.MarkB) e.BlockFileValid = false;
  e.MarkA = first.MarkA;
  e.MarkB = first.MarkB;
  ShowTimeReadout(DurationOf(e.MarkB - e.MarkA - e.DataOffset, Stereo(e.FileTypeCode)));
  HoldTimeReadout(e.MouseX);
  e.ViewDuration = e.PlayingTime;
  PrintFullViewZoomLabel();
}

void FullView() {
  ProgramState& p = Program();
  EditorState& e = p.Editor;
  int32_t perColumn = std::max<int32_t>(e.BytesPerColumn, 1);
  int32_t c1 = e.MarkA / perColumn, c2 = e.MarkB / perColumn;
  OpenWindow(1, 6, 79, 13, 29, 63, "", true, kOverviewWindow);
  SelectFont(2);
  PrintScreenText(1, 19, 63, " FULL VIEW            ");
  Line(kOverviewLeft, kOverviewUpper, kOverviewRight, kOverviewUpper, kGridColour);
  Line(kOverviewLeft, kOverviewLower, kOverviewRight, kOverviewLower, kGridColour);

  bool stereo = Stereo(e.FileTypeCode);
  const auto& cache = p.ColumnCache;
  for (int g = kOverviewLeft; g <= kOverviewMiddle; g++) {
    int r = kOverviewRight - (g - kOverviewLeft);
    std::array<int, 2> columns = {g, r};
    std::array<int, 2> colours{};
    for (size_t k = 0; k < 2; k++) {
      int column = columns[k];
      colours[k] = kBarColour;
      if (c1 <= column && column <= c2) {
        Line(column, kOverviewShadeTop, column, kOverviewShadeBottom, kBlockShade);
        colours[k] = kBarEndColour;
      }
    }
    auto paint = [&](int first, int second) {
      for (size_t k = 0; k < 2; k++) {
        const auto& rows = cache[size_t(columns[k])];
        if (rows[size_t(first)] == 0) continue;
        Line(columns[k], OverviewY(rows[size_t(first)]), columns[k],
             OverviewY(rows[size_t(second)]), colours[k]);
      }
      for (size_t k = 0; k < 2; k++) {
        const auto& rows = cache[size_t(columns[k])];
        if (rows[size_t(first)] == 0) continue;
        Dot(columns[k], OverviewY(rows[size_t(first)]), kBarEndColour);
        Dot(columns[k], OverviewY(rows[size_t(second)]), kBarEndColour);
      }
    };
    auto centres = [&](std::initializer_list<int> ys) {
      for (int column : columns) {
        if (cache[size_t(column)][1] == 0) continue;
        for (int y : ys) Dot(column, y, kCentreColour);
      }
    };
    if (stereo) {
      paint(3, 4);
      paint(1, 2);
      centres({kOverviewUpper, kOverviewLower});
    } else {
      paint(1, 2);
      centres({kOverviewCentre});
    }
  }

  for (;;) {
    if (ReadKey() != 0) break;
    // A click quicker than a poll counts as well as a button still down.
    int buttons = 0, leftPresses = 0, rightPresses = 0, x = 0, y = 0;
    ReadMousePress(0, buttons, leftPresses, x, y);
    ReadMousePress(1, buttons, rightPresses, x, y);
    if (buttons != 0 || leftPresses + rightPresses > 0) {
      while (buttons != 0) ReadMouse(buttons, x, y);
      break;
    }
  }
  CloseWindow(kOverviewWindow);
  PrintScreenText(1, 19, 63, e.ShortName + std::string(16, ' '));
  SelectFont(3);
}
