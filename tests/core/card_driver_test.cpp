// The card driver as the program calls it (start, speaker, play, poll the status, end) on
// VOC files made here, heard through the headless audio output that --audio-out writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "adpcm_fixture.h"
#include "card/blaster.h"
#include "card/driver_calls.h"
#include "dos_fixture.h"
#include "host/audio.h"
#include "host/wav_file.h"
#include "pc/card_driver.h"
#include "pc/driver_image.h"
#include "pc/memory.h"
#include "pc/port_bus.h"
#include "pc/pump.h"
#include "records/program_state.h"
#include "scoped_environment.h"
#include "sound_fixtures.h"
#include "util/handle_library.h"

namespace {

using namespace voc_fixture;

// Sample positions in the heard WAV, divided by this rate, give seconds.
constexpr double kRate = host::kAudioRate;
// Microseconds per second, the unit of the machine's clock.
constexpr uint64_t kSecond = 1000000;
// A sample this far from zero (of 32767) counts as sound.
constexpr int kAudible = 300;

// `seconds` of a sine at `hz`, sampled at `rate`, `amplitude` steps either side of 128.
Bytes Tone(double hz, double rate, double seconds, double amplitude = 100) {
  // The sample count is seconds × rate, rounded; Tone(440, 8000, 1.0) gives 8000 bytes. The
  // default amplitude swings the bytes between 28 and 228.
  Bytes out;
  for (int i = 0; i < int(std::lround(seconds * rate)); i++)
    out.push_back(uint8_t(std::lround(128 + amplitude * std::sin(2 * std::numbers::pi * hz * i / rate))));
  return out;
}

// Yields left, right pairs. `right` must be at least as long as `left`.
Bytes Interleave(const Bytes& left, const Bytes& right) {
  Bytes out;
  for (size_t i = 0; i < left.size(); i++) out.insert(out.end(), {left[i], right[i]});
  return out;
}

// One channel of what was heard, as -1..1.
std::vector<double> Channel(const host::WavSound& sound, int channel, size_t from = 0, size_t to = SIZE_MAX) {
  std::vector<double> out;
  // Heard samples are interleaved 16-bit pairs, so frame i of a channel sits at 2 × i + channel.
  // `to` is clipped to the number of frames.
  for (size_t i = from; i < std::min(to, sound.samples.size() / 2); i++)
    out.push_back(sound.samples[2 * i + size_t(channel)] / 32767.0);
  return out;
}

struct Stretch {
  double start, seconds;
};

// The stretches of sound on a channel, split where it stays below kAudible for 10 ms.
std::vector<Stretch> Stretches(const host::WavSound& sound, int channel = 0) {
  std::vector<Stretch> result;
  // The gap is a hundredth of kRate frames, which is 10 ms.
  size_t frames = sound.samples.size() / 2, gap = size_t(kRate / 100);
  size_t i = 0;
  while (i < frames) {
    while (i < frames && std::abs(sound.samples[2 * i + size_t(channel)]) < kAudible) i++;
    if (i >= frames) break;
    size_t start = i, last = i;
    // Extends the stretch while the last loud frame is less than a gap behind. The stretch ends
    // just after that last loud frame, so quiet tails are not counted.
    while (i < frames && i - last < gap) {
      if (std::abs(sound.samples[2 * i + size_t(channel)]) >= kAudible) last = i;
      i++;
    }
    result.push_back({start / kRate, (last + 1 - start) / kRate});
  }
  return result;
}

// The pitch from the rising zero crossings.
double Pitch(const std::vector<double>& x, double rate = kRate) {
  std::vector<size_t> rises;
  for (size_t i = 1; i < x.size(); i++)
    if (x[i - 1] < 0 && x[i] >= 0) rises.push_back(i);
  if (rises.size() < 2) return 0;
  // n rises span n − 1 cycles. For example, rises at frames 0, 100 and 200 with a rate of 44000
  // give 2 × 44000 / 200 = 440 Hz. With fewer than two rises the result is 0.
  return (rises.size() - 1) * rate / double(rises.back() - rises.front());
}

struct Fit {
  double amplitude;  // of the best sine at the frequency, -1..1
  double residual;   // what is left beside it, relative to it (RMS)
};

// The least-squares sine at `hz`: a clean tone at that pitch leaves almost nothing over.
Fit FitSine(const std::vector<double>& x, double hz, double rate = kRate) {
  double s = 0, c = 0;
  for (size_t i = 0; i < x.size(); i++) {
    double w = 2 * std::numbers::pi * hz * double(i) / rate;
    s += x[i] * std::sin(w);
    c += x[i] * std::cos(w);
  }
  // Scaling the correlations with sine and cosine by 2/N gives the sine's two coefficients. These
  // are exact when the window holds whole cycles and close to it for long windows.
  s *= 2.0 / double(x.size());
  c *= 2.0 / double(x.size());
  double rest = 0;
  for (size_t i = 0; i < x.size(); i++) {
    double w = 2 * std::numbers::pi * hz * double(i) / rate;
    double d = x[i] - s * std::sin(w) - c * std::cos(w);
    rest += d * d;
  }
  double amplitude = std::hypot(s, c);
  // The RMS of what is left is divided by the sine's own RMS, its amplitude over √2.
  return {amplitude, std::sqrt(rest / double(x.size())) / (amplitude / std::sqrt(2.0))};
}

class CardDriverTest : public DosTest {
 protected:
  void SetUp() override {
    // OpenOutput sends everything the machine sounds into heard.wav. The segment given to
    // SetDriverSegment is where the driver image was copied.
    DosTest::SetUp();
    OpenOutput();
    // The card as start-up finds it (BLASTER's A220 I5 D1), its driver loaded.
    Blaster().irq = 5;
    Blaster().dmaChannel = 1;
    SetDriverSegment(LoadDriverImage(pc::DriverImage(pc::DriverModel::Drv)));
    // Master and voice at full volume, so that what is heard is the file's own level.
    for (uint8_t reg : {0x22, 0x04}) {
      // Port 0x224 picks the mixer register and 0x225 writes its value.
      pc::OutPort(0x224, reg);
      pc::OutPort(0x225, 0xFF);
    }
  }
  // The output is a member of this class and is destroyed before the machine held by the base, so
  // the machine's pointer to it is cleared first.
  void TearDown() override { machine->machine->audioOutput = nullptr; }

  // Each call starts a new heard.wav. Assigning `output` replaces the old output, and the machine
  // is pointed at the new one, so tests that call it per case hear only that case.
  void OpenOutput() {
    std::string error;
    output = host::OpenClockedAudio(machine->machine->audio, scratch.Path("heard.wav"), &error);
    ASSERT_TRUE(output) << error;
    machine->machine->audioOutput = output.get();
  }

  // The image is copied byte by byte to segment:0 of a fresh DOS allocation. If the allocation
  // fails, the expectation records it and segment 0 comes back.
  uint16_t LoadDriverImage(const Bytes& image) {
    uint16_t segment = 0;
    EXPECT_EQ(pc::DosAllocate(2, segment), 0);
    for (size_t i = 0; i < image.size(); i++) pc::WriteMemory(pc::LinearAddress(segment, uint16_t(i)), image[i]);
    return segment;
  }

  uint64_t Now() const { return machine->frontend.NowMicros(); }

  // Relies on each pc::Pump moving the virtual clock on, or the loop would never end.
  void Pump(uint64_t micros) {
    for (uint64_t until = Now() + micros; Now() < until;) pc::Pump();
  }

  // Polls the status as the player does until it drops to 0 (or a minute has passed);
  // returns the moment it dropped.
  uint64_t PollUntilQuiet() {
    // The loop body is empty, so time moves only through what DriverStatus does. The one-minute
    // limit relies on that call letting time pass.
    uint64_t limit = Now() + 60 * kSecond;
    while (DriverStatus() != 0 && Now() < limit) {
    }
    return Now();
  }

  struct Played {
    uint64_t startMicros = 0, endMicros = 0;
    // Stays -2 until the play call answers, which no driver answer in these tests uses.
    int16_t result = -2;
  };

  // The player's pass: start, speaker on, play the file, poll the status until 0, end.
  Played Play(const Bytes& file) {
    WriteHostFile(C("SOUND.VOC"), AsText(file));
    Played played;
    EXPECT_EQ(DriverStart(16), 0);
    DriverSpeaker(1);
    int16_t handle = OpenFile("SOUND.VOC");
    // The start is taken just before the play call, so durations and the stretch's start are
    // measured from the call.
    played.startMicros = Now();
    played.result = DriverPlayFile(handle);
    played.endMicros = PollUntilQuiet();
    CloseFile(handle);
    DriverEnd();
    return played;
  }

  host::WavSound Heard() {
    // Then the output is closed before heard.wav is read back.
    Pump(100000);  // the output renders a little past the end
    machine->machine->audioOutput = nullptr;
    output.reset();
    host::WavSound sound;
    std::string error;
    EXPECT_TRUE(host::ReadWav(scratch.Path("heard.wav"), sound, &error)) << error;
    return sound;
  }

  ProgramState program;
  // Built after `program`, which it takes; members are constructed in declaration order.
  ProgramScope programScope{program};
  std::unique_ptr<host::AudioOutput> output;
};

Bytes MonoFile(const Bytes& samples, uint8_t timeConstant = 131) {
  // Header, one sound block and the 0 terminator. Time constant 131 is what these tests use for
  // 8000 Hz.
  return Join({FileHeader(), Sound(timeConstant, samples), {0}});
}

TEST_F(CardDriverTest, AMonoToneIsHeardAtItsPitchAndLevelForTheFilesDuration) {
  // Time moves on first, so the play does not begin at the very start of the output and its start
  // can be matched against the call.
  Pump(200000);
  Played played = Play(MonoFile(Tone(440, 8000, 1.0)));  // time constant 131: 8000 Hz
  ASSERT_EQ(played.result, 0);
  // The status drops once the last sample has been heard, not when the file was read.
  EXPECT_GE(played.endMicros - played.startMicros, 1000000u);
  EXPECT_LE(played.endMicros - played.startMicros, 1040000u);
  host::WavSound heard = Heard();
  std::vector<Stretch> stretches = Stretches(heard);
  ASSERT_EQ(stretches.size(), 1u);
  EXPECT_NEAR(stretches[0].start, played.startMicros / 1e6, 0.002) << "it starts at the play call";
  EXPECT_NEAR(stretches[0].seconds, 1.0, 0.003);
  // The first and last 50 ms of the stretch are left out of the pitch and fit.
  size_t from = size_t((stretches[0].start + 0.05) * kRate), to = size_t((stretches[0].start + 0.95) * kRate);
  for (int channel : {0, 1}) {
    std::vector<double> x = Channel(heard, channel, from, to);
    EXPECT_NEAR(Pitch(x), 440.0, 0.5) << channel;
    Fit fit = FitSine(x, 440.0);
    // Amplitude 100 of 128 steps is about 0.781 of full scale.
    EXPECT_NEAR(fit.amplitude, 100.0 / 128, 0.01) << "the level of the file, on both sides";
    EXPECT_LT(fit.residual, 0.01) << "a clean tone: 8-bit steps, no images of the low rate";
  }
}

TEST_F(CardDriverTest, AStereoFileKeepsItsLeftAndRightTones) {
  // 22050 Hz stereo as the program writes it: time constant 234 for both channels'
  // samples, so each channel plays at 1,000,000 / 22 / 2 Hz.
  double rate = 1000000.0 / 22 / 2;
  // About 22727 Hz per channel, so half a second is lround(11363.6) = 11364 frames on each side.
  Bytes samples = Interleave(Tone(500, rate, 0.5), Tone(1500, rate, 0.5, 60));
  Bytes file = Join({FileHeader(), Extended(234, 1), Sound(234, samples), {0}});
  Played played = Play(file);
  ASSERT_EQ(played.result, 0);
  EXPECT_NEAR((played.endMicros - played.startMicros) / 1e6, 0.5, 0.04);
  host::WavSound heard = Heard();
  std::vector<Stretch> stretches = Stretches(heard);
  ASSERT_EQ(stretches.size(), 1u);
  EXPECT_NEAR(stretches[0].seconds, 0.5, 0.003);
  size_t from = size_t((stretches[0].start + 0.05) * kRate), to = size_t((stretches[0].start + 0.45) * kRate);
  const struct {
    int channel;
    double hz, amplitude;
  } sides[] = {{0, 500, 100}, {1, 1500, 60}};
  for (const auto& side : sides) {
    std::vector<double> x = Channel(heard, side.channel, from, to);
    EXPECT_NEAR(Pitch(x), side.hz, 1.0) << side.channel;
    Fit fit = FitSine(x, side.hz);
    EXPECT_NEAR(fit.amplitude, side.amplitude / 128, 0.01) << side.channel;
    EXPECT_LT(fit.residual, 0.01) << side.channel;
  }
}

TEST_F(CardDriverTest, BlocksOfSilenceRepeatsTextsAndOtherRatesPlayInTheirOrder) {
  Bytes first = Tone(440, 8000, 0.25);
  Bytes repeated = NewFormat(11025, 8, 1, 0, Tone(1000, 11025, 0.1));
  Bytes continued = Block(2, Tone(1000, 11025, 0.1));
  // Texts and repeat markers take no time. Silence and the repeated 11025 Hz block do: 0.25 + 0.25
  // + 0.1 + 0.1 + 0.1 = 0.8 s in all.
  Bytes file = Join({FileHeader(), Sound(131, first), Text("between"), Silence(1999, 131), RepeatStart(1),
                     repeated, RepeatEnd(), continued, {0}});
  Played played = Play(file);
  ASSERT_EQ(played.result, 0);
  EXPECT_NEAR((played.endMicros - played.startMicros) / 1e6, 0.8, 0.04);
  host::WavSound heard = Heard();
  // 0.25 s at 440 Hz, a quarter second of silence, then the 1000 Hz block twice (a repeat
  // count of 1 plays it once more) and its continuation.
  std::vector<Stretch> stretches = Stretches(heard);
  ASSERT_EQ(stretches.size(), 2u);
  EXPECT_NEAR(stretches[0].seconds, 0.25, 0.003);
  EXPECT_NEAR(stretches[1].start - stretches[0].start, 0.5, 0.003);
  EXPECT_NEAR(stretches[1].seconds, 0.3, 0.003);
  // Windows are measured from the first stretch's start. 0.02–0.23 s lies inside the 440 Hz part,
  // and 0.52–0.78 s inside the 1000 Hz part.
  auto pitchAt = [&](double from, double to) {
    return Pitch(Channel(heard, 0, size_t((stretches[0].start + from) * kRate), size_t((stretches[0].start + to) * kRate)));
  };
  EXPECT_NEAR(pitchAt(0.02, 0.23), 440.0, 1.0);
  EXPECT_NEAR(pitchAt(0.52, 0.78), 1000.0, 3.0);
}

TEST_F(CardDriverTest, AnEndlessRepeatPlaysUntilStoppedAndARepeatOfNothingEnds) {
  Bytes tenth = Tone(440, 8000, 0.1);
  WriteHostFile(C("ENDLESS.VOC"), AsText(Join({FileHeader(), RepeatStart(0xFFFF), Sound(131, tenth), RepeatEnd(), {0}})));
  ASSERT_EQ(DriverStart(16), 0);
  DriverSpeaker(1);
  int16_t handle = OpenFile("ENDLESS.VOC");
  ASSERT_EQ(DriverPlayFile(handle), 0);
  Pump(3 * kSecond);
  EXPECT_NE(DriverStatus(), 0) << "thirty passes of a tenth of a second, and more to come";
  DriverStop();
  EXPECT_EQ(DriverStatus(), 0);
  CloseFile(handle);
  DriverEnd();

  // A repeat whose body holds only text must not loop forever. The play goes on to the tenth of a
  // second after it and ends.
  Played played = Play(Join({FileHeader(), RepeatStart(0xFFFF), Text("nothing"), RepeatEnd(), Sound(131, tenth), {0}}));
  ASSERT_EQ(played.result, 0);
  EXPECT_NEAR((played.endMicros - played.startMicros) / 1e6, 0.1, 0.04);
}

TEST_F(CardDriverTest, StopEndsTheSoundAndTheStatusAtOnce) {
  WriteHostFile(C("LONG.VOC"), AsText(MonoFile(Tone(440, 8000, 2.0))));
  ASSERT_EQ(DriverStart(16), 0);
  DriverSpeaker(1);
  int16_t handle = OpenFile("LONG.VOC");
  uint64_t start = Now();
  ASSERT_EQ(DriverPlayFile(handle), 0);
  Pump(500000);
  EXPECT_NE(DriverStatus(), 0);
  uint64_t stopped = Now();
  DriverStop();
  // The word at 0040:00F0 is read straight from memory. DriverStop has cleared it without any
  // status call in between.
  EXPECT_EQ(pc::ReadMemoryWord(pc::LinearAddress(0x40, 0xF0)), 0) << "before any further poll";
  EXPECT_EQ(DriverStatus(), 0);
  Pump(1000000);
  CloseFile(handle);
  DriverEnd();
  std::vector<Stretch> stretches = Stretches(Heard());
  ASSERT_EQ(stretches.size(), 1u);
  EXPECT_NEAR(stretches[0].start, start / 1e6, 0.002);
  // The sound must end within 12 ms of the moment DriverStop was called.
  EXPECT_NEAR(stretches[0].start + stretches[0].seconds, stopped / 1e6, 0.012) << "nothing after the stop";
}

TEST_F(CardDriverTest, AProgramThatPollsSlowlyStillHearsTheSoundWithoutAGap) {
  WriteHostFile(C("LONG.VOC"), AsText(MonoFile(Tone(440, 8000, 2.0))));
  ASSERT_EQ(DriverStart(16), 0);
  DriverSpeaker(1);
  int16_t handle = OpenFile("LONG.VOC");
  ASSERT_EQ(DriverPlayFile(handle), 0);
  // A third of a second between polls: the file is read ahead further than that.
  for (int poll = 0; poll < 20 && machine->machine->cardDriver.Playing(); poll++) pc::Pump(300000);
  EXPECT_FALSE(machine->machine->cardDriver.Playing());
  CloseFile(handle);
  DriverEnd();
  // A gap in the sound would show as an underrun of the voice.
  EXPECT_EQ(machine->machine->cardDriver.Voice().Underruns(), 0u);
  std::vector<Stretch> stretches = Stretches(Heard());
  ASSERT_EQ(stretches.size(), 1u);
  EXPECT_NEAR(stretches[0].seconds, 2.0, 0.003);
}

TEST_F(CardDriverTest, TheSpeakerAndTheVoiceVolumeGateWhatIsHeardButNotThePlay) {
  const struct {
    const char* what;
    bool speaker;
    uint8_t voiceVolume;
  } cases[] = {{"speaker off", false, 0xFF}, {"voice volume 0", true, 0x00}};
  for (const auto& c : cases) {
    OpenOutput();
    // Set per case: the second case turns the voice down, the first puts it back to full.
    pc::OutPort(0x224, 0x04);
    pc::OutPort(0x225, c.voiceVolume);
    WriteHostFile(C("TONE.VOC"), AsText(MonoFile(Tone(440, 8000, 0.3))));
    ASSERT_EQ(DriverStart(16), 0);
    DriverSpeaker(c.speaker ? 1 : 0);
    int16_t handle = OpenFile("TONE.VOC");
    uint64_t start = Now();
    ASSERT_EQ(DriverPlayFile(handle), 0);
    uint64_t end = PollUntilQuiet();
    CloseFile(handle);
    DriverEnd();
    EXPECT_NEAR((end - start) / 1e6, 0.3, 0.04) << c.what;
    EXPECT_TRUE(Stretches(Heard()).empty()) << c.what;
  }
}

TEST_F(CardDriverTest, ADamagedFileEndsThePlayAfterItsSoundWithoutHarm) {
  Bytes quarter = Tone(440, 8000, 0.25);
  Bytes truncated = Join({FileHeader(), Sound(131, Join({quarter}))});
  truncated[27] = 0x42;  // the block claims 0x1F42 bytes
  truncated[28] = 0x1F;
  // Bytes 27 to 29 are the block's length field, so 0xFF in all three claims a length far beyond
  // the file.
  Bytes absurd = MonoFile(quarter);
  absurd[27] = absurd[28] = absurd[29] = 0xFF;
  const struct {
    const char* what;
    Bytes file;
    double seconds;
  } cases[] = {
      {"truncated block", truncated, 0.25},
      {"absurd length", absurd, 0.25},
      {"unknown block after the sound", Join({FileHeader(), Sound(131, quarter), Block(0x42, Ramp(100)), Sound(131, quarter)}), 0.25},
      {"new-format rate 0", Join({FileHeader(), NewFormat(0, 8, 1, 0, quarter), {0}}), 0.0},
      {"continuation without a sound block", Join({FileHeader(), Block(2, quarter), {0}}), 0.0},
      {"sound block shorter than its header", Join({FileHeader(), Block(1, {131}), {0}}), 0.0},
      {"header only", FileHeader(), 0.0},
  };
  for (const auto& c : cases) {
    OpenOutput();
    Played played = Play(c.file);
    ASSERT_EQ(played.result, 0) << c.what;
    EXPECT_NEAR((played.endMicros - played.startMicros) / 1e6, c.seconds, 0.04) << c.what;
    std::vector<Stretch> stretches = Stretches(Heard());
    ASSERT_EQ(stretches.size(), c.seconds > 0 ? 1u : 0u) << c.what;
    if (c.seconds > 0) {
      EXPECT_NEAR(stretches[0].seconds, c.seconds, 0.003) << c.what;
    }
  }
}

TEST_F(CardDriverTest, PackedSoundIsHeardAsTheSamplesItDecodesTo) {
  using pc::AdpcmKind;
  Bytes tone = Tone(440, 8000, 0.3);
  const struct {
    const char* what;
    AdpcmKind kind;
    bool extended;  // the packing comes from an extended block before a block marked plain
    size_t split;   // where a continuation block takes over the codes; 0 for none
  } cases[] = {
      {"4-bit", AdpcmKind::FourBit, false, 0},
      {"2.6-bit", AdpcmKind::TwoSixBit, false, 0},
      {"2-bit", AdpcmKind::TwoBit, false, 0},
      {"4-bit after an extended block", AdpcmKind::FourBit, true, 0},
      {"2-bit going on in a continuation", AdpcmKind::TwoBit, false, 301},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // GreedyPack gives both the codes and the samples they decode to. Playing the decoded samples
    // as a plain file gives the twin to compare against.
    adpcm_fixture::Packed packed = adpcm_fixture::GreedyPack(c.kind, tone);
    auto packing = uint8_t(c.kind);
    Bytes blocks;
    if (c.extended) {
      // The extended block carries the packing in its third byte, and the sound block after it
      // says 0.
      blocks = Join({Block(8, {0xB0, 131, packing, 0}), Block(1, Join({{131, 0}, packed.bytes}))});
    } else if (c.split > 0) {
      Bytes first(packed.bytes.begin(), packed.bytes.begin() + std::ptrdiff_t(c.split));
      Bytes rest(packed.bytes.begin() + std::ptrdiff_t(c.split), packed.bytes.end());
      // The first 301 bytes of codes go in the sound block and the rest in a type 2 continuation,
      // so decoding has to carry on across the block boundary.
      blocks = Join({Block(1, Join({{131, packing}, first})), Block(2, rest)});
    } else {
      blocks = Block(1, Join({{131, packing}, packed.bytes}));
    }
    OpenOutput();
    ASSERT_EQ(Play(Join({FileHeader(), blocks, {0}})).result, 0);
    host::WavSound heard = Heard();
    OpenOutput();
    ASSERT_EQ(Play(MonoFile(packed.decoded)).result, 0);
    host::WavSound twin = Heard();

    std::vector<Stretch> stretches = Stretches(heard), twinStretches = Stretches(twin);
    ASSERT_EQ(stretches.size(), 1u);
    ASSERT_EQ(twinStretches.size(), 1u);
    EXPECT_NEAR(stretches[0].seconds, packed.decoded.size() / 8000.0, 0.003);
    size_t from = size_t(stretches[0].start * kRate), twinFrom = size_t(twinStretches[0].start * kRate);
    // The decoded length in seconds times kRate gives the number of heard frames to compare.
    size_t frames = size_t(packed.decoded.size() / 8000.0 * kRate);
    std::vector<double> x = Channel(heard, 0, from, from + frames), y = Channel(twin, 0, twinFrom, twinFrom + frames);
    ASSERT_EQ(x.size(), y.size());
    double largest = 0;
    for (size_t i = 0; i < x.size(); i++) largest = std::max(largest, std::abs(x[i] - y[i]));
    // The two recordings must match frame for frame from the start of each stretch.
    EXPECT_LT(largest, 1e-3) << "the packed block sounds exactly as its decoded samples do";
    EXPECT_NEAR(Pitch(Channel(heard, 0, from + frames / 10, from + frames * 9 / 10)), 440.0, 2.0);
  }
}

TEST_F(CardDriverTest, WhatIsNoVocFileIsRefusedAndNothingPlays) {
  WriteHostFile(C("TEXT.VOC"), "Just some text, long enough for a header and more.");
  WriteHostFile(C("SOUND.VOC"), AsText(MonoFile(Tone(440, 8000, 0.1))));
  ASSERT_EQ(DriverStart(16), 0);
  int16_t text = OpenFile("TEXT.VOC");
  EXPECT_EQ(uint16_t(DriverPlayFile(text)), pc::kDriverNotVoc);
  EXPECT_EQ(DriverStatus(), 0);
  int16_t sound = OpenFile("SOUND.VOC");
  // Offset 10 is inside the header, so the same file is refused when read from there.
  SeekFile(sound, 10);
  EXPECT_EQ(uint16_t(DriverPlayFile(sound)), pc::kDriverNotVoc) << "the handle must stand at the start";
  CloseFile(text);
  CloseFile(sound);
  DriverEnd();
  EXPECT_TRUE(Stretches(Heard()).empty());
}

TEST_F(CardDriverTest, PlayNeedsAStartAndOnlyOnePlayRunsAtATime) {
  WriteHostFile(C("SOUND.VOC"), AsText(MonoFile(Tone(440, 8000, 0.5))));
  int16_t handle = OpenFile("SOUND.VOC");
  // A play before any start is refused, even with a good handle.
  EXPECT_EQ(uint16_t(DriverPlayFile(handle)), pc::kDriverNotStarted);
  ASSERT_EQ(DriverStart(16), 0);
  ASSERT_EQ(DriverPlayFile(handle), 0);
  int16_t second = OpenFile("SOUND.VOC");
  EXPECT_EQ(uint16_t(DriverPlayFile(second)), pc::kDriverBusy);
  DriverEnd();
  EXPECT_EQ(DriverStatus(), 0) << "the end stops the play";
  // The handle is moved back to the start, so the refusal that follows comes from the ended driver
  // and not from the read position.
  SeekFile(handle, 0);
  EXPECT_EQ(uint16_t(DriverPlayFile(handle)), pc::kDriverNotStarted) << "until the next start";
  CloseFile(handle);
  CloseFile(second);
}

TEST_F(CardDriverTest, TheStartAnswersWhetherTheCardCanSound) {
  ASSERT_EQ(DriverStart(16), 0);
  EXPECT_EQ(pc::ReadMemoryWord(pc::LinearAddress(0x40, 0xF0)), 0) << "idle after the start";
  // Each setting is put back before the next is changed, so each answer has a single cause: the
  // wrong line gives Miswired, the wrong port NoCard, no output NoSound.
  Blaster().irq = 7;
  EXPECT_EQ(uint16_t(DriverStart(16)), pc::kDriverMiswired);
  Blaster().irq = 5;
  Blaster().basePort = 0x240;
  EXPECT_EQ(uint16_t(DriverStart(16)), pc::kDriverNoCard);
  Blaster().basePort = 0x220;
  machine->machine->audioOutput = nullptr;
  EXPECT_EQ(uint16_t(DriverStart(16)), pc::kDriverNoSound);
}

TEST_F(CardDriverTest, AMachineWithoutACardRefusesTheStart) {
  // The output is tied to the old machine's audio, so it goes before the machine does. The new
  // machine then gets a new output and a newly loaded driver in its own memory.
  machine->machine->audioOutput = nullptr;
  output.reset();
  pc::MachineSetup setup;
  setup.card = pc::CardKind::None;
  machine.reset();
  machine = std::make_unique<TestMachine>(setup);
  OpenOutput();
  SetDriverSegment(LoadDriverImage(pc::DriverImage(pc::DriverModel::Drv)));
  EXPECT_EQ(uint16_t(DriverStart(16)), pc::kDriverNoCard);
}

TEST_F(CardDriverTest, WithoutALoadedDriverNothingIsCalled) {
  WriteHostFile(C("SOUND.VOC"), AsText(MonoFile(Tone(440, 8000, 0.2))));
  Bytes damaged = pc::DriverImage(pc::DriverModel::D20);
  // Flipping one bit of the image is enough to make it count as no driver.
  damaged[5] ^= 1;
  const struct {
    const char* what;
    uint16_t segment;
    int16_t answer;
  } cases[] = {
      {"no driver segment", 0, kDriverNotLoaded},
      {"no image at the segment", LoadDriverImage(Bytes(32, 0)), -1},
      {"a damaged image", LoadDriverImage(damaged), -1},
  };
  for (const auto& c : cases) {
    SetDriverSegment(c.segment);
    // A marker is planted in the status word. It must survive, which shows the start handed no
    // status address to a driver it refused.
    pc::WriteMemoryWord(pc::LinearAddress(0x40, 0xF0), 0x1234);
    EXPECT_EQ(DriverStart(16), c.answer) << c.what;
    EXPECT_EQ(pc::ReadMemoryWord(pc::LinearAddress(0x40, 0xF0)), 0x1234) << c.what << ": no status address handed over";
    int16_t handle = OpenFile("SOUND.VOC");
    EXPECT_EQ(DriverPlayFile(handle), c.answer) << c.what;
    EXPECT_FALSE(machine->machine->cardDriver.Playing()) << c.what;
    CloseFile(handle);
    pc::WriteMemoryWord(pc::LinearAddress(0x40, 0xF0), 0);
  }
}

// An input on the machine's clock: a sine on each side, or silence for 0 Hz.
class ToneInput : public pc::SoundInput {
 public:
  // The level is a fraction of full scale; the default 0.5 gives peaks near ±16384.
  ToneInput(double leftHz, double rightHz, double level = 0.5) : leftHz_(leftHz), rightHz_(rightHz), level_(level) {}
  void TakeArrived(uint64_t nowMicros, std::vector<int16_t>& out) override {
    // The number of frames owed up to `nowMicros` on the machine's clock.
    uint64_t due = nowMicros * host::kAudioRate / kSecond;
    // The first call owes nothing. Each later call adds the frames since the previous call, left
    // then right; 10 ms adds a hundredth of kAudioRate frames.
    if (!started_) given_ = due;  // the tone starts when first listened to
    started_ = true;
    // phase_ counts every frame handed out, so the sine runs on without a break across calls.
    for (; given_ < due; given_++, phase_++) {
      out.push_back(Sample(leftHz_));
      out.push_back(Sample(rightHz_));
    }
  }
  bool Connected() override { return connected; }
  // Public, so a test can unplug the input.
  bool connected = true;

 private:
  int16_t Sample(double hz) const {
    return int16_t(std::lround(32767 * level_ * std::sin(2 * std::numbers::pi * hz * double(phase_) / kRate)));
  }
  double leftHz_, rightHz_, level_;
  bool started_ = false;
  uint64_t given_ = 0, phase_ = 0;
};

// One channel of a recorded VOC's samples, as -1..1.
std::vector<double> RecordedChannel(const Bytes& samples, int channels, int channel) {
  std::vector<double> out;
  // Recorded samples are unsigned bytes around 128, so 128 reads as 0. Stepping by `channels`
  // picks one side.
  for (size_t i = size_t(channel); i < samples.size(); i += size_t(channels)) out.push_back((samples[i] - 128) / 128.0);
  return out;
}

class CardRecordingTest : public CardDriverTest {
 protected:
  struct Recorded {
    int16_t answer = -2;
    Bytes file;
  };

  // The recorder's pass: start, channels and source, record for `seconds` polling the
  // status, stop, end.
  Recorded Record(uint16_t bytesPerSecond, bool stereo, int16_t source, double seconds) {
    Recorded recorded;
    EXPECT_EQ(DriverStart(16), 0);
    DriverRecordChannels(stereo ? 1 : 0);
    DriverRecordSource(source);
    // The file is created first so the driver can write into an open handle.
    CreateFile("REC.VOC");
    int16_t handle = OpenFile("REC.VOC");
    recorded.answer = DriverRecordFile(handle, bytesPerSecond);
    uint64_t until = Now() + uint64_t(seconds * kSecond);
    // As in PollUntilQuiet, the empty loop relies on the status call letting time pass. It stops
    // at `seconds` even if the recording is still running.
    while (DriverStatus() != 0 && Now() < until) {
    }
    DriverStop();
    DriverEnd();
    // After the end, the status must read 0, whether the recording stopped by itself or was
    // stopped.
    EXPECT_EQ(DriverStatus(), 0);
    CloseFile(handle);
    recorded.file = AsBytes(ReadHostFile(C("REC.VOC")));
    return recorded;
  }
};

TEST_F(CardRecordingTest, TheLineInputIsRecordedAtTheRateOfTheLeadMonoOrStereoLeftStayingLeft) {
  ToneInput input(440.0, 1000.0);
  machine->machine->lineInput = &input;
  // Mono files have 32 lead bytes and stereo files 40. The frame rates trace as follows: 8000 mono
  // gives 8000; 22050 gives 1000000/45 ≈ 22222; 44100 gives 1000000/22 ≈ 45455; 16000 stereo gives
  // 8000; 44000 stereo gives 256000000/5818/2 ≈ 22001 frames a second.
  const struct {
    uint16_t bytesPerSecond;
    bool stereo;
    size_t lead;        // bytes before the samples
    double frameRate;   // what the lead's time constant says
  } cases[] = {
      {8000, false, 32, 8000.0},
      {22050, false, 32, 1000000.0 / 45},
      {44100, false, 32, 1000000.0 / 22},
      {16000, true, 40, 8000.0},
      {44000, true, 40, 256000000.0 / (65536 - 59718) / 2},
  };
  for (const auto& c : cases) {
    Recorded r = Record(c.bytesPerSecond, c.stereo, 3, 1.0);
    ASSERT_EQ(r.answer, 0) << c.bytesPerSecond;
    ASSERT_GT(r.file.size(), c.lead + 1);
    EXPECT_EQ(r.file.back(), 0) << "the terminator";
    Bytes samples(r.file.begin() + std::ptrdiff_t(c.lead), r.file.end() - 1);
    int channels = c.stereo ? 2 : 1;
    double frames = double(samples.size()) / channels;
    // One second was recorded, so the frame count must equal the frame rate to within one.
    EXPECT_NEAR(frames, c.frameRate, 1.0) << c.bytesPerSecond << ": one second of input, none of it lost";
    // Away from the converter's start, each side carries its own tone.
    std::vector<double> left = RecordedChannel(samples, channels, 0);
    // The first and last fifths are dropped before the pitch and fit.
    std::vector<double> middle(left.begin() + std::ptrdiff_t(left.size() / 5), left.end() - std::ptrdiff_t(left.size() / 5));
    if (c.stereo) {
      std::vector<double> right = RecordedChannel(samples, 2, 1);
      std::vector<double> rightMiddle(right.begin() + std::ptrdiff_t(right.size() / 5), right.end() - std::ptrdiff_t(right.size() / 5));
      EXPECT_NEAR(Pitch(middle, c.frameRate), 440.0, 1.0) << c.bytesPerSecond;
      EXPECT_NEAR(Pitch(rightMiddle, c.frameRate), 1000.0, 2.0) << c.bytesPerSecond;
      EXPECT_NEAR(FitSine(middle, 440.0, c.frameRate).amplitude, 0.5, 0.03);
      EXPECT_LT(FitSine(middle, 440.0, c.frameRate).residual, 0.05) << "no right in the left";
    } else {
      // Mono mixes both sides: half of each tone.
      EXPECT_NEAR(FitSine(middle, 440.0, c.frameRate).amplitude, 0.25, 0.02) << c.bytesPerSecond;
      EXPECT_NEAR(FitSine(middle, 1000.0, c.frameRate).amplitude, 0.25, 0.02) << c.bytesPerSecond;
    }
  }
  machine->machine->lineInput = nullptr;
}

TEST_F(CardRecordingTest, TheSourceChoosesTheInputAndAnEmptyCdInputRecordsSilence) {
  ToneInput line(440.0, 440.0), cd(1000.0, 1000.0);
  machine->machine->lineInput = &line;
  const struct {
    const char* what;
    int16_t source;
    pc::SoundInput* cdInput;
    double hz;  // 0: silence
  } cases[] = {
      {"microphone", 0, &cd, 440.0},
      {"line", 3, &cd, 440.0},
      {"CD", 1, &cd, 1000.0},
      {"CD without a disc", 1, nullptr, 0.0},
  };
  for (const auto& c : cases) {
    machine->machine->cdInput = c.cdInput;
    Recorded r = Record(8000, false, c.source, 0.5);
    ASSERT_EQ(r.answer, 0) << c.what;
    // 32 lead bytes and 800 samples, a tenth of a second at 8000 Hz, are skipped at the start;
    // another 800 are dropped at the end.
    std::vector<double> x = RecordedChannel(Bytes(r.file.begin() + 32 + 800, r.file.end() - 800), 1, 0);
    if (c.hz == 0) {
      EXPECT_TRUE(std::all_of(x.begin(), x.end(), [](double v) { return v == 0; })) << c.what;
    } else {
      EXPECT_NEAR(Pitch(x, 8000), c.hz, 2.0) << c.what;
    }
  }
  machine->machine->cdInput = nullptr;
  machine->machine->lineInput = nullptr;
}

TEST_F(CardRecordingTest, WithoutACaptureDeviceTheRecordingIsRefusedAndNothingWritten) {
  ToneInput unplugged(440.0, 440.0);
  unplugged.connected = false;
  for (pc::SoundInput* input : {static_cast<pc::SoundInput*>(nullptr), static_cast<pc::SoundInput*>(&unplugged)}) {
    machine->machine->lineInput = input;
    Recorded r = Record(8000, false, 0, 0.2);
    EXPECT_EQ(uint16_t(r.answer), pc::kDriverNoInput);
    // REC.VOC was created but stays empty, since the refused recording writes nothing.
    EXPECT_TRUE(r.file.empty());
  }
  machine->machine->lineInput = nullptr;
}

TEST_F(CardRecordingTest, TheInputFilterIsALowPassAtTheChosenCorner) {
  // A 6 kHz tone: the low filter (3.2 kHz) takes most of it, the high one (8.8 kHz) little.
  ToneInput input(6000.0, 6000.0);
  machine->machine->lineInput = &input;
  const struct {
    const char* what;
    int16_t bypassed, high;
    double low, highest;  // the amplitude's range
  } cases[] = {
      {"bypassed", 1, 0, 0.48, 0.52},
      {"high filter", 0, 1, 0.45, 0.60},
      {"low filter", 0, 0, 0.0, 0.17},
  };
  for (const auto& c : cases) {
    DriverFilterBypass(c.bypassed);
    DriverFilterChoice(c.high);
    Recorded r = Record(44100, false, 3, 0.5);
    ASSERT_EQ(r.answer, 0);
    // 4000 samples, about 88 ms at 1000000/22 Hz, are skipped at each end to avoid the filter's
    // settling.
    std::vector<double> x = RecordedChannel(Bytes(r.file.begin() + 32 + 4000, r.file.end() - 4000), 1, 0);
    double rate = 1000000.0 / 22;
    double amplitude = FitSine(x, 6000.0, rate).amplitude;
    EXPECT_GE(amplitude, c.low) << c.what;
    EXPECT_LE(amplitude, c.highest) << c.what;
  }
  // The bypass is put back, so later recordings are unfiltered again.
  DriverFilterBypass(1);
  machine->machine->lineInput = nullptr;
}

TEST_F(CardRecordingTest, DirectInputReadsWalkThroughTheInputOneFramePerRead) {
  ToneInput input(1000.0, 250.0, 0.9);
  machine->machine->lineInput = &input;
  DriverRecordSource(3);
  auto read = [] {
    // Command 0x20 goes to port 0x22C; the sample is read from 0x22A.
    pc::OutPort(0x22C, 0x20);
    return (pc::InPort(0x22A) - 128) / 128.0;
  };
  for (bool stereo : {false, true}) {
    DriverRecordChannels(stereo ? 1 : 0);
    read();       // the input starts when the card first listens
    Pump(50000);  // a pause: the next reads start afresh
    std::vector<double> left, right;
    // Pitch and FitSine assume kRate, so the expected 1000 Hz holds only if each loop pass moves
    // the input on one frame. In stereo a pass makes two reads, left then right.
    for (int i = 0; i < 441; i++) {
      left.push_back(read());
      if (stereo) right.push_back(read());
    }
    if (stereo) {
      EXPECT_NEAR(Pitch(left), 1000.0, 20.0);
      EXPECT_NEAR(Pitch(right), 250.0, 10.0);
      EXPECT_NEAR(FitSine(left, 1000.0).amplitude, 0.9, 0.05);
    } else {
      // The mono read hears both sides, half each.
      EXPECT_NEAR(FitSine(left, 1000.0).amplitude, 0.45, 0.05);
      EXPECT_NEAR(FitSine(left, 250.0).amplitude, 0.45, 0.05);
    }
  }
  machine->machine->lineInput = nullptr;
}

TEST_F(CardDriverTest, TheRecordingSettingsAreKept) {
  DriverRecordSource(3);
  DriverRecordChannels(1);
  DriverFilterBypass(0);
  DriverFilterChoice(1);
  // A reference, so it shows every later change, including the ignored source 2.
  const pc::RecordingSettings& settings = machine->machine->cardDriver.Settings();
  EXPECT_EQ(settings.source, 3);
  EXPECT_TRUE(settings.stereo);
  EXPECT_FALSE(settings.filterBypassed);
  EXPECT_TRUE(settings.highFilter);
  DriverRecordSource(2);  // no such input
  EXPECT_EQ(settings.source, 3);
}

// Without a sound device the play still ends when it would have been heard, and the copy
// of what the speakers sound holds it.
TEST_F(CardDriverTest, WithoutASoundDeviceThePlayStillEndsOnTime) {
  machine->machine->audioOutput = nullptr;
  output.reset();
  ScopedEnvironment environment;
  // A driver name no audio library has, so no real device can open. OpenAudioDevice must still
  // return an output that keeps time and writes heard.wav.
  environment.Set("SDL_AUDIODRIVER", "no-such-driver");
  std::string error;
  output = host::OpenAudioDevice(machine->machine->audio, scratch.Path("heard.wav"), &error);
  ASSERT_TRUE(output) << error;
  machine->machine->audioOutput = output.get();
  Played played = Play(MonoFile(Tone(440, 8000, 0.4)));
  ASSERT_EQ(played.result, 0);
  EXPECT_NEAR((played.endMicros - played.startMicros) / 1e6, 0.4, 0.04);
  std::vector<Stretch> stretches = Stretches(Heard());
  ASSERT_EQ(stretches.size(), 1u);
  EXPECT_NEAR(stretches[0].seconds, 0.4, 0.003);
}

}  // namespace
