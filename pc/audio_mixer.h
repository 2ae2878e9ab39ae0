#pragma once
// Everything the PC sounds through the host's speakers, mixed into one stream: the PC
// speaker, and the sound card's voices (its FM chip, its digital sound), each behind the
// volume the card's mixer sets for it and the master volume.
#include <atomic>
#include <cstdint>
#include <vector>

#include "host/audio.h"

namespace pc {

// Which of the card's mixer volumes a voice is heard at.
enum class MixerInput { Voice, Fm };

// One sound maker of the card. MixInto runs on the audio thread (or, headless, in the
// pump): it adds count frames of interleaved stereo at host::kAudioRate, at full volume,
// to frames; the mixer applies the volumes.
class SoundVoice {
 public:
  virtual ~SoundVoice() = default;
  virtual void MixInto(float* frames, size_t count) = 0;
};

// Left and right gains, 0 to 1.
struct StereoGain {
  float left = 1.0f, right = 1.0f;
};

class AudioMixer : public host::AudioSource {
 public:
  // The PC speaker's square wave, in Hz; 0 silences it. Safe to call while a device renders.
  void SetSpeakerFrequency(double hz);
  // Voices are attached while the machine is built, before any device renders.
  void Attach(SoundVoice* voice, MixerInput input);
  // The card's mixer volumes; safe to call while a device renders.
  void SetMasterGain(StereoGain gain);
  void SetInputGain(MixerInput input, StereoGain gain);
  void Render(int16_t* frames, size_t count) override;

 private:
  struct Attached {
    SoundVoice* voice;
    MixerInput input;
  };
  struct AtomicGain {
    std::atomic<float> left{1.0f}, right{1.0f};
  };
  std::atomic<double> speakerHz_{0.0};
  double speakerPhase_ = 0.0;
  std::vector<Attached> voices_;
  AtomicGain master_, voiceGain_, fmGain_;
  std::vector<float> mix_, scratch_;
};

}  // namespace pc
