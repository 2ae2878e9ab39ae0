/*
 * Drives one recording into a file that is already open. RecordSound toggles the speaker and asks
 * DriverRecordFile to start. Only on success does it resume a paused CD and wait in
 * RecordUntilEsc. Whatever the driver answered, it then strips NULs from the name, closes the
 * handle and calls RepairRecording before any notice appears.
 */
#include "ui/record_sound.h"

#include <algorithm>
#include <cmath>

#include "card/cd_calls.h"
#include "card/driver_calls.h"
#include "pc/card_driver.h"
#include "pc/timer.h"
#include "soundfile/recording_repair.h"
#include "ui/notices.h"
#include "ui/window_kit.h"
#include "util/handle_library.h"
#include "util/timing.h"

namespace {

constexpr int kEscWindow = 6;
constexpr int kLeadBytes = 32;  // what the size readout counts beside the sound
constexpr int kReadoutColumn = 44;
constexpr int kSizeRow = 13;
constexpr int kSecondsRow = 14;
constexpr int kReadoutAttribute = 31;
constexpr int kStopTicks = 2;

double TimerSeconds() { return double(pc::TickCount()) / pc::kTicksPerSecond; }

// A number as the program prints one: a blank in the sign's place, then the digits.
std::string PrintedNumber(int64_t number) { return (number < 0 ? "" : " ") + std::to_string(number); }

void RecordUntilEsc(int32_t bytesPerSecond) {
  // The start is rounded to a whole second so that the readout counts from 0.
  double start = std::nearbyint(TimerSeconds());
  OpenWindowPlain(27, 8, 57, 10, 27, 78, "", true, kEscWindow);
  HideWindowCursor(kEscWindow);
  PrintWindowText(kEscWindow, 3, 1, 78, "Press ESC to End Recording");
  int64_t shown = -1;
  // Esc only stops and ends the driver; the loop finishes when DriverStatus then reads 0.
  while (DriverStatus() != 0) {
    int64_t seconds = int64_t(std::nearbyint(TimerSeconds() - start));
    // The readout is redrawn only when the whole second changes: at 11025 bytes per second, second
    // 3 shows 33075 + 32 = 33107.
    if (seconds != shown) {
      PrintScreenText(kReadoutColumn, kSizeRow, kReadoutAttribute, PrintedNumber(int64_t(bytesPerSecond) * seconds + kLeadBytes));
      PrintScreenText(kReadoutColumn, kSecondsRow, kReadoutAttribute, PrintedNumber(seconds) + " Secs");
      shown = seconds;
    }
    if (ReadKey() == kKeyEsc) {
      DriverStop();
      WaitTicks(kStopTicks);
      DriverEnd();
    }
  }
  CloseWindow(kEscWindow);
}

}  // namespace

bool RecordSound(std::string& name, int32_t bytesPerSecond, int16_t handle, bool fromCd) {
  // A handle of 0 or below returns false before the driver is used, with no notice and without
  // closing anything.
  if (handle <= 0) return false;
  DriverSpeaker(0);
  DriverSpeaker(1);
  DriverSpeaker(0);
  int16_t answer = DriverRecordFile(handle, uint16_t(bytesPerSecond));
  if (answer == 0) {
    bool paused = false;
    if (fromCd && CdIsPaused(paused) == 0 && paused) CdResume();
    RecordUntilEsc(bytesPerSecond);
  }
  name.erase(std::remove(name.begin(), name.end(), '\0'), name.end());
  CloseFile(handle);
  RepairRecording(name);
  if (fromCd) CdStop();
  if (answer != 0)
    TimedNotice(uint16_t(answer) == pc::kDriverNoInput ? " No Sound Input Found " : " Recording Not Possible ");
  return answer == 0;
}
