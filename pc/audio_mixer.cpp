#include "pc/audio_mixer.h"

#include <cmath>

namespace pc {
namespace {
// A speaker cone at a quarter of full scale: loud enough to hear, never clipping the mix.
constexpr int16_t kSpeakerLevel = 8192;
}

void AudioMixer::SetSpeakerFrequency(double hz) { speakerHz_.store(hz); }

void AudioMixer::Render(int16_t* frames, size_t count) {
  double hz = speakerHz_.load();
  double step = hz / host::kAudioRate;
  for (size_t i = 0; i < count; i++) {
    int16_t v = 0;
    if (hz > 0.0 && hz < host::kAudioRate / 2.0) {
      v = speakerPhase_ < 0.5 ? kSpeakerLevel : int16_t(-kSpeakerLevel);
      speakerPhase_ += step;
      speakerPhase_ -= std::floor(speakerPhase_);
    }
    frames[2 * i] = v;
    frames[2 * i + 1] = v;
  }
}

}  // namespace pc
