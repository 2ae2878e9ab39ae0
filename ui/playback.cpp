/*
 * Plays a VOC file through the card driver and keeps the screen in step while the driver reports
 * that it is busy. From the file window, the information panel opens once, with sliders on a card
 * whose DSP major version is 3 or more in Select mode. From the editor, a one-pixel cursor slides
 * over the waveform and the time readout counts up. Looping passes restart the driver between
 * plays.
 */
#include "ui/playback.h"

#include <string>

#include "card/blaster.h"
#include "card/driver_calls.h"
#include "pc/machine.h"
#include "pc/timer.h"
#include "pc/video.h"
#include "records/program_state.h"
#include "ui/editor_screen.h"
#include "ui/file_info_panel.h"
#include "ui/volume_mixer.h"
#include "ui/window_kit.h"
#include "util/driver_loading.h"
#include "util/handle_library.h"

namespace {

constexpr int kPanelWindow = 4;
constexpr int kRegularFont = 3;
constexpr int kCursorTop = 5;
constexpr int kCursorBottom = 256;
constexpr int kCursorColour = 1;
constexpr float kReadoutTicksPerSecond = 19.0f;

// The panel's own control set in window 1: the four sliders, and the panel's "Press [ESC]"
// line as the way out.
constexpr int kFirstPanelSlider = 1;
constexpr int kPanelWayOut = 5;
constexpr int kSliderIdOffset = 9;  // panel slider n is the mixer's slider n + 9

// The waveform strip under the cursor, kept while the cursor covers it.
class CursorStrip {
 public:
  // Restore runs first, so the old column gets its waveform back before the new strip is saved;
  // saving after painting would keep the cursor colour.
  void MoveTo(int column) {
    Restore();
    pc::Video& video = pc::Machine().video;
    kept_ = pc::CopyBlockOut(video, column, kCursorTop, column + 1, kCursorBottom);
    column_ = column;
    pc::FillBox(video, column, kCursorTop, column + 1, kCursorBottom, kCursorColour);
  }
  void Restore() {
    // A negative column means nothing is held, so Restore can be called twice or before any
    // MoveTo.
    if (column_ < 0) return;
    pc::CopyBlockIn(pc::Machine().video, column_, kCursorTop, kept_);
    column_ = -1;
  }

 private:
  pc::PixelBlock kept_;
  int column_ = -1;
};

// Whether the file opens and begins as a Creative Voice File does.
bool IsVocFile(const std::string& name) {
  int16_t handle = OpenForReading(name);
  if (handle == 0) return false;
  std::string lead(32, '\0');
  ReadBytes(handle, lead);
  CloseFile(handle);
  // Only the first five bytes are compared; bytes the read does not fill stay '\0'.
  return lead.compare(0, 5, "Creat") == 0;
}

bool StopRequestedWithoutSliders() {
  int buttons = 0, x = 0, y = 0;
  ReadMouse(buttons, x, y);
  // Any mouse button stops playback, wherever the pointer is.
  return buttons != 0 || ReadKey() == kKeyEsc;
}

bool StopRequestedWithSliders() {
  const CardSettings& card = Program().Card;
  int id = 0, done = 0, key = 0;
  RunControls(id, done, key);
  // Activating the Esc line stops playback. A completed slider passes its key and its mapped mixer
  // id to VolumeSliders to apply.
  if (done && id == kPanelWayOut) return true;
  if (done) VolumeSliders(card.writePort, key, id + kSliderIdOffset, kSlidersApply);
  return key == kKeyEsc;
}

void AddPanelSliders() {
  const CardSettings& card = Program().Card;
  BeginControls(1, kPanelWayOut, kFirstPanelSlider);
  VolumeSliders(card.writePort, 0, kFirstPanelSlider, kSlidersCreate);
  AddHotText(kPanelWayOut, 28, 13, "Press [ESC] to End Playback", 79, 79);
}

}  // namespace

bool CardAnswered() {
  const CardSettings& card = Program().Card;
  return card.CardPresent && card.cardAnswered != 0;
}

void PlaySoundFile(const std::string& name, float duration, int startColumn, bool stereo, bool loop) {
  // The high byte of the DSP version is its major number, and the sliders need 3 or more.
  int dspMajor = ReadDspVersion() / 256;
  bool panel = startColumn == kPanelPlay;
  // A panel play starts from column 1, although no cursor is drawn for it.
  if (panel) startColumn = 1;
  bool sliders = panel && dspMajor >= 3 && Program().FileScreenMode == FileWindowMode::Select;
  SelectFont(kRegularFont);
  HideMouse();
  bool aborted = false;
  bool panelOpen = false;
  for (;;) {
    if (!IsVocFile(name)) break;
    int16_t handle = OpenForReading(name);
    if (handle == 0) break;
    if (panel && !panelOpen) {
      FileInformationPanel(name, handle);
      panelOpen = true;
      if (sliders) AddPanelSliders();
    }
    DriverSpeaker(1);
    if (DriverPlayFile(handle) == 0) {
      CursorStrip cursor;
      uint32_t start = pc::TickCount();
      int64_t lastDrawn = 0;
      // The loop runs while DriverStatus is nonzero, polling for a stop each time and redrawing
      // only when the tick count has changed.
      while (DriverStatus() != 0) {
        if (sliders ? StopRequestedWithSliders() : StopRequestedWithoutSliders()) {
          DriverStop();
          aborted = true;
        }
        int32_t elapsed = int32_t(pc::TickCount() - start);
        if (!panel && elapsed != lastDrawn) {
          cursor.MoveTo(PlayCursorColumn(elapsed, duration, stereo, startColumn));
          ShowTimeReadout(float(elapsed) / kReadoutTicksPerSecond);
          lastDrawn = elapsed;
        }
      }
      cursor.Restore();
      // The click that stopped the sound is not a click on the screen beneath.
      if (aborted) ForgetMouseClicks();
    }
    CloseFile(handle);
    // A panel play, a play without looping, or a stopped loop ends after one pass; otherwise the
    // driver is ended and restarted before the file is reopened.
    if (panel || !loop || aborted) break;
    DriverSpeaker(0);
    DriverEnd();
    if (DriverStart(kDriverStartValue) != 0) break;
  }
  if (panelOpen) CloseWindow(kPanelWindow);
  ShowMouse();
}
