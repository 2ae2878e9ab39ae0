#pragma once
// The point where insert, mix or insert silence puts new sound: a click in the waveform, a
// sample number, a time or the position marker.
#include <cstdint>
#include <string>

enum class PointMode { Insert, Mix, Silence };

// Asks for the point in the work file `workFile`. The result is 0 when cancelled, a
// positive count of sample bytes (1 up to the file's data length) from By Samples and By
// Time, or -x for the waveform column x from By Mouse (a press at x, 0 counting as 1) and
// By Marker (-markerColumn; with no marker set it beeps and the choice stays open).
int32_t SelectPoint(const std::string& workFile, int32_t markerColumn, PointMode mode);

// The status area under the waveform emptied, as each of these operations leaves it.
void ClearPointStatus();
