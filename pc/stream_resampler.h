#pragma once
// A streaming converter of stereo float frames from any input rate to another, by default
// host::kAudioRate (libsoxr at its high quality: a tone comes out clean). Output is appended
// to the caller's vector of interleaved frames.
#include <vector>

#include "host/audio.h"

typedef struct soxr* soxr_t;

namespace pc {

class StreamResampler {
 public:
  StreamResampler() = default;
  ~StreamResampler();
  StreamResampler(const StreamResampler&) = delete;
  StreamResampler& operator=(const StreamResampler&) = delete;

  // Starts afresh from `inputRate` Hz to `outputRate` Hz, dropping what an earlier stream
  // held; false when the rates cannot be converted.
  bool Start(double inputRate, double outputRate = host::kAudioRate);
  bool Started() const { return soxr_ != nullptr; }
  double InputRate() const { return inputRate_; }
  void Convert(const float* frames, size_t count, std::vector<float>& out);
  // The input has ended: what is still inside the filter comes out, and the converter stops.
  void Finish(std::vector<float>& out);
  // Stops without output.
  void Reset();

 private:
  void Process(const float* frames, size_t count, std::vector<float>& out);
  soxr_t soxr_ = nullptr;
  double inputRate_ = 0.0;
  double outputRate_ = host::kAudioRate;
};

}  // namespace pc
