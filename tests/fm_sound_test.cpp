// The FM chip's sound and the FM-Music Functions kit, heard in the machine's mix: notes at
// their pitch, their release, the instruments, the velocities, the nine voices, and the
// mixer chip's FM volume.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "card/fm_calls.h"
#include "dos_fixture.h"
#include "host/audio.h"
#include "host/wav_file.h"
#include "pc/card_setup.h"
#include "pc/mixer_chip.h"
#include "pc/pit.h"
#include "pc/port_bus.h"
#include "sound_analysis.h"
#include "test_machine.h"

namespace {

using pc::CardKind;

TestMachine MachineWith(CardKind card) {
  pc::MachineSetup setup;
  setup.card = card;
  return TestMachine(setup);
}

// The mix of the next `seconds`, rendered in pieces as a sound device asks for it.
std::vector<int16_t> Render(TestMachine& t, double seconds) {
  constexpr size_t kPiece = 1024;
  size_t count = size_t(seconds * host::kAudioRate);
  std::vector<int16_t> frames(count * 2);
  for (size_t done = 0; done < count; done += kPiece)
    t.machine->audio.Render(frames.data() + 2 * done, std::min(kPiece, count - done));
  return frames;
}

// A machine whose kit is ready, with channel 0 on `program`.
TestMachine ReadyMachine(int program, CardKind card = CardKind::Sb16) {
  TestMachine t = MachineWith(card);
  EXPECT_EQ(FmSystemCall(0), 0);
  FmProgramChange(0, program);
  return t;
}

// Seconds of the mix as the clocked output writes them, while `play` runs at `at` seconds
// of the virtual clock.
std::vector<int16_t> RecordClocked(TestMachine& t, double at, double seconds, const std::function<void()>& play) {
  ScratchFolder scratch;
  std::string path = scratch.Path("fm.wav");
  {
    std::string error;
    auto out = host::OpenClockedAudio(t.machine->audio, path, &error);
    EXPECT_TRUE(out) << error;
    t.frontend.Advance(uint64_t(at * 1e6));
    out->CatchUp(t.frontend.NowMicros());
    play();
    t.frontend.Advance(uint64_t((seconds - at) * 1e6));
    out->CatchUp(t.frontend.NowMicros());
  }
  host::WavSound sound;
  std::string error;
  EXPECT_TRUE(host::ReadWav(path, sound, &error)) << error;
  return sound.samples;
}

TEST(FmKit, EveryInstrumentSoundsAtTheNotesPitch) {
  for (int program = 0; program < 16; program++) {
    TestMachine t = ReadyMachine(program);
    FmNoteOn(0, 69, 127);
    std::vector<double> left = Channel(Render(t, 0.15), 0, 0.05);
    EXPECT_GT(Rms(left), 20.0) << program;
    EXPECT_EQ(StrongestNote(left, 57, 93), 69) << program;
  }
  // Across the range, on the instruments of the alerts.
  const struct {
    int program, note;
  } cases[] = {{7, 74}, {11, 45}, {11, 62}, {14, 59}, {15, 76}, {15, 100}, {0, 30}};
  for (const auto& c : cases) {
    TestMachine t = ReadyMachine(c.program);
    FmNoteOn(0, c.note, 127);
    std::vector<double> left = Channel(Render(t, 0.35), 0, 0.05);
    EXPECT_NEAR(CentsFrom(left, c.note), 0.0, 5.0) << c.program << " " << c.note;
  }
}

TEST(FmKit, ANoteOffLetsTheNoteRingOutAndThenTheChipFallsSilent) {
  // A note on of velocity 0 is a note off too.
  for (bool byNoteOn : {false, true}) {
    TestMachine held = ReadyMachine(15), released = ReadyMachine(15);
    for (TestMachine* t : {&held, &released}) {
      pc::MachineScope scope(*t->machine);
      FmNoteOn(0, 69, 127);
      Render(*t, 0.3);
    }
    FmNoteOn(0, 69, 127);
    if (byNoteOn) {
      FmNoteOn(0, 69, 0);
    } else {
      FmNoteOff(0, 69, 64);
    }
    std::vector<int16_t> after = Render(released, 2.0);
    std::vector<int16_t> still;
    {
      pc::MachineScope scope(*held.machine);
      still = Render(held, 2.0);
    }
    // It rings on at first, then fades well before the held note does, and ends in silence.
    EXPECT_GT(Rms(Channel(after, 0, 0.0, 0.02)), 0.5 * Rms(Channel(still, 0, 0.0, 0.02))) << byNoteOn;
    EXPECT_LT(Rms(Channel(after, 0, 0.9, 1.0)), 0.1 * Rms(Channel(still, 0, 0.9, 1.0))) << byNoteOn;
    std::vector<int16_t> tail(after.end() - host::kAudioRate / 5, after.end());
    EXPECT_TRUE(std::all_of(tail.begin(), tail.end(), [](int16_t s) { return s == 0; })) << byNoteOn;
  }
}

TEST(FmKit, SystemCallsZeroAndThreeSilenceAtOnceAndOthersAreRefused) {
  for (uint16_t function : {0, 3}) {
    TestMachine t = ReadyMachine(15);
    FmNoteOn(0, 69, 127);
    FmNoteOn(1, 76, 127);
    Render(t, 0.2);
    EXPECT_EQ(FmSystemCall(function), 0);
    std::vector<int16_t> after = Render(t, 0.2);
    // Within a few milliseconds only the resting chip's last bits are left, and soon not
    // even those.
    for (int side : {0, 1}) {
      EXPECT_LT(Rms(Channel(after, side, 0.02)), 2.0) << function;
      EXPECT_EQ(Rms(Channel(after, side, 0.15)), 0.0) << function;
    }
  }
  TestMachine t = MachineWith(CardKind::Sb16);
  for (uint16_t function : {1, 2, 4, 0xFFFF}) EXPECT_EQ(FmSystemCall(function), 0xFFFF) << function;
}

TEST(FmKit, SystemCallZeroPutsEveryChannelBackOnTheFirstInstrument) {
  auto harmonics = [](int program, bool ready) {
    TestMachine t = ReadyMachine(program);
    if (ready) FmSystemCall(0);
    FmNoteOn(0, 69, 127);
    std::vector<double> left = Channel(Render(t, 0.15), 0, 0.05);
    return Magnitude(left, 2 * NoteHz(69)) / Magnitude(left, NoteHz(69));
  };
  EXPECT_NEAR(harmonics(15, true), harmonics(0, false), 0.01);
  EXPECT_GT(std::abs(harmonics(15, false) - harmonics(0, false)), 0.1);
}

// The strengths of the first eight harmonics, relative to the fundamental.
std::vector<double> HarmonicProfile(int program) {
  TestMachine t = ReadyMachine(program);
  FmNoteOn(0, 57, 127);
  std::vector<double> left = Channel(Render(t, 0.15), 0, 0.03);
  std::vector<double> profile;
  for (int k = 1; k <= 8; k++) profile.push_back(Magnitude(left, k * NoteHz(57)) / Magnitude(left, NoteHz(57)));
  return profile;
}

TEST(FmKit, TheAlertsInstrumentsDifferInTimbre) {
  const int programs[] = {7, 11, 14, 15};
  std::vector<std::vector<double>> profiles;
  for (int program : programs) profiles.push_back(HarmonicProfile(program));
  for (size_t a = 0; a < profiles.size(); a++) {
    for (size_t b = a + 1; b < profiles.size(); b++) {
      double distance = 0.0;
      for (size_t k = 0; k < profiles[a].size(); k++) distance = std::max(distance, std::abs(profiles[a][k] - profiles[b][k]));
      EXPECT_GT(distance, 0.1) << programs[a] << " and " << programs[b];
    }
  }
}

TEST(FmKit, TheVelocityScalesTheAmplitude) {
  auto level = [](int velocity) {
    TestMachine t = ReadyMachine(11);
    FmNoteOn(0, 69, velocity);
    return Rms(Channel(Render(t, 0.15), 0, 0.05));
  };
  double full = level(127);
  EXPECT_NEAR(full / level(64), 2.0, 0.15);
  EXPECT_NEAR(full / level(16), 8.0, 0.8);
}

TEST(FmKit, NineVoicesSoundAtOnceAndATenthNoteTakesTheOldest) {
  TestMachine t = ReadyMachine(7);
  // Far enough apart, and none a harmonic of another that the instrument sounds.
  const int notes[] = {84, 86, 88, 90, 92, 94, 96, 98, 100, 102};
  for (int v = 0; v < 9; v++) {
    FmProgramChange(v, 7);
    FmNoteOn(v, notes[v], 127);
  }
  std::vector<double> nine = Channel(Render(t, 0.15), 0, 0.05);
  FmProgramChange(9, 7);
  FmNoteOn(9, notes[9], 127);
  std::vector<double> ten = Channel(Render(t, 0.15), 0, 0.05);
  for (int v = 0; v < 9; v++) EXPECT_GT(Magnitude(nine, NoteHz(notes[v])), 5.0) << notes[v];
  EXPECT_LT(Magnitude(nine, NoteHz(notes[9])), 1.0);
  EXPECT_LT(Magnitude(ten, NoteHz(notes[0])), 1.0);
  for (int v = 1; v < 10; v++) EXPECT_GT(Magnitude(ten, NoteHz(notes[v])), 5.0) << notes[v];
  // The note that lost its voice is gone: its note off leaves the tenth note sounding.
  FmNoteOff(0, notes[0], 0);
  std::vector<double> later = Channel(Render(t, 0.1), 0);
  EXPECT_GT(Magnitude(later, NoteHz(notes[9])), 5.0);
}

TEST(FmKit, ChannelsAreTakenModuloSixteen) {
  TestMachine t = ReadyMachine(0);
  FmProgramChange(16 + 3, 15);
  FmNoteOn(3, 69, 127);
  Render(t, 0.3);
  FmNoteOff(-13, 69, 0);  // channel 3 too
  std::vector<int16_t> after = Render(t, 3.0);
  EXPECT_EQ(Rms(Channel(after, 0, 2.8)), 0.0);

  TestMachine bell = ReadyMachine(15);
  FmNoteOn(0, 69, 127);
  std::vector<double> expected = Channel(Render(bell, 0.15), 0);
  TestMachine viaSixteen = ReadyMachine(0);
  FmProgramChange(16 + 3, 15);
  FmNoteOn(3, 69, 127);
  EXPECT_EQ(Channel(Render(viaSixteen, 0.15), 0), expected);
}

TEST(FmSound, EveryCardWithAnFmChipSoundsAndNoCardIsSilent) {
  for (CardKind card : {CardKind::Sb1, CardKind::Sb2, CardKind::SbPro, CardKind::Sb16, CardKind::ProAudioSpectrum}) {
    TestMachine t = ReadyMachine(11, card);
    FmNoteOn(0, 69, 127);
    std::vector<int16_t> frames = Render(t, 0.15);
    EXPECT_EQ(StrongestNote(Channel(frames, 0, 0.05), 57, 93), 69) << int(card);
    // Both sides alike: the older chips have no panning.
    EXPECT_NEAR(Rms(Channel(frames, 1)) / Rms(Channel(frames, 0)), 1.0, 0.01) << int(card);
  }
  TestMachine t = ReadyMachine(11, CardKind::None);
  FmNoteOn(0, 69, 127);
  EXPECT_EQ(Rms(Channel(Render(t, 0.15), 0)), 0.0);
}

TEST(FmSound, TheMixerChipsFmVolumeScalesEachSide) {
  auto sides = [](uint8_t fmVolume) {
    TestMachine t = ReadyMachine(11, CardKind::SbPro);
    pc::OutPort(0x224, 0x22);
    pc::OutPort(0x225, 0xFF);
    pc::OutPort(0x224, 0x26);
    pc::OutPort(0x225, fmVolume);
    FmNoteOn(0, 69, 127);
    std::vector<int16_t> frames = Render(t, 0.15);
    return std::pair(Rms(Channel(frames, 0, 0.05)), Rms(Channel(frames, 1, 0.05)));
  };
  auto [fullLeft, fullRight] = sides(0xFF);
  EXPECT_GT(fullLeft, 500.0);
  EXPECT_NEAR(fullRight / fullLeft, 1.0, 0.001);
  auto [halfLeft, mutedRight] = sides(0x70);
  float gain = pc::MixerChip::NibbleGain(7);
  EXPECT_NEAR(halfLeft / fullLeft, gain, 0.01);
  EXPECT_EQ(mutedRight, 0.0);
}

TEST(FmSound, TheSpeakerAndTheFmChipSoundInTheSameOutput) {
  TestMachine t = ReadyMachine(11);
  std::vector<int16_t> frames = RecordClocked(t, 0.1, 0.4, [&] {
    FmNoteOn(0, 69, 127);
    pc::OutPort(0x43, 0xB6);
    int divisor = 1190000 / 1000;
    pc::OutPort(0x42, uint8_t(divisor));
    pc::OutPort(0x42, uint8_t(divisor >> 8));
    pc::OutPort(0x61, pc::InPort(0x61) | 0x03);
  });
  // Nothing before, both after: the note from the moment it was played.
  EXPECT_EQ(Rms(Channel(frames, 0, 0.0, 0.1)), 0.0);
  std::vector<double> left = Channel(frames, 0, 0.15, 0.4);
  double speakerHz = double(pc::kPitHz) / (1190000 / 1000);
  EXPECT_GT(Magnitude(left, NoteHz(69)), 10.0);
  EXPECT_GT(Magnitude(left, speakerHz), 10.0);
  EXPECT_LT(Magnitude(left, NoteHz(64)), 0.05 * Magnitude(left, NoteHz(69)));
}

TEST(FmSound, ANoteStartsInTheClockedOutputAtTheMomentItWasPlayed) {
  TestMachine t = ReadyMachine(15);
  std::vector<int16_t> frames = RecordClocked(t, 0.25, 0.5, [] { FmNoteOn(0, 69, 127); });
  auto first = std::find_if(frames.begin(), frames.end(), [](int16_t s) { return s != 0; });
  ASSERT_NE(first, frames.end());
  double start = double((first - frames.begin()) / 2) / host::kAudioRate;
  EXPECT_NEAR(start, 0.25, 0.002);
  // The same run gives the same sound.
  TestMachine again = ReadyMachine(15);
  EXPECT_EQ(RecordClocked(again, 0.25, 0.5, [] { FmNoteOn(0, 69, 127); }), frames);
}
}  // namespace
