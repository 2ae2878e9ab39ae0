#include "effects/fade.h"

#include <algorithm>
#include <cmath>

#include <vector>

#include "effects/framework.h"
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

int32_t SampleCount(float seconds, int32_t rate, int32_t most) {
  float count = std::nearbyint(seconds * float(rate));
  // Also keeps a negative or absurd length from ever reaching the integer conversion.
  if (!(count > 0.0f)) return 0;
  return count < float(most) ? int32_t(count) : most;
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

FadeLengths FadeSampleCounts(float inSeconds, float outSeconds, int32_t rate, int32_t dataLength) {
  FadeLengths lengths;
  int32_t data = std::max(int32_t(0), dataLength);
  lengths.In = SampleCount(inSeconds, rate, data);
  lengths.Out = SampleCount(outSeconds, rate, data - lengths.In);
  return lengths;
}

std::optional<float> FadeMostSeconds(const std::string& file) {
  std::optional<SoundFacts> facts = ReadSoundFacts(file);
  if (!facts) return std::nullopt;
  if (facts->rate <= 0) return 0.0f;
  return std::max(float(facts->length - kCarriedHeader) / float(facts->rate * 2), 0.0f);
}

EditOutcome FadeSound(const std::string& currentFile, float inSeconds, float outSeconds,
                      Progress& progress) {
  std::optional<SoundFacts> facts = ReadSoundFacts(currentFile);
  if (!facts) return EditOutcome::Nothing;
  int32_t length = facts->length;

  // The data lies between the 40 carried bytes and the terminator.
  int32_t data = length - kCarriedHeader - 1;
  FadeLengths parts = FadeSampleCounts(inSeconds, outSeconds, facts->rate, data);
  if (parts.In == 0 && parts.Out == 0) return EditOutcome::Nothing;

  FadeRamp in = FadeInRamp(parts.In);
  FadeRamp out = FadeOutRamp(parts.Out);
  int32_t outStart = data - parts.Out;
  auto transform = [&](std::vector<uint8_t>& bytes, int32_t offset) {
    int32_t first = offset - kCarriedHeader;  // the data index of bytes[0]
    int32_t count = int32_t(bytes.size());
    std::span<uint8_t> chunk(bytes);
    FadeChunk(in, chunk.first(size_t(std::clamp(parts.In - first, int32_t(0), count))));
    FadeChunk(out, chunk.subspan(size_t(std::clamp(outStart - first, int32_t(0), count))));
  };
  return ProcessWholeFile(currentFile, "   Fading Sound File   ", kCopyChunk, transform, progress);
}
