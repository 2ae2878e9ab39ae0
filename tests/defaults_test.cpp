// The defaults variable, the alert sound on the FM chip or the speaker that it can silence,
// and trimming of texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "dos_fixture.h"
#include "host/audio.h"
#include "host/wav_file.h"
#include "pc/port_bus.h"
#include "sound_analysis.h"
#include "test_program.h"
#include "util/alert_sound.h"
#include "util/defaults.h"
#include "util/text.h"

namespace {

pc::MachineSetup WithDefaults(const std::string& tmdefs) {
  pc::MachineSetup setup;
  if (!tmdefs.empty()) setup.environment = {"TMDEFS=" + tmdefs};
  return setup;
}

TEST(TrimText, RemovesOnlyOuterBlanks) {
  struct Case {
    std::string text, expected;
  } cases[] = {
      {"  NAME.VOC  ", "NAME.VOC"}, {"A B", "A B"}, {"   ", ""}, {"", ""},
      {"\tX ", "\tX"},  // only blanks are trimmed
      {"X", "X"},
  };
  for (const Case& c : cases) EXPECT_EQ(TrimText(c.text), c.expected) << '"' << c.text << '"';
}

TEST(ReadDefaults, FindsKeywordsAnywhereInAnyCase) {
  // Entries: 0 drive, 1 source, 2 channels, 3 filter, 4 rate, 5 page 2, 6 drive again.
  struct Case {
    std::string tmdefs;
    DefaultsTableType expected;
  } cases[] = {
      {"line hi 22", {0, 3, 0, 2, 22, 0, 0}},
      {"MIC S MORE", {0, 2, 2, 0, 0, 1, 0}},  // the MO of MORE means mono
      {"ROMD", {4, 0, 0, 0, 0, 0, 4}},
      {"romg romc", {7, 0, 0, 0, 0, 0, 7}},  // the later keyword in the table wins
      {"3", {0, 0, 0, 0, 0, 0, 0}},          // the rate search stops at 4
      {"48", {0, 0, 0, 0, 8, 0, 0}},
      {"441", {0, 0, 0, 0, 44, 0, 0}},
      {"CD,LINE", {0, 3, 0, 0, 0, 0, 0}},
      {"LO HI", {0, 0, 0, 2, 0, 0, 0}},
      {"STEREO", {0, 0, 1, 0, 0, 0, 0}},
      {"NOFM", {0, 0, 0, 0, 0, 0, 0}},
      {"CDROMEMIC11", {5, 2, 0, 0, 11, 0, 5}},
  };
  for (const Case& c : cases) {
    TestProgram t(WithDefaults(c.tmdefs));
    DefaultsTableType table{};
    ReadDefaults(table);
    EXPECT_EQ(table, c.expected) << c.tmdefs;
  }
}

TEST(ReadDefaults, LeavesEntriesWhoseKeywordsAreMissing) {
  const DefaultsTableType earlier{6, 1, 2, 1, 30, 1, 6};
  for (const std::string& tmdefs : {std::string(), std::string("zzz"), std::string("LINE")}) {
    TestProgram t(WithDefaults(tmdefs));
    DefaultsTableType table = earlier;
    ReadDefaults(table);
    DefaultsTableType expected = earlier;
    if (tmdefs == "LINE") expected[1] = 3;
    EXPECT_EQ(table, expected) << tmdefs;
  }
}

constexpr double kTick = 65536.0 / 1193182.0;

// The card the alert runs on: its kind, and whether its FM chip answers.
struct AlertCard {
  pc::CardKind kind = pc::CardKind::Sb16;
  bool fmAnswers = true;
};

struct Heard {
  std::vector<int16_t> frames;  // interleaved stereo
  std::vector<int16_t> left;
  size_t firstSound = 0, lastSound = 0;
  int rises = 0;
  double returnedSeconds = 0.0;  // when the alert returned
};

// Runs the alert on a machine whose sound is recorded to a WAV file and returns what
// sounded.
Heard HearAlert(const std::string& tmdefs, int sound, AlertCard card = {}, int16_t* noFmAfter = nullptr) {
  ScratchFolder scratch;
  std::string path = scratch.Path("alert.wav");
  Heard heard;
  {
    pc::MachineSetup setup = WithDefaults(tmdefs);
    setup.card = card.kind;
    TestProgram t(setup);
    pc::PcMachine& machine = *t.machine.machine;
    if (!card.fmAnswers) pc::DetachDevice(machine.ports, &machine.fm);
    std::string error;
    auto out = host::OpenClockedAudio(machine.audio, path, &error);
    EXPECT_TRUE(out) << error;
    machine.audioOutput = out.get();
    AlertSound(sound);
    heard.returnedSeconds = double(t.machine.frontend.NowMicros()) / 1e6;
    // Long enough for the last notes to ring out.
    t.machine.frontend.Advance(1500000);
    out->CatchUp(t.machine.frontend.NowMicros());
    if (noFmAfter) *noFmAfter = Program().NoFm;
  }
  host::WavSound wav;
  std::string error;
  EXPECT_TRUE(host::ReadWav(path, wav, &error)) << error;
  heard.frames = wav.samples;
  for (size_t i = 0; i < wav.samples.size(); i += 2) heard.left.push_back(wav.samples[i]);
  bool any = false;
  for (size_t i = 0; i < heard.left.size(); i++) {
    if (heard.left[i] == 0) continue;
    if (!any) heard.firstSound = i;
    any = true;
    heard.lastSound = i;
    if (i > 0 && heard.left[i] > 0 && heard.left[i - 1] < 0) heard.rises++;
  }
  return heard;
}

TEST(AlertSound, WithoutAnFmChipEverySignalIsAFiveTickBeepAt200Hz) {
  // No card at all, or a card whose FM chip does not pass the timer test.
  for (AlertCard card : {AlertCard{pc::CardKind::None, false}, AlertCard{pc::CardKind::Sb16, false}}) {
    for (int sound : {1, 2, 3}) {
      Heard heard = HearAlert("", sound, card);
      double seconds = double(heard.lastSound - heard.firstSound) / host::kAudioRate;
      EXPECT_NEAR(seconds, 5 * kTick, 0.003) << sound;
      EXPECT_NEAR(heard.rises / seconds, 200.0, 8.0) << sound;
    }
  }
}

TEST(AlertSound, NofmSilencesEverySignalOnEveryCardAndIsRemembered) {
  for (pc::CardKind kind : {pc::CardKind::None, pc::CardKind::Sb16}) {
    for (int sound : {1, 2, 3}) {
      int16_t noFm = 0;
      Heard heard = HearAlert("line,nofm", sound, {kind, true}, &noFm);
      EXPECT_EQ(heard.rises, 0) << sound;
      EXPECT_EQ(heard.lastSound, 0u) << sound;
      EXPECT_EQ(noFm, -1) << sound;
    }
  }
}

TEST(AlertSound, OnTheFmChipEachSignalPlaysItsNotesForItsTicks) {
  const struct {
    int sound, ticks;
    std::vector<int> notes;
    std::vector<int> absent;  // near them, and no harmonic of theirs
  } cases[] = {
      // The chime's low note 52 starts with velocity 0, which is no note at all.
      {1, 24, {76, 62, 63, 59}, {52, 66, 68}},
      {2, 12, {74, 62}, {66, 68, 70}},
      {3, 4, {45, 69}, {50, 55, 61}},
  };
  for (const auto& c : cases) {
    Heard heard = HearAlert("", c.sound);
    double start = double(heard.firstSound) / host::kAudioRate;
    double playing = heard.returnedSeconds - start;
    // The first wait ends at the first tick, so it is usually short of a whole tick.
    EXPECT_GT(playing, (c.ticks - 1) * kTick) << c.sound;
    EXPECT_LE(playing, c.ticks * kTick + 0.001) << c.sound;
    std::vector<double> played = Channel(heard.frames, 0, start, heard.returnedSeconds);
    double weakest = 1e9;
    for (int note : c.notes) weakest = std::min(weakest, Magnitude(played, NoteHz(note)));
    EXPECT_GT(weakest, 2.0) << c.sound;
    for (int note : c.absent) EXPECT_LT(Magnitude(played, NoteHz(note)), 0.1 * weakest) << c.sound << " " << note;
  }
}

TEST(AlertSound, TheChimePlaysItsFourChordsInTurnAndTheSecondPassLouder) {
  Heard heard = HearAlert("", 1);
  double end = heard.returnedSeconds;
  // The chords end on tick boundaries counted back from the return.
  auto chord = [&](int pass, int index) {
    double chordEnd = end - ((1 - pass) * 4 + 3 - index) * 3 * kTick;
    return Channel(heard.frames, 0, chordEnd - 2.5 * kTick, chordEnd);
  };
  const int middles[] = {62, 63, 62, 59};
  for (int pass = 0; pass < 2; pass++) {
    for (int index = 0; index < 4; index++) {
      std::vector<double> part = chord(pass, index);
      int strongest = 59;
      for (int note : {62, 63}) {
        if (Magnitude(part, NoteHz(note)) > Magnitude(part, NoteHz(strongest))) strongest = note;
      }
      EXPECT_EQ(strongest, middles[index]) << pass << " " << index;
    }
  }
  // Velocity 26 against 16: some 4 dB more.
  double ratio = Rms(chord(1, 0)) / Rms(chord(0, 0));
  EXPECT_GT(ratio, 1.3);
  EXPECT_LT(ratio, 2.0);
}

TEST(AlertSound, OtherNumbersOnlyChooseTheInstruments) {
  for (int sound : {0, 4}) {
    Heard heard = HearAlert("", sound);
    EXPECT_EQ(heard.lastSound, 0u) << sound;
    EXPECT_LT(heard.returnedSeconds, kTick) << sound;
  }
}

}  // namespace
