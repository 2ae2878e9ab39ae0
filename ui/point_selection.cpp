#include "ui/point_selection.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "effects/sound_point.h"
#include "pc/machine.h"
#include "pc/video.h"
#include "ui/block_selection.h"
#include "ui/dialog_run.h"
#include "ui/field_number.h"
#include "ui/window_kit.h"
#include "util/alert_sound.h"

namespace {

constexpr int kDialogWindow = 4;
constexpr int kPanelColour = 3;
constexpr int kLeftNumber = 0;
constexpr int kWaveTop = 128, kWaveBottom = 257, kScreenBottom = 349;

enum Method { kByMouse = 1, kBySamples, kByTime, kByMarker, kCancel };

const char* Title(PointMode mode) {
  switch (mode) {
    case PointMode::Mix: return "SELECT MIX POINT";
    case PointMode::Silence: return "SELECT SILENCE POINT";
    case PointMode::Insert: break;
  }
  return "SELECT INSERT POINT";
}

const char* StatusText(PointMode mode) {
  return mode == PointMode::Mix ? "  Select Point to Mix In  " : "  Select Point to Insert  ";
}

// The method chosen on the first window, or kCancel.
int ChooseMethod(PointMode mode, int32_t markerColumn) {
  OpenWindow(27, 5, 53, 16, 17, 31, Title(mode), true, kDialogWindow);
  SetWindowColour(kDialogWindow, 27);
  SelectWindow(kDialogWindow);
  BeginControls(kDialogWindow, 5, kByMouse);
  const char* captions[] = {"By Mouse", "By Samples", "By Time", "By Marker", "Cancel"};
  for (int id = kByMouse; id <= kCancel; id++) {
    AddButton(id, 3, 2 * id - 1);
    SetButtonCaption(id, captions[id - 1], 25, 31);
  }
  int chosen = kCancel;
  while (std::optional<Completion> c = NextCompletion()) {
    if (c->id == kByMarker && markerColumn == 0) {
      AlertSound(3);
      continue;
    }
    chosen = c->id;
    break;
  }
  CloseWindow(kDialogWindow);
  return chosen;
}

// A number as the program prints it: a blank in front, no zero before the point, no
// trailing zeros.
std::string Printed(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", value);
  std::string result = text;
  while (result.back() == '0') result.pop_back();
  if (result.back() == '.') result.pop_back();
  if (result.rfind("0.", 0) == 0) result.erase(0, 1);
  return " " + result;
}

// By Samples or By Time: a count of sample bytes from 1 to the data length, or 0 when Esc
// cancels. A time counts whole frames, two bytes each in stereo.
int32_t AskPoint(const std::string& workFile, PointMode mode, bool byTime) {
  std::optional<PlacedSound> sound = ReadPlacedSound(workFile);
  if (!sound || sound->rate <= 0 || sound->dataLength < 1) {
    AlertSound(3);
    return 0;
  }
  int32_t most = sound->dataLength;
  // The playing time, cut after its third decimal as it is shown.
  double frames = sound->Stereo() ? most / 2.0 : double(most);
  double duration = std::floor((frames / sound->rate + 0.0005) * 1000.0) / 1000.0;
  std::string prompt = byTime ? "Time Point (0.001 -" + Printed(duration) + ")"
                              : "Sample Point (1 -" + Printed(most) + ")";
  OpenWindow(18, 8, 62, 12, 17, 31, Title(mode), true, kDialogWindow);
  SetWindowColour(kDialogWindow, 27);
  SelectWindow(kDialogWindow);
  std::string value;
  int32_t point = 0;
  for (bool again = true;;) {
    if (again) {
      // Each try starts with a blank field.
      value.assign(8, ' ');
      BeginControls(kDialogWindow, 1, 1);
      AddInputField(1, 2, 1, prompt, 31, 0, byTime ? "0123456789." : "0123456789", value);
      again = false;
    }
    int id = 0, done = 0, key = 0;
    RunControls(id, done, key);
    if (!done && key == kKeyEsc) break;
    if (!done || key != kKeyEnter) continue;
    double typed = FieldNumber(value);
    double bytes = byTime ? std::nearbyint(typed * sound->rate) * (sound->Stereo() ? 2 : 1) : std::nearbyint(typed);
    if (bytes >= 1 && bytes <= most) {
      point = int32_t(bytes);
      break;
    }
    AlertSound(3);
    again = true;
  }
  CloseWindow(kDialogWindow);
  return point;
}

void ShowStatus(PointMode mode) {
  HideMouse();
  ClearPointStatus();
  DrawFrame(48, 21, 75, 23, 11, 31, "");
  PrintWindowText(1, 48, 21, 79, StatusText(mode));
  HideWindowCursor(1);
  ShowMouse();
}

// A left press in the waveform: -x for column x; Esc gives 0, other keys do nothing.
int32_t PointByMouse() {
  SetMouseRangeY(kWaveTop, kWaveBottom);
  SelectFont(3);
  ForgetMousePresses();
  int32_t result = 0;
  for (;;) {
    int status = 0, count = 0, x = 0, y = 0;
    ReadMousePress(kLeftNumber, status, count, x, y);
    if (count > 0) {
      result = -std::max(x, 1);
      break;
    }
    if (ReadKey() == kKeyEsc) break;
  }
  SetMouseRangeY(0, kScreenBottom);
  return result;
}

}  // namespace

// From x 290, so that no edge of the bar's first buttons is left beside the status text.
void ClearPointStatus() { pc::FillBox(pc::Machine().video, 290, 276, 632, 335, kPanelColour); }

int32_t SelectPoint(const std::string& workFile, int32_t markerColumn, PointMode mode) {
  int method = ChooseMethod(mode, markerColumn);
  if (method == kCancel) return 0;
  int32_t point = 0;
  if (method == kBySamples || method == kByTime) {
    point = AskPoint(workFile, mode, method == kByTime);
    if (point == 0) return 0;
  }
  ShowStatus(mode);
  if (method == kByMarker) return -markerColumn;
  if (method == kByMouse) return PointByMouse();
  return point;
}
