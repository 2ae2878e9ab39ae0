/*
 * Render adds each attached voice into an interleaved float stereo buffer at its input's left and
 * right gain, runs the sum through a bass shelf and then a treble shelf for each side, scales it
 * by the master gain, adds the speaker's square wave and writes clamped 16-bit frames. The setters
 * only store atomics, so they can run while Render runs. ApplyTone reads the tone atomics once per
 * call and rebuilds only the coefficients whose setting changed. Filter memory, speaker phase and
 * both buffers are used only inside Render.
 */
#include "pc/audio_mixer.h"

#include <algorithm>
#include <cmath>

namespace pc {
namespace {
// A speaker cone at a quarter of full scale: loud enough to hear, never clipping the mix.
constexpr float kSpeakerLevel = 0.25f;
// Where the tone controls' shelves turn, in Hz.
constexpr double kBassCorner = 250.0;
constexpr double kTrebleCorner = 3000.0;

// A shelving filter of `decibels` at `corner` (the common audio-EQ cookbook form, slope 1).
ToneShelf::Coefficients ShelfCoefficients(double corner, double decibels, bool high) {
  // a is the square root of the shelf's linear gain: 0 dB gives a = 1, where every numerator term
  // equals its denominator term and the section passes the signal unchanged; +6 dB gives a ≈ 1.41.
  double a = std::pow(10.0, decibels / 40.0);
  double w = 2.0 * M_PI * corner / host::kAudioRate;
  // Slope 1 makes the cookbook's alpha sin(w)/2 times the square root of 2; w is the corner as a
  // fraction of the sample rate, in radians.
  double cosw = std::cos(w), alpha = std::sin(w) / 2.0 * std::sqrt(2.0);
  double root = 2.0 * std::sqrt(a) * alpha;
  double sign = high ? -1.0 : 1.0;  // the high shelf is the low one with cos(w) turned round
  double nb0 = a * ((a + 1) - sign * (a - 1) * cosw + root);
  double nb1 = sign * 2 * a * ((a - 1) - sign * (a + 1) * cosw);
  double nb2 = a * ((a + 1) - sign * (a - 1) * cosw - root);
  double na0 = (a + 1) + sign * (a - 1) * cosw + root;
  double na1 = -sign * 2 * ((a - 1) + sign * (a + 1) * cosw);
  double na2 = (a + 1) + sign * (a - 1) * cosw - root;
  // Dividing by na0 lets Run treat a0 as 1; a1 and a2 keep the sign that Run subtracts.
  return {float(nb0 / na0), float(nb1 / na0), float(nb2 / na0), float(na1 / na0), float(na2 / na0)};
}
}  // namespace

float ToneShelf::Run(float x) {
  // y[n] = b0·x[n] + b1·x[n−1] + b2·x[n−2] − a1·y[n−1] − a2·y[n−2]; the memory shifts only after y
  // is computed.
  float y = k.b0 * x + k.b1 * x1 + k.b2 * x2 - k.a1 * y1 - k.a2 * y2;
  x2 = x1, x1 = x, y2 = y1, y1 = y;
  return y;
}

void AudioMixer::SetTone(ToneSetting tone) {
  // Each value is its own atomic, so one Render can see some new values and some old; the next
  // call picks up the rest.
  bassLeft_.store(tone.bassLeft);
  bassRight_.store(tone.bassRight);
  trebleLeft_.store(tone.trebleLeft);
  trebleRight_.store(tone.trebleRight);
}

void AudioMixer::ApplyTone(size_t count) {
  // One snapshot per call keeps the whole buffer on the same coefficients.
  ToneSetting now{bassLeft_.load(), bassRight_.load(), trebleLeft_.load(), trebleRight_.load()};
  const float bass[2] = {now.bassLeft, now.bassRight}, treble[2] = {now.trebleLeft, now.trebleRight};
  const float before[2][2] = {{toneInForce_.bassLeft, toneInForce_.bassRight},
                              {toneInForce_.trebleLeft, toneInForce_.trebleRight}};
  for (int side = 0; side < 2; side++) {
    // A changed setting swaps the coefficients but keeps the shelf's memory, so the sound does not
    // restart from zero.
    if (bass[side] != before[0][side]) bass_[side].k = ShelfCoefficients(kBassCorner, bass[side], false);
    if (treble[side] != before[1][side]) treble_[side].k = ShelfCoefficients(kTrebleCorner, treble[side], true);
  }
  toneInForce_ = now;
  // When all four are flat the shelves are skipped and their memory is left as it was.
  if (bass[0] == 0 && bass[1] == 0 && treble[0] == 0 && treble[1] == 0) return;
  // Even indices are left and odd are right; bass runs before treble.
  for (size_t i = 0; i < 2 * count; i++) {
    int side = int(i % 2);
    mix_[i] = treble_[side].Run(bass_[side].Run(mix_[i]));
  }
}

void AudioMixer::SetSpeakerFrequency(double hz) { speakerHz_.store(hz); }

void AudioMixer::Attach(SoundVoice* voice, MixerInput input) { voices_.push_back({voice, input}); }

void AudioMixer::SetMasterGain(StereoGain gain) {
  master_.left.store(gain.left);
  master_.right.store(gain.right);
}

AudioMixer::AtomicGain& AudioMixer::GainOf(MixerInput input) {
  switch (input) {
    case MixerInput::Voice: return voiceGain_;
    case MixerInput::Fm: return fmGain_;
    case MixerInput::Cd: break;
  }
  // Cd falls through to here.
  return cdGain_;
}

void AudioMixer::SetInputGain(MixerInput input, StereoGain gain) {
  AtomicGain& g = GainOf(input);
  g.left.store(gain.left);
  g.right.store(gain.right);
}

void AudioMixer::Render(int16_t* frames, size_t count) {
  // Zeroed on every call because voices add into the buffer rather than overwrite it.
  mix_.assign(count * 2, 0.0f);
  for (const Attached& a : voices_) {
    // Cleared for each voice so that the voice's own samples can be scaled by its input's gain on
    // their own.
    scratch_.assign(count * 2, 0.0f);
    a.voice->MixInto(scratch_.data(), count);
    const AtomicGain& g = GainOf(a.input);
    float left = g.left.load(), right = g.right.load();
    for (size_t i = 0; i < count; i++) {
      mix_[2 * i] += scratch_[2 * i] * left;
      mix_[2 * i + 1] += scratch_[2 * i + 1] * right;
    }
  }
  ApplyTone(count);
  float masterLeft = master_.left.load(), masterRight = master_.right.load();
  double hz = speakerHz_.load();
  // Step is the part of a speaker period that passes per output frame; the phase stays in 0..1,
  // giving +level in its first half and −level in its second.
  double step = hz / host::kAudioRate;
  for (size_t i = 0; i < count; i++) {
    // The speaker is the PC's own: no card volume reaches it.
    float speaker = 0.0f;
    // Zero or anything at or above half the output rate is silent, and the phase then holds still.
    if (hz > 0.0 && hz < host::kAudioRate / 2.0) {
      speaker = speakerPhase_ < 0.5 ? kSpeakerLevel : -kSpeakerLevel;
      speakerPhase_ += step;
      speakerPhase_ -= std::floor(speakerPhase_);
    }
    // The speaker is added after the master gain and the tone shelves.
    float left = mix_[2 * i] * masterLeft + speaker;
    float right = mix_[2 * i + 1] * masterRight + speaker;
    // Clamped to ±1, then scaled by 32767 and rounded, so full scale never wraps around.
    frames[2 * i] = int16_t(std::lrint(std::clamp(left, -1.0f, 1.0f) * 32767.0f));
    frames[2 * i + 1] = int16_t(std::lrint(std::clamp(right, -1.0f, 1.0f) * 32767.0f));
  }
}

}  // namespace pc
