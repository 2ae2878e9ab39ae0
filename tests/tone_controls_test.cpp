// The Sound Blaster 16's treble and bass, written through its mixer chip, shape what the
// card's voices sound like: lows lifted or cut below the bass corner, highs above the treble
// corner, each side on its own, and nothing changed while both sit flat in the middle.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "host/audio.h"
#include "pc/audio_mixer.h"
#include "pc/mixer_chip.h"

namespace {

// A sine of `hz` at a quarter of full scale on both sides.
class Sine : public pc::SoundVoice {
 public:
  explicit Sine(double hz) : hz_(hz) {}
  void MixInto(float* frames, size_t count) override {
    for (size_t i = 0; i < count; i++, n_++) {
      float v = 0.25f * float(std::sin(2.0 * M_PI * hz_ * double(n_) / host::kAudioRate));
      frames[2 * i] += v;
      frames[2 * i + 1] += v;
    }
  }

 private:
  double hz_;
  long n_ = 0;
};

// The level of each side in decibels against the flat card, once the filters have settled.
struct Levels {
  double left, right;
};

double Decibels(double rms, double flat) { return 20.0 * std::log10(rms / flat); }

Levels LevelsWith(double hz, uint8_t treble, uint8_t bass) {
  auto rms = [hz](uint8_t t, uint8_t b, int side) {
    pc::AudioMixer audio;
    Sine sine(hz);
    audio.Attach(&sine, pc::MixerInput::Voice);
    pc::MixerChip chip;
    chip.audio = &audio;
    chip.Reset();
    for (auto [reg, value] : {std::pair{0x22, 0xFF}, {0x04, 0xFF}, {0x44, int(t)}, {0x46, int(b)}}) {
      chip.Out(0x224, uint8_t(reg));
      chip.Out(0x225, uint8_t(value));
    }
    std::vector<int16_t> frames(2 * 8820);
    audio.Render(frames.data(), 8820);  // 0.2 s to settle
    audio.Render(frames.data(), 8820);
    double sum = 0;
    for (size_t i = 0; i < 8820; i++) sum += double(frames[2 * i + side]) * frames[2 * i + side];
    return std::sqrt(sum / 8820);
  };
  return {Decibels(rms(treble, bass, 0), rms(0x80, 0x80, 0)), Decibels(rms(treble, bass, 1), rms(0x80, 0x80, 1))};
}

TEST(ToneControls, ShelvesLiftAndCutTheirEndOfTheRange) {
  const struct {
    double hz;
    uint8_t treble, bass;
    double leftDb, rightDb;  // expected, within 1.5 dB
  } cases[] = {
      {60, 0x80, 0xF0, 14, 0},      // bass up: left only (0x46 is the left side)
      {60, 0x80, 0x00, -16, 0},     // bass down
      {12000, 0x00, 0x80, -16, 0},  // treble down, left only
      {12000, 0xF0, 0x80, 14, 0},
      {1000, 0x80, 0x80, 0, 0},     // flat
      {60, 0x00, 0x80, 0, 0},       // treble leaves the lows alone
      {12000, 0x80, 0xF0, 0, 0},    // and bass the highs
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.hz << " Hz, treble " << int(c.treble) << ", bass " << int(c.bass));
    Levels levels = LevelsWith(c.hz, c.treble, c.bass);
    EXPECT_NEAR(levels.left, c.leftDb, 1.5);
    EXPECT_NEAR(levels.right, c.rightDb, 1.5);
  }
}

}  // namespace
