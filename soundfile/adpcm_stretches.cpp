#include "soundfile/adpcm_stretches.h"

#include <algorithm>
#include <thread>

namespace {

// The codings of a stretch from the guessed and the true state meet within a few thousand
// samples on speech and noise alike; a stretch watched this far and no further keeps memory
// small, and the true coding simply goes on to the stretch's end if they never meet.
constexpr size_t kWatchedBytes = 1 << 16;

// A stretch coded from its guessed start: which samples, the state (then the state after
// them), its bytes, and the decoder after each of its first bytes.
struct Stretch {
  size_t first = 0, length = 0;
  AdpcmEncoderState state;
  std::vector<uint8_t> codes;
  std::vector<pc::AdpcmState> afterByte;
};

bool SameDecoder(const pc::AdpcmState& a, const pc::AdpcmState& b) {
  return a.predictor == b.predictor && a.row == b.row;
}

// Codes `stretch` again from the true state `state` until it meets the guessed coding after
// a byte, then takes the guessed coding's remaining bytes and end state.
void JoinStretch(pc::AdpcmKind kind, std::span<const uint8_t> samples, size_t perByte, const Stretch& stretch,
                 AdpcmEncoderState& state, std::vector<uint8_t>& codes) {
  std::span<const uint8_t> rest = samples.subspan(stretch.first);
  size_t bytes = 0;
  for (size_t done = 0; done < stretch.length;) {
    size_t step = std::min(perByte - size_t(state.pendingCodes), stretch.length - done);
    size_t before = codes.size();
    EncodeAdpcm(kind, rest.subspan(done), step, state, codes);
    done += step;
    if (codes.size() == before || bytes == stretch.afterByte.size()) continue;
    if (SameDecoder(state.decoder, stretch.afterByte[bytes++])) {
      codes.insert(codes.end(), stretch.codes.begin() + std::ptrdiff_t(bytes), stretch.codes.end());
      state = stretch.state;
      return;
    }
  }
}

}  // namespace

void EncodeAdpcmInStretches(pc::AdpcmKind kind, std::span<const uint8_t> samples, size_t count,
                            AdpcmEncoderState& state, std::vector<uint8_t>& codes, int threads,
                            size_t shortestStretch) {
  count = std::min(count, samples.size());
  threads = std::max(threads, 1);
  // Stretches after the first start on a byte's first code, so their bytes are the pass's;
  // the first ends where a byte does.
  const size_t perByte = size_t(pc::AdpcmSamplesPerByte(kind));
  size_t length = std::max(count / size_t(threads), std::max<size_t>(shortestStretch, 1));
  length += (perByte - length % perByte) % perByte;
  const size_t firstLength = length - size_t(state.pendingCodes);
  if (firstLength >= count) {
    EncodeAdpcm(kind, samples, count, state, codes);
    return;
  }
  std::vector<Stretch> stretches;
  for (size_t first = firstLength; first < count; first += length) {
    Stretch& stretch = stretches.emplace_back();
    stretch.first = first;
    stretch.length = std::min(length, count - first);
    stretch.state = AdpcmEncoderFrom(samples[first - 1]);
  }
  {
    std::vector<std::jthread> workers;
    for (Stretch& stretch : stretches)
      workers.emplace_back([&] {
        EncodeAdpcmWatched(kind, samples.subspan(stretch.first), stretch.length, stretch.state, stretch.codes,
                           stretch.afterByte, kWatchedBytes);
      });
    EncodeAdpcm(kind, samples, firstLength, state, codes);
  }
  for (const Stretch& stretch : stretches) JoinStretch(kind, samples, perByte, stretch, state, codes);
}

int AdpcmPackingThreads() { return int(std::clamp(std::thread::hardware_concurrency(), 1u, 8u)); }
