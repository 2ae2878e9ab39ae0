#include "effects/echo.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

#include "effects/framework.h"
#include "soundfile/voc.h"

namespace {

constexpr int32_t kMostMilliseconds = 400;

// The bytes of `block` against their sources, in place.
void EchoBytes(std::span<uint8_t> block, std::span<const uint8_t> sources, float volume) {
  for (size_t i = 0; i < block.size(); i++) block[i] = EchoSample(block[i], sources[i], volume);
}

}  // namespace

int32_t EchoMostMilliseconds(int32_t fileTypeCode, int32_t rate) {
  if (fileTypeCode != kTypeVocExtendedMono) return kMostMilliseconds;
  return rate > 35000 ? 200 : 300;
}

std::optional<int32_t> EchoMostMilliseconds(const std::string& file) {
  std::optional<SoundFacts> facts = ReadSoundFacts(file);
  if (!facts) return std::nullopt;
  return EchoMostMilliseconds(facts->fileTypeCode, facts->rate);
}

int32_t EchoDelayBytes(int32_t rate, int32_t milliseconds, bool stereo) {
  auto bytes = int32_t(std::nearbyint(double(rate) * double(milliseconds) / 1000.0));
  if (stereo) bytes += bytes & 1;
  return std::max(bytes, int32_t(0));
}

uint8_t EchoSample(uint8_t x, uint8_t source, float volume) {
  float y = std::nearbyint(float(int(x) - 128) + float(int(source) - 128) * volume + 128.0f);
  if (y > 255.0f) return 255;
  // Never 1 nor 0: a 0 would read as the end of the sound.
  if (y < 1.0f) return 2;
  return uint8_t(y);
}

EditOutcome EchoSoundFile(const std::string& currentFile, int32_t milliseconds, float volume, bool repeating,
                          Progress& progress) {
  if (!(volume > 0.0f)) return EditOutcome::Nothing;
  volume = std::min(volume, 1.0f);
  std::optional<SoundFacts> facts = ReadSoundFacts(currentFile);
  if (!facts) return EditOutcome::Nothing;
  milliseconds = std::clamp(milliseconds, kLeastEchoMilliseconds,
                            EchoMostMilliseconds(facts->fileTypeCode, facts->rate));
  const int32_t delay = EchoDelayBytes(facts->rate, milliseconds, facts->fileTypeCode == kTypeVocExtendedStereo);
  // The samples lie between the carried header and the terminator; with none a delay past
  // the start there would be no echo, and a delay of no byte would never move on.
  const int32_t data = facts->length - kCarriedHeader - 1;
  if (delay == 0 || data <= delay) return EditOutcome::TooShort;
  const int32_t chunk = facts->fileTypeCode == kTypeVocExtendedMono ? delay : 2 * delay;

  // The delay before the block at hand: silence before the start.
  std::vector<uint8_t> source(size_t(delay), 128);
  std::vector<uint8_t> input;
  auto transform = [&](std::vector<uint8_t>& bytes, int32_t) {
    if (int32_t(bytes.size()) < chunk) {
      // The last piece: shorter than the delay, it rings on into silence up to a whole
      // delay; longer, the first part of it is the source of the rest.
      if (int32_t(bytes.size()) <= delay) {
        bytes.resize(size_t(delay), 128);
      } else {
        source.insert(source.end(), bytes.begin(), bytes.end() - delay);
      }
      EchoBytes(bytes, source, volume);
      return;
    }
    for (size_t at = 0; at < bytes.size(); at += size_t(delay)) {
      std::span<uint8_t> block(bytes.data() + at, size_t(delay));
      input.assign(block.begin(), block.end());
      EchoBytes(block, source, volume);
      source.assign(block.begin(), block.end());
      if (!repeating) source = input;
    }
  };
  return ProcessWholeFile(currentFile, "   Echoing Sound File   ", chunk, transform, progress);
}
