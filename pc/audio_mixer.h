#pragma once
// Everything the PC sounds through the host's speakers, mixed into one stream.
#include <atomic>
#include <cstdint>

#include "host/audio.h"

namespace pc {

class AudioMixer : public host::AudioSource {
 public:
  // The PC speaker's square wave, in Hz; 0 silences it. Safe to call while a device renders.
  void SetSpeakerFrequency(double hz);
  void Render(int16_t* frames, size_t count) override;

 private:
  std::atomic<double> speakerHz_{0.0};
  double speakerPhase_ = 0.0;
};

}  // namespace pc
