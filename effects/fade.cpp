#include "effects/fade.h"

#include <algorithm>
#include <cmath>

#include "effects/volume.h"

namespace {

constexpr float kGainStep = 0.1f;
constexpr int kMostSteps = 10;

FadeRamp MakeRamp(int32_t length, float gain, float change) {
  FadeRamp ramp;
  ramp.Step = std::max(int32_t(1), int32_t(std::nearbyint(double(length) / 10.0)));
  ramp.Gain = gain;
  ramp.Change = change;
  return ramp;
}

}  // namespace

FadeRamp FadeInRamp(int32_t length) { return MakeRamp(length, kGainStep, kGainStep); }

FadeRamp FadeOutRamp(int32_t length) { return MakeRamp(length, 1.0f, -kGainStep); }

void FadeChunk(FadeRamp& ramp, std::span<uint8_t> chunk) {
  for (uint8_t& v : chunk) {
    ramp.Count++;
    // Short parts have more than ten multiples of K; stopping after the tenth keeps a fade
    // out at silence instead of turning the sound over with a negative gain.
    if (ramp.Count % ramp.Step == 0 && ramp.StepsTaken < kMostSteps) {
      ramp.Gain += ramp.Change;
      ramp.StepsTaken++;
    }
    v = GainTransfer(v, ramp.Gain);
  }
}
