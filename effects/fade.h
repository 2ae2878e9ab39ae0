#pragma once
// Fade in and fade out: the stepped gain over the first or last bytes of the sound, and
// the whole-file fade built on it.
#include <cstdint>
#include <span>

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
