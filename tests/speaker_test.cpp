// Speaker tones, heard through the clocked audio output as a WAV file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dos_fixture.h"
#include "host/audio.h"
#include "host/wav_file.h"
#include "test_machine.h"
#include "util/speaker.h"

namespace {

struct Segment {
  double startSeconds;
  double seconds;
  double hz;
};

// Splits the left channel into stretches of sound, measuring each one's pitch from the
// length of its whole periods.
std::vector<Segment> Segments(const host::WavSound& sound) {
  std::vector<Segment> result;
  const auto& s = sound.samples;
  size_t frames = s.size() / 2;
  size_t i = 0;
  while (i < frames) {
    while (i < frames && s[2 * i] == 0) i++;
    if (i >= frames) break;
    size_t start = i;
    std::vector<size_t> rises;
    while (i < frames && s[2 * i] != 0) {
      if (i > start && s[2 * i] > 0 && s[2 * (i - 1)] < 0) rises.push_back(i);
      i++;
    }
    double hz = rises.size() > 1 ? (rises.size() - 1) * double(host::kAudioRate) /
                                       double(rises.back() - rises.front())
                                 : 0.0;
    result.push_back({double(start) / host::kAudioRate, double(i - start) / host::kAudioRate, hz});
  }
  return result;
}

host::WavSound Record(int tone) {
  ScratchFolder scratch;
  std::string path = scratch.Path("speaker.wav");
  host::WavSound sound;
  {
    TestMachine t;
    std::string error;
    auto out = host::OpenClockedAudio(t.machine->audio, path, &error);
    EXPECT_TRUE(out) << error;
    t.machine->audioOutput = out.get();
    SpeakerTone(tone);
    t.frontend.Advance(100000);
    out->CatchUp(t.frontend.NowMicros());
  }
  std::string error;
  EXPECT_TRUE(host::ReadWav(path, sound, &error)) << error;
  return sound;
}

constexpr double kTick = 65536.0 / 1193182.0;

TEST(SpeakerTone, PlaysASingleNoteForFiveTicksFromATickBoundary) {
  std::vector<Segment> segments = Segments(Record(4));
  ASSERT_EQ(segments.size(), 1u);
  EXPECT_NEAR(segments[0].startSeconds, kTick, 0.001);
  EXPECT_NEAR(segments[0].seconds, 5 * kTick, 0.002);
  EXPECT_NEAR(segments[0].hz, 1193182.0 / (1190000 / 800), 2.0);
}

TEST(SpeakerTone, PlaysTheNotesOfATuneOneTickEach) {
  host::WavSound sound = Record(6);
  // The four notes join without a gap; their pitches alternate 659 and 523 Hz.
  std::vector<Segment> whole = Segments(sound);
  ASSERT_EQ(whole.size(), 1u);
  EXPECT_NEAR(whole[0].seconds, 4 * kTick, 0.002);
  for (int note = 0; note < 4; note++) {
    size_t from = size_t((whole[0].startSeconds + note * kTick + 0.005) * host::kAudioRate);
    size_t to = size_t((whole[0].startSeconds + (note + 1) * kTick - 0.005) * host::kAudioRate);
    host::WavSound part{sound.rate, 2, {}};
    part.samples.assign(sound.samples.begin() + 2 * from, sound.samples.begin() + 2 * to);
    std::vector<Segment> s = Segments(part);
    ASSERT_EQ(s.size(), 1u) << note;
    double expected = 1193182.0 / (1190000 / (note % 2 ? 523 : 659));
    EXPECT_NEAR(s[0].hz, expected, 3.0) << note;
  }
}

TEST(SpeakerTone, TonesOutsideTheTablePlayNothingAndTakeNoTime) {
  for (int tone : {0, 11, -1}) {
    TestMachine t;
    SpeakerTone(tone);
    EXPECT_EQ(t.frontend.NowMicros(), 0u) << tone;
    EXPECT_EQ(t.machine->pit.controlPortB & 3, 0) << tone;
  }
}

}  // namespace
