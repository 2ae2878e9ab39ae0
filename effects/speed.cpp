#include "effects/speed.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "effects/framework.h"
#include "soundfile/voc.h"

namespace {

// A tail shorter than this is copied as it is.
constexpr int32_t kLeastTail = 300;

int32_t Even(int32_t length) { return length + (length & 1); }

int32_t Rounded(float value) { return int32_t(std::nearbyint(value)); }

}  // namespace

int32_t SpeedChunkLength(int32_t rate, SpeedDirection direction) {
  int32_t milliseconds = direction == SpeedDirection::Up ? 76 : 32;
  return Even(int32_t(std::nearbyint(double(rate) * milliseconds / 1000.0)));
}

int32_t SpliceLength(int32_t chunk, float factor, SpeedDirection direction) {
  if (direction == SpeedDirection::Up) return Even(Rounded(float(chunk / 2) / factor + 50.0f));
  return Even(Rounded(float(chunk) * (factor - 1.0f) + 100.0f));
}

int32_t TailSpliceLength(int32_t tail) { return Even(tail / 2 / 2 + 50); }

std::vector<uint8_t> Crossfade(const uint8_t* p, const uint8_t* q) {
  std::vector<uint8_t> out(static_cast<size_t>(kCrossfadeBytes));
  float a = 1.0f, b = 0.0f;
  for (size_t i = 0; i < out.size(); i++) {
    float y = float(p[i]) * a + float(q[i]) * b;
    out[i] = uint8_t(std::clamp(std::nearbyint(y), 0.0f, 255.0f));
    a -= 0.01f;
    b += 0.01f;
  }
  return out;
}

std::vector<uint8_t> SpeedPiece(const std::vector<uint8_t>& chunk, int32_t splice, SpeedDirection direction) {
  const int32_t length = int32_t(chunk.size());
  const int32_t kept = std::min(splice, length);
  // The join runs from the end of the first part into the start of the second.
  const uint8_t* firstEnd;
  const uint8_t* second = chunk.data() + (length - kept);
  if (direction == SpeedDirection::Up) {
    firstEnd = chunk.data() + (kept - kCrossfadeBytes);
  } else {
    firstEnd = chunk.data() + (length - kCrossfadeBytes);
  }
  std::vector<uint8_t> piece(chunk.data(), firstEnd);
  std::vector<uint8_t> join = Crossfade(firstEnd, second);
  piece.insert(piece.end(), join.begin(), join.end());
  piece.insert(piece.end(), second + kCrossfadeBytes, chunk.data() + length);
  return piece;
}

EditOutcome ChangeSpeed(const std::string& currentFile, float factor, SpeedDirection direction, Progress& progress) {
  std::optional<SoundFacts> facts = ReadSoundFacts(currentFile);
  if (!facts) return EditOutcome::Nothing;
  const int32_t chunk = SpeedChunkLength(facts->rate, direction);
  const int32_t splice = SpliceLength(chunk, factor, direction);
  // A rate so low that a chunk cannot hold its splice and crossfade; it would also never
  // move on with a chunk of 0.
  bool spliceFits = direction == SpeedDirection::Up ? splice >= kCrossfadeBytes && splice <= chunk
                                                    : chunk >= kCrossfadeBytes;
  // The samples lie between the carried header and the terminator.
  const int32_t data = facts->length - kCarriedHeader - 1;
  if (!spliceFits || (data < chunk && data < kLeastTail)) return EditOutcome::TooShort;

  const bool stereo = facts->fileTypeCode == kTypeVocExtendedStereo;
  auto transform = [&](std::vector<uint8_t>& bytes, int32_t) {
    if (int32_t(bytes.size()) == chunk) {
      bytes = SpeedPiece(bytes, splice, direction);
      return;
    }
    if (int32_t(bytes.size()) < kLeastTail) return;
    // A stereo tail is spliced in whole pairs; a stray last byte goes on as it is.
    std::vector<uint8_t> odd;
    if (stereo && bytes.size() % 2 == 1) {
      odd.push_back(bytes.back());
      bytes.pop_back();
    }
    bytes = SpeedPiece(bytes, TailSpliceLength(int32_t(bytes.size())), direction);
    bytes.insert(bytes.end(), odd.begin(), odd.end());
  };
  const char* title = direction == SpeedDirection::Up ? "   Speeding Up Sound File  " : "  Slowing Down Sound File  ";
  return ProcessWholeFile(currentFile, title, chunk, transform, progress);
}
