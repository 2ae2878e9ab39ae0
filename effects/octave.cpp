#include "effects/octave.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "effects/framework.h"
#include "effects/speed.h"
#include "soundfile/voc.h"

namespace {

constexpr int32_t kLongestUnchangedTail = 150;

int Scaled(uint8_t v, float mix) { return int(std::nearbyint(float(int(v) - 128) * mix)); }

uint8_t Added(uint8_t v, int s) { return uint8_t(std::clamp(int(v) + s, 0, 255)); }

// `head` bytes from the start of `x`, a crossfade from the 100 bytes after them into the
// start of `tail`, then the rest of `tail`.
std::vector<uint8_t> Spliced(const uint8_t* x, size_t head, const uint8_t* tail, size_t tailLength) {
  std::vector<uint8_t> e(x, x + head);
  std::vector<uint8_t> join = Crossfade(x + head, tail);
  e.insert(e.end(), join.begin(), join.end());
  e.insert(e.end(), tail + kCrossfadeBytes, tail + tailLength);
  return e;
}

// Down: the first and last quarter (plus 50) joined, read at half speed; every second
// byte gets the mean of two neighbours.
void Lower(std::span<uint8_t> x, float mix) {
  const size_t length = x.size(), u = length / 4 + 50;
  std::vector<uint8_t> e = Spliced(x.data(), u - kCrossfadeBytes, x.data() + (length - u), u);
  size_t j = 0;
  for (size_t i = 0; i + 1 < length; i += 2) {
    int s = Scaled(e[j], mix);
    x[i] = Added(x[i], s);
    if (j + 2 < e.size()) s = (s + Scaled(e[j + 1], mix)) / 2;
    x[i + 1] = Added(x[i + 1], s);
    j = std::min(j + 1, e.size() - 1);
  }
}

// Up: the chunk twice over with the seam crossfaded, read at double speed.
void Raise(std::span<uint8_t> x, float mix) {
  const size_t length = x.size();
  std::vector<uint8_t> e = Spliced(x.data(), length - kCrossfadeBytes, x.data(), length);
  size_t j = 0;
  for (size_t i = 0; i < length; i++) {
    x[i] = Added(x[i], Scaled(e[j], mix));
    j = std::min(j + 2, e.size() - 1);
  }
}

}  // namespace

int32_t OctaveChunkLength(int32_t rate) { return SpeedChunkLength(rate, SpeedDirection::Up); }

bool OctaveShiftable(int32_t length, bool up) {
  return length > kLongestUnchangedTail && length >= (up ? kCrossfadeBytes : 2 * kCrossfadeBytes);
}

void OctaveChunk(std::span<uint8_t> chunk, float mix, bool up) {
  if (!OctaveShiftable(int32_t(chunk.size()), up)) return;
  if (up) {
    Raise(chunk, mix);
  } else {
    Lower(chunk, mix);
  }
}

EditOutcome Octavia(const std::string& currentFile, float mix, bool up, Progress& progress) {
  std::optional<SoundFacts> facts = ReadSoundFacts(currentFile);
  if (!facts) return EditOutcome::Nothing;
  const int32_t channels = facts->fileTypeCode == kTypeVocExtendedStereo ? 2 : 1;
  const int32_t chunk = OctaveChunkLength(facts->rate);
  const int32_t samples = std::max(int32_t(0), facts->length - kCarriedHeader - 1) / channels;
  // A chunk of nothing would never move on; a sound with no piece to shift stays as it is.
  if (chunk <= 0 || !OctaveShiftable(std::min(samples, chunk), up)) return EditOutcome::TooShort;

  std::vector<uint8_t> side;
  auto transform = [&](std::vector<uint8_t>& bytes, int32_t) {
    if (channels == 1) {
      OctaveChunk(bytes, mix, up);
      return;
    }
    // Each side on its own; a stray last byte has no partner and stays as it is.
    const size_t pairs = bytes.size() / 2;
    for (size_t c = 0; c < 2; c++) {
      side.resize(pairs);
      for (size_t i = 0; i < pairs; i++) side[i] = bytes[2 * i + c];
      OctaveChunk(side, mix, up);
      for (size_t i = 0; i < pairs; i++) bytes[2 * i + c] = side[i];
    }
  };
  return ProcessWholeFile(currentFile, "  Processing Octavia  ", chunk * channels, transform, progress);
}
