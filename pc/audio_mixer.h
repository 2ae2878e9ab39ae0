#pragma once
// Everything the PC sounds through the host's speakers, mixed into one stream: the PC
// speaker, and the sound card's voices (its FM chip, its digital sound, the CD drive's
// audio at its CD input), each behind the
// volume the card's mixer sets for it and the master volume.
#include <atomic>
#include <cstdint>
#include <vector>

#include "host/audio.h"

namespace pc {

// Which of the card's mixer volumes a voice is heard at.
enum class MixerInput { Voice, Fm, Cd };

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

// The card's tone controls in decibels, 0 for flat: a shelf lifting or cutting the lows
// (bass) and one for the highs (treble), for each side.
struct ToneSetting {
  float bassLeft = 0.0f, bassRight = 0.0f, trebleLeft = 0.0f, trebleRight = 0.0f;
};

// One tone control of one side: a second-order section (direct form I), its coefficients
// and its memory.
struct ToneShelf {
  struct Coefficients {
    float b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
  } k;
  float x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  float Run(float x);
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
  // Acts on the card's voices, not on the PC speaker; safe to call while a device renders.
  void SetTone(ToneSetting tone);
  void Render(int16_t* frames, size_t count) override;

 private:
  struct Attached {
    SoundVoice* voice;
    MixerInput input;
  };
  struct AtomicGain {
    std::atomic<float> left{1.0f}, right{1.0f};
  };
  void ApplyTone(size_t count);
  std::atomic<double> speakerHz_{0.0};
  double speakerPhase_ = 0.0;
  std::vector<Attached> voices_;
  AtomicGain& GainOf(MixerInput input);
  AtomicGain master_, voiceGain_, fmGain_, cdGain_;
  std::atomic<float> bassLeft_{0.0f}, bassRight_{0.0f}, trebleLeft_{0.0f}, trebleRight_{0.0f};
  ToneSetting toneInForce_;
  ToneShelf bass_[2], treble_[2];  // left, right
  std::vector<float> mix_, scratch_;
};

}  // namespace pc
