// Speaker tones, heard through the clocked audio output as a WAV file, and through a sound
// device.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "dos_fixture.h"
#include "host/audio.h"
#include "host/wav_file.h"
#include "pc/audio_mixer.h"
#include "scoped_environment.h"
#include "test_machine.h"
#include "util/speaker.h"

namespace {

// Where the tones go: the headless output, or a sound device that cannot be opened (which
// still writes its copy).
enum class Output { Clocked, MissingDevice };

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

host::WavSound Record(int tone, Output output = Output::Clocked) {
  ScratchFolder scratch;
  std::string path = scratch.Path("speaker.wav");
  host::WavSound sound;
  {
    TestMachine t;
    std::string error;
    std::unique_ptr<host::AudioOutput> out;
    ScopedEnvironment environment;
    if (output == Output::Clocked) {
      out = host::OpenClockedAudio(t.machine->audio, path, &error);
    } else {
      environment.Set("SDL_AUDIODRIVER", "no-such-driver");
      out = host::OpenAudioDevice(t.machine->audio, path, &error);
    }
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
  // Without a sound device the copy of what the speakers sound is written all the same,
  // with the tone where it sounded.
  for (Output output : {Output::Clocked, Output::MissingDevice}) {
    std::vector<Segment> segments = Segments(Record(4, output));
    ASSERT_EQ(segments.size(), 1u);
    EXPECT_NEAR(segments[0].startSeconds, kTick, 0.001);
    EXPECT_NEAR(segments[0].seconds, 5 * kTick, 0.002);
    EXPECT_NEAR(segments[0].hz, 1193182.0 / (1190000 / 800), 2.0);
  }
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

bool HasAudioDriver(const std::string& name) {
  for (int i = 0; i < SDL_GetNumAudioDrivers(); i++) {
    if (name == SDL_GetAudioDriver(i)) return true;
  }
  return false;
}

std::vector<int16_t> WithoutOuterSilence(const std::vector<int16_t>& samples) {
  auto sounding = [](int16_t sample) { return sample != 0; };
  auto first = std::find_if(samples.begin(), samples.end(), sounding);
  auto last = std::find_if(samples.rbegin(), samples.rend(), sounding).base();
  return first < last ? std::vector<int16_t>(first, last) : std::vector<int16_t>();
}

// SDL's "disk" driver is a sound device that writes what it plays into a file.
TEST(SoundDevice, OpensInTheBackgroundAndPlaysWhatItIsGivenIntoTheDeviceAndTheCopy) {
  if (!HasAudioDriver("disk")) GTEST_SKIP() << "SDL has no disk audio driver";
  ScratchFolder scratch;
  ScopedEnvironment environment;
  environment.Set("SDL_AUDIODRIVER", "disk");
  environment.Set("SDL_DISKAUDIOFILE", scratch.Path("device.raw"));
  pc::AudioMixer mixer;
  {
    std::string error;
    auto out = host::OpenAudioDevice(mixer, scratch.Path("copy.wav"), &error);
    ASSERT_TRUE(out) << error;
    out->AwaitDevice(0);
    mixer.SetSpeakerFrequency(800);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
  }
  std::ifstream raw(scratch.Path("device.raw"), std::ios::binary);
  std::vector<char> bytes{std::istreambuf_iterator<char>(raw), {}};
  host::WavSound played{host::kAudioRate, host::kAudioChannels, {}};
  played.samples.resize(bytes.size() / sizeof(int16_t));
  std::memcpy(played.samples.data(), bytes.data(), played.samples.size() * sizeof(int16_t));
  std::vector<Segment> segments = Segments(played);
  ASSERT_EQ(segments.size(), 1u);
  EXPECT_NEAR(segments[0].hz, 800.0, 2.0);

  host::WavSound copy;
  std::string error;
  ASSERT_TRUE(host::ReadWav(scratch.Path("copy.wav"), copy, &error)) << error;
  // SDL's own thread may give the device a buffer of silence as it starts or closes, one the
  // program never rendered: the sound between the silences is the same in both.
  std::vector<int16_t> heard = WithoutOuterSilence(played.samples);
  ASSERT_FALSE(heard.empty());
  EXPECT_EQ(WithoutOuterSilence(copy.samples), heard);
}

TEST(SoundDevice, ACopyThatCannotBeCreatedIsRefusedAtOnce) {
  pc::AudioMixer mixer;
  std::string error;
  EXPECT_FALSE(host::OpenAudioDevice(mixer, "/nonexistent/folder/copy.wav", &error));
  EXPECT_NE(error.find("/nonexistent/folder/copy.wav"), std::string::npos) << error;
}

}  // namespace
