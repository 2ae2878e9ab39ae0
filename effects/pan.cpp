#include "effects/pan.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "effects/framework.h"
#include "soundfile/voc.h"
#include "soundfile/work_files.h"

namespace {

constexpr float kGainStep = 0.1f;
constexpr int kMostSteps = 10;
constexpr int32_t kStepsOverTheSound = 20;  // K = D div 20: ten steps over D / 2 pairs

}  // namespace

PanRamp MakePanRamp(int32_t dataLength, bool leftToRight) {
  PanRamp ramp;
  // A sound of fewer than 20 bytes steps at every pair instead of dividing by nothing.
  ramp.Step = std::max(int32_t(1), dataLength / kStepsOverTheSound);
  ramp.LeftToRight = leftToRight;
  return ramp;
}

uint8_t PanSample(uint8_t v, float gain) {
  float scaled = std::nearbyint(float(int(v) - 128) * gain) + 128.0f;
  return uint8_t(std::clamp(scaled, 1.0f, 255.0f));
}

void PanChunk(PanRamp& ramp, std::span<uint8_t> chunk) {
  size_t pairs = chunk.size() / 2;
  for (size_t i = 0; i < pairs; i++) {
    ramp.Pairs++;
    // A short sound holds more than ten multiples of K; stopping after the tenth keeps the
    // falling side at silence instead of turning it over with a negative gain.
    if (ramp.Pairs % ramp.Step == 0 && ramp.StepsTaken < kMostSteps) {
      ramp.Falling -= kGainStep;
      ramp.Rising += kGainStep;
      ramp.StepsTaken++;
    }
    float left = ramp.LeftToRight ? ramp.Falling : ramp.Rising;
    float right = ramp.LeftToRight ? ramp.Rising : ramp.Falling;
    chunk[2 * i] = PanSample(chunk[2 * i], left);
    chunk[2 * i + 1] = PanSample(chunk[2 * i + 1], right);
  }
  if (chunk.size() % 2 == 1) chunk.back() = PanSample(chunk.back(), ramp.LeftToRight ? ramp.Falling : ramp.Rising);
}

EditOutcome PanSound(const std::string& currentFile, bool leftToRight, Progress& progress) {
  std::optional<SoundFacts> facts = ReadSoundFacts(currentFile);
  if (!facts || facts->fileTypeCode != kTypeVocExtendedStereo) return EditOutcome::Nothing;
  PanRamp ramp = MakePanRamp(std::max(int32_t(0), facts->length - kCarriedHeader - 1), leftToRight);
  std::string title = std::string("  Stereo Panning ") +
                      (leftToRight ? "Left to Right Channels  " : "Right to Left Channels  ");
  // The chunks hold whole pairs, so every chunk starts on a left byte.
  return ProcessWholeFile(currentFile, title, kCopyChunk,
                          [&ramp](std::vector<uint8_t>& bytes, int32_t) { PanChunk(ramp, bytes); }, progress);
}
