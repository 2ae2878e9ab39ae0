// The defaults variable, the alert sound it can silence, and trimming of texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dos_fixture.h"
#include "host/audio.h"
#include "host/wav_file.h"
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

struct Heard {
  std::vector<int16_t> left;
  size_t firstSound = 0, lastSound = 0;
  int rises = 0;
};

// Runs the alert on a machine whose speaker is recorded to a WAV file and returns the left
// channel with the stretch that sounded.
Heard HearAlert(const std::string& tmdefs, int sound, int16_t* noFmAfter = nullptr) {
  ScratchFolder scratch;
  std::string path = scratch.Path("alert.wav");
  {
    TestProgram t(WithDefaults(tmdefs));
    std::string error;
    auto out = host::OpenClockedAudio(t.machine.machine->audio, path, &error);
    EXPECT_TRUE(out) << error;
    t.machine.machine->audioOutput = out.get();
    AlertSound(sound);
    t.machine.frontend.Advance(100000);
    out->CatchUp(t.machine.frontend.NowMicros());
    if (noFmAfter) *noFmAfter = Program().NoFm;
  }
  host::WavSound wav;
  std::string error;
  EXPECT_TRUE(host::ReadWav(path, wav, &error)) << error;
  Heard heard;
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
  for (int sound : {1, 2, 3}) {
    Heard heard = HearAlert("", sound);
    double seconds = double(heard.lastSound - heard.firstSound) / host::kAudioRate;
    EXPECT_NEAR(seconds, 5 * kTick, 0.003) << sound;
    EXPECT_NEAR(heard.rises / seconds, 200.0, 8.0) << sound;
  }
}

TEST(AlertSound, NofmSilencesEverySignalAndIsRemembered) {
  for (int sound : {1, 2, 3}) {
    int16_t noFm = 0;
    Heard heard = HearAlert("line,nofm", sound, &noFm);
    EXPECT_EQ(heard.rises, 0) << sound;
    EXPECT_EQ(heard.lastSound, 0u) << sound;
    EXPECT_EQ(noFm, -1) << sound;
  }
}

}  // namespace
