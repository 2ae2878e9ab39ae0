/*
 * Converts elapsed timer ticks into the play cursor's column across the waveform.
 */
#include <algorithm>
#include <cmath>

#include "ui/playback.h"

namespace {
constexpr float kMonoTicksPerSecond = 18.65f;
constexpr float kStereoTicksPerSecond = 18.0f;
constexpr float kWaveColumns = 639.0f;
constexpr int kLastColumn = 638;
}  // namespace

int PlayCursorColumn(int32_t elapsedTicks, float duration, bool stereo, int startColumn) {
  float totalTicks = duration * (stereo ? kStereoTicksPerSecond : kMonoTicksPerSecond);
  float ticksPerColumn = totalTicks / kWaveColumns;
  // A sound of no length leaves the cursor where it started.
  if (!(ticksPerColumn > 0.0f)) return std::min(startColumn, kLastColumn);
  // Example: a 10-second mono sound takes 186.5 ticks, about 0.29 per column, so 29 ticks move the
  // cursor 99 columns from its start.
  float columns = std::floor(float(elapsedTicks) / ticksPerColumn);
  if (columns >= float(kLastColumn - startColumn)) return kLastColumn;
  return startColumn + int(columns);
}
