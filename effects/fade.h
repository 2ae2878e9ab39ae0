#pragma once
// Fade in and fade out: the stepped gain over the first or last bytes of the sound, and
// the whole-file fade built on it.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "records/edit_outcome.h"
#include "util/progress.h"

// One fade part as it streams through the chunks. The gain starts at 0.1 (in) or 1.0 (out)
// and changes by 0.1 before every Step-th byte of the part, at most ten times: a fade in
// ends at 1.1 and a fade out at silence.
struct FadeRamp {
  int32_t Step = 1;   // K = the part's length / 10, rounded; at least 1
  int32_t Count = 0;  // bytes of the part done so far
  int StepsTaken = 0;
  float Gain = 0.0f;
  float Change = 0.0f;
};

// The ramp of a part of `length` sample bytes. A part of 1 to 5 bytes rounds K to 0; it
// steps at every byte instead, as the parts of 6 to 14 bytes do.
FadeRamp FadeInRamp(int32_t length);
FadeRamp FadeOutRamp(int32_t length);

// The next bytes of the part through the ramp, in place.
void FadeChunk(FadeRamp& ramp, std::span<uint8_t> chunk);

// The lengths in sample bytes of the two fade parts: the seconds times the sample rate,
// rounded. They are limited to the data there is, the fade out giving way where the two
// would overlap, so every byte belongs to at most one part.
struct FadeLengths {
  int32_t In = 0;
  int32_t Out = 0;
};
FadeLengths FadeSampleCounts(float inSeconds, float outSeconds, int32_t rate, int32_t dataLength);

// The longest fade each way the sound in `file` allows: half of it, (file length - 40) /
// (rate x 2) seconds; 0 for a damaged header or a file with no samples. Nothing when the
// file cannot be read.
std::optional<float> FadeMostSeconds(const std::string& file);

// The whole-file fade: the first bytes fade in, the last fade out, the middle is copied,
// into a new "$$EDIT.VOC". The rate comes from the file's header. Nothing when both parts
// come to no bytes or the file cannot be read.
EditOutcome FadeSound(const std::string& currentFile, float inSeconds, float outSeconds,
                      Progress& progress);
