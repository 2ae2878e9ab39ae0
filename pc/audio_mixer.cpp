#include "pc/audio_mixer.h"

#include <algorithm>
#include <cmath>

namespace pc {
namespace {
// A speaker cone at a quarter of full scale: loud enough to hear, never clipping the mix.
constexpr float kSpeakerLevel = 0.25f;
}  // namespace

void AudioMixer::SetSpeakerFrequency(double hz) { speakerHz_.store(hz); }

void AudioMixer::Attach(SoundVoice* voice, MixerInput input) { voices_.push_back({voice, input}); }

void AudioMixer::SetMasterGain(StereoGain gain) {
  master_.left.store(gain.left);
  master_.right.store(gain.right);
}

void AudioMixer::SetInputGain(MixerInput input, StereoGain gain) {
  AtomicGain& g = input == MixerInput::Voice ? voiceGain_ : fmGain_;
  g.left.store(gain.left);
  g.right.store(gain.right);
}

void AudioMixer::Render(int16_t* frames, size_t count) {
  mix_.assign(count * 2, 0.0f);
  for (const Attached& a : voices_) {
    scratch_.assign(count * 2, 0.0f);
    a.voice->MixInto(scratch_.data(), count);
    const AtomicGain& g = a.input == MixerInput::Voice ? voiceGain_ : fmGain_;
    float left = g.left.load(), right = g.right.load();
    for (size_t i = 0; i < count; i++) {
      mix_[2 * i] += scratch_[2 * i] * left;
      mix_[2 * i + 1] += scratch_[2 * i + 1] * right;
    }
  }
  float masterLeft = master_.left.load(), masterRight = master_.right.load();
  double hz = speakerHz_.load();
  double step = hz / host::kAudioRate;
  for (size_t i = 0; i < count; i++) {
    // The speaker is the PC's own: no card volume reaches it.
    float speaker = 0.0f;
    if (hz > 0.0 && hz < host::kAudioRate / 2.0) {
      speaker = speakerPhase_ < 0.5 ? kSpeakerLevel : -kSpeakerLevel;
      speakerPhase_ += step;
      speakerPhase_ -= std::floor(speakerPhase_);
    }
    float left = mix_[2 * i] * masterLeft + speaker;
    float right = mix_[2 * i + 1] * masterRight + speaker;
    frames[2 * i] = int16_t(std::lrint(std::clamp(left, -1.0f, 1.0f) * 32767.0f));
    frames[2 * i + 1] = int16_t(std::lrint(std::clamp(right, -1.0f, 1.0f) * 32767.0f));
  }
}

}  // namespace pc
