/*
 * One libsoxr converter for host::kAudioChannels interleaved floats is wrapped here. Start creates
 * it for a pair of rates, Convert feeds it input, Finish flushes it with a null input and stops
 * it, and Reset deletes it. All output passes through Process, which grows the caller's vector,
 * lets soxr fill it, then shrinks the vector to what was made.
 */
#include "pc/stream_resampler.h"

#include <soxr.h>

#include <cmath>

namespace pc {

StreamResampler::~StreamResampler() { Reset(); }

bool StreamResampler::Start(double inputRate, double outputRate) {
  Reset();
  // The negated comparisons also reject NaN rates.
  if (!(inputRate > 0.0) || !std::isfinite(inputRate) || !(outputRate > 0.0) || !std::isfinite(outputRate))
    return false;
  soxr_error_t error = nullptr;
  soxr_ = soxr_create(inputRate, outputRate, host::kAudioChannels, &error, nullptr, nullptr, nullptr);
  // Reset clears soxr_ on a creation error, so Start returns false.
  if (error) Reset();
  if (soxr_) {
    inputRate_ = inputRate;
    outputRate_ = outputRate;
  }
  return soxr_ != nullptr;
}

void StreamResampler::Reset() {
  if (soxr_) soxr_delete(soxr_);
  soxr_ = nullptr;
  inputRate_ = 0.0;
}

void StreamResampler::Convert(const float* frames, size_t count, std::vector<float>& out) {
  if (soxr_ && count > 0) Process(frames, count, out);
}

void StreamResampler::Finish(std::vector<float>& out) {
  if (!soxr_) return;
  Process(nullptr, 0, out);
  Reset();
}

void StreamResampler::Process(const float* frames, size_t count, std::vector<float>& out) {
  // Room for what this input makes and a little of what the filter held back.
  double ratio = outputRate_ / inputRate_;
  // Example: 1000 frames from 22,050 to 44,100 Hz gives a ratio of 2 and room for 2256 frames.
  size_t room = size_t(std::ceil(double(count) * ratio)) + 256;
  for (;;) {
    size_t at = out.size();
    out.resize(at + room * host::kAudioChannels);
    size_t used = 0, made = 0;
    soxr_process(soxr_, frames, count, &used, out.data() + at, room, &made);
    out.resize(at + made * host::kAudioChannels);
    if (used == 0 && made == 0) return;  // a converter in error takes nothing more
    // With input, the loop repeats until soxr has taken every frame; when flushing, a buffer left
    // partly filled shows nothing more is held.
    if (frames) {
      frames += used * host::kAudioChannels;
      count -= used;
      if (count == 0) return;
    } else if (made < room) {
      return;  // the flush has given everything
    }
  }
}

}  // namespace pc
