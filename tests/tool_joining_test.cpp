// tonmeld-tool insert, mix and silence run as a user runs them: another sound (a VOC file
// or a WAV made by sox) put in at a file offset or a time, the bytes worked out by hand,
// and every wrong option or sound refused with its reason and no output.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "dos_fixture.h"
#include "run_process.h"
#include "sound_fixtures.h"

namespace {

using voc_fixture::Bytes;
using voc_fixture::Join;

// The VOC time constant for 10,000 Hz, 256 - 1,000,000 / 10,000 = 156; every offset and time in
// the cases below rests on this rate of 10 samples per millisecond.
constexpr uint8_t k10000Hz = 156;

// A one-block VOC file at 10,000 Hz with a plain lead: its samples start at 32.
Bytes PlainVoc(const Bytes& samples) {
  // Everything before the samples takes 32 bytes, so a --point of 32 + n names sample n; the final
  // {0} is the terminator that Samples leaves out.
  return Join({voc_fixture::FileHeader(), voc_fixture::Sound(k10000Hz, samples), {0}});
}

// Each test gets its own scratch folder: user/ is where the tool runs and where files are written
// and read by name, and tmp/ is the folder the tool is told to use for its scratch files, so
// leftovers there can be checked.
class ToolJoining : public ::testing::Test {
 protected:
  // Both folders must exist before the first run, since Tool starts the process in user/ and
  // points TMPDIR at tmp/.
  void SetUp() override { fs::create_directories(scratch.Path("user")); fs::create_directories(scratch.Path("tmp")); }
  std::string At(const std::string& name) { return scratch.Path("user/" + name); }
  void Write(const std::string& name, const Bytes& bytes) { WriteHostFile(At(name), voc_fixture::AsText(bytes)); }
  // OUT's samples: after its 32-byte lead, without its terminator.
  Bytes Samples(const std::string& name) {
    Bytes out = voc_fixture::AsBytes(ReadHostFile(At(name)));
    // On a short or missing file this check fails and an empty result is returned, so the slice
    // below never runs past the end.
    EXPECT_GT(out.size(), 32u);
    if (out.size() <= 32) return {};
    // The last byte must be the 0 terminator, which is not part of the samples compared.
    EXPECT_EQ(out.back(), 0);
    return Bytes(out.begin() + 32, out.end() - 1);
  }
  ProcessResult Tool(const std::vector<std::string>& args) {
    // Relative names such as IN.VOC resolve in user/, and TMPDIR sends the tool's scratch files to
    // tmp/.
    return RunProcess(TONMELD_TOOL, args, scratch.Path("user"), {"TMPDIR=" + scratch.Path("tmp")});
  }
  ScratchFolder scratch;
};

TEST_F(ToolJoining, InsertMixAndSilencePutTheirSoundAtTheOffsetOrTime) {
  // Forty samples: they end at file offset 32 + 40 = 72 and last 40 / 10,000 = 0.004 s.
  Bytes own = voc_fixture::Ramp(40, 3);
  Write("IN.VOC", PlainVoc(own));
  Write("OTHER.VOC", PlainVoc({200, 0, 128}));
  // Copies own's samples from index from up to, but not including, to.
  auto part = [&own](int from, int to) { return Bytes(own.begin() + from, own.begin() + to); };
  // o + (i - 128) at half volume, rounded to even and limited to 1..255.
  auto half = [](uint8_t o, uint8_t i) {
    // The sum is clamped in float and then passed to nearbyint, which in the default rounding mode
    // takes a half to the even neighbour. For example, o = 128 and i = 200 give 0 + 36 + 128 =
    // 164, as in the fifth case.
    return uint8_t(std::nearbyint(std::clamp(float(o - 128) + float(i - 128) * 0.5f + 128.0f, 1.0f, 255.0f)));
  };
  // --point 40 is sample 8, and --point 72 is the end of the samples, where insert just appends.
  // --time 0.001 is sample 10 and --time 0.004 is sample 40, the end again. --point 33 is sample
  // 1, where mix overlaps own[1..3] and silence puts in 10 samples of 128 for its 0.001 s.
  struct Case {
    std::vector<std::string> args;
    Bytes samples;
  } cases[] = {
      {{"insert", "IN.VOC", "OUT.VOC", "--file", "OTHER.VOC", "--point", "40"},
       Join({part(0, 8), {200, 0, 128}, part(8, 40)})},
      {{"insert", "IN.VOC", "OUT.VOC", "--file", "OTHER.VOC", "--point", "72"}, Join({own, {200, 0, 128}})},
      // 1 ms is 10 samples.
      {{"insert", "IN.VOC", "OUT.VOC", "--file", "OTHER.VOC", "--time", "0.001"},
       Join({part(0, 10), {200, 0, 128}, part(10, 40)})},
      // The second sum, (17 - 128) + (0 - 128) / 2 + 128 = -47, is limited to 1.
      {{"mix", "IN.VOC", "OUT.VOC", "--file", "OTHER.VOC", "--point", "33", "--volume", "50"},
       Join({part(0, 1), {half(own[1], 200), 1, half(own[3], 128)}, part(4, 40)})},
      // At the end the other sound follows, scaled and rounded down: 0 becomes 64.
      {{"mix", "IN.VOC", "OUT.VOC", "--file", "OTHER.VOC", "--time", "0.004", "--volume", "50"},
       Join({own, {164, 64, 128}})},
      {{"silence", "IN.VOC", "OUT.VOC", "--point", "33", "--seconds", "0.001"},
       Join({part(0, 1), Bytes(10, 128), part(1, 40)})},
      {{"silence", "IN.VOC", "OUT.VOC", "--time", "0", "--seconds", "0"}, own},
  };
  // Every case starts from the same IN.VOC, and OUT.VOC is removed after each one so a case cannot
  // pass on a file left by an earlier case.
  for (const Case& c : cases) {
    ProcessResult r = Tool(c.args);
    // ASSERT rather than EXPECT, because after a failed run there is no OUT.VOC for Samples to
    // read.
    ASSERT_EQ(r.status, 0) << c.args[0] << " " << c.args[5] << ": " << r.err;
    EXPECT_EQ(Samples("OUT.VOC"), c.samples) << c.args[0] << " " << c.args.back();
    fs::remove(At("OUT.VOC"));
  }
  // This is checked once after all seven runs, so a file left in tmp/ by any of them fails the
  // test.
  EXPECT_TRUE(fs::is_empty(scratch.Path("tmp"))) << "no scratch folder is left";
}

TEST_F(ToolJoining, AWavMadeBySoxIsImportedFirstAndInsertedWhole) {
  std::string wav = At("TONE.WAV");
  // Makes 0.05 s of unsigned 8-bit mono at 10,000 Hz, the rate IN.VOC has: 0.05 × 10,000 = 500
  // samples.
  ProcessResult made = RunProcess("/usr/bin/sox", {"-n", "-r", "10000", "-c", "1", "-b", "8", "-e", "unsigned-integer",
                                                   wav, "synth", "0.05", "sine", "440", "vol", "0.8"});
  ASSERT_EQ(made.status, 0) << made.err;
  std::string text = ReadHostFile(wav);
  // Skips a 44-byte WAV header; the size check confirms that exactly the 500 samples are left.
  Bytes tone = voc_fixture::AsBytes(text.substr(44));
  ASSERT_EQ(tone.size(), 500u);
  Bytes own = voc_fixture::Ramp(100, 9);
  Write("IN.VOC", PlainVoc(own));
  // --point 82 is sample 50, the middle of own's 100 samples, and the whole tone goes in there.
  ProcessResult r = Tool({"insert", "IN.VOC", "OUT.VOC", "--file", "TONE.WAV", "--point", "82"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(Samples("OUT.VOC"), Join({Bytes(own.begin(), own.begin() + 50), tone, Bytes(own.begin() + 50, own.end())}));
  EXPECT_FALSE(fs::exists(At("$$IMP"))) << "the import goes to the scratch folder";
}

TEST_F(ToolJoining, AnOtherVocOfSeveralBlocksOrANewFormatLeadIsBroughtToOneLeadFirst) {
  Bytes own = voc_fixture::Ramp(20, 3);
  Write("IN.VOC", PlainVoc(own));
  // Two sound blocks and a silence of 3 samples between: no block header is taken for sound.
  Write("BLOCKS.VOC", Join({voc_fixture::FileHeader(), voc_fixture::Sound(k10000Hz, {1, 2}),
                            voc_fixture::Silence(2, k10000Hz), voc_fixture::Sound(k10000Hz, {3, 4}), {0}}));
  // One block of another format whose samples 5, 6 and 7 are expected to come back unchanged.
  Write("NEW.VOC", Join({voc_fixture::FileHeader(), voc_fixture::NewFormat(10000, 8, 1, 0, {5, 6, 7}), {0}}));
  struct Case {
    const char* other;
    // The samples OUT gets after own's first two: BLOCKS.VOC's two sound blocks with their silence
    // as three samples of 128, or NEW.VOC's samples as stored.
    Bytes inserted;
  } cases[] = {
      {"BLOCKS.VOC", {1, 2, 128, 128, 128, 3, 4}},
      {"NEW.VOC", {5, 6, 7}},
  };
  for (const Case& c : cases) {
    // --point 34 is sample 2 of own.
    ProcessResult r = Tool({"insert", "IN.VOC", "OUT.VOC", "--file", c.other, "--point", "34"});
    ASSERT_EQ(r.status, 0) << c.other << ": " << r.err;
    EXPECT_EQ(Samples("OUT.VOC"), Join({Bytes(own.begin(), own.begin() + 2), c.inserted, Bytes(own.begin() + 2, own.end())}))
        << c.other;
    fs::remove(At("OUT.VOC"));
  }
}

TEST_F(ToolJoining, WrongOptionsAndSoundsThatCannotJoinAreRefused) {
  // 100 samples: valid points run from 32 to 132 and valid times from 0 to 100 / 10,000 = 0.010 s,
  // the limits the messages name.
  Write("IN.VOC", PlainVoc(Bytes(100, 128)));
  Write("OTHER.VOC", PlainVoc({1, 2}));
  // A two-channel header, set against IN.VOC's mono for the refusal on differing channels.
  Write("STEREO.VOC", Join({VocHeaderBytes(10000, 2), {1, 2}, {0}}));
  // Time constant 211 rather than 156, so this sound's rate is not IN.VOC's.
  Write("FAST.VOC", Join({voc_fixture::FileHeader(), voc_fixture::Sound(211, {1, 2}), {0}}));
  struct Case {
    std::vector<std::string> args;
    const char* says;
  } cases[] = {
      {{"insert", "IN.VOC", "OUT.VOC", "--file", "OTHER.VOC", "--point", "31"},
       "--point is a file offset from 32 (the first sample) to 132 (the end of the samples)"},
      {{"insert", "IN.VOC", "OUT.VOC", "--file", "OTHER.VOC", "--point", "133"}, "--point is a file offset from 32"},
      {{"insert", "IN.VOC", "OUT.VOC", "--file", "OTHER.VOC", "--time", "0.011"}, "--time is at most 0.010 seconds"},
      {{"insert", "IN.VOC", "OUT.VOC", "--file", "OTHER.VOC"}, "give the point with --point OFFSET or with --time"},
      {{"insert", "IN.VOC", "OUT.VOC", "--file", "OTHER.VOC", "--point", "40", "--time", "0"},
       "give the point with --point OFFSET or with --time"},
      {{"insert", "IN.VOC", "OUT.VOC", "--point", "40"}, "give the other sound with --file OTHER"},
      {{"insert", "IN.VOC", "OUT.VOC", "--file", "NONE.VOC", "--point", "40"}, "NONE.VOC: no such sound file"},
      {{"insert", "IN.VOC", "OUT.VOC", "--file", "STEREO.VOC", "--point", "40"},
       "The sounds differ: one is stereo, the other mono"},
      {{"mix", "IN.VOC", "OUT.VOC", "--file", "FAST.VOC", "--point", "40", "--volume", "100"},
       "The sounds differ in sample rate: they cannot be mixed"},
      {{"mix", "IN.VOC", "OUT.VOC", "--file", "OTHER.VOC", "--point", "40", "--volume", "9"},
       "give --volume PERCENT from 10 to 200"},
      {{"mix", "IN.VOC", "OUT.VOC", "--file", "OTHER.VOC", "--point", "40", "--volume", "201"},
       "--volume is a whole number of percent from 10 to 200"},
      {{"silence", "IN.VOC", "OUT.VOC", "--point", "40"}, "give --seconds S from 0 to 9999"},
      {{"silence", "IN.VOC", "OUT.VOC", "--point", "40", "--seconds", "10000"}, "give --seconds S from 0 to 9999"},
  };
  // Each case must end with status 1 and a message containing says, and must leave no OUT.VOC, so
  // no removal is needed between cases.
  for (const Case& c : cases) {
    ProcessResult r = Tool(c.args);
    EXPECT_EQ(r.status, 1) << c.says;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(At("OUT.VOC"))) << c.says;
  }
}

TEST_F(ToolJoining, HelpTellsHowThePointAndTheOtherSoundAreGiven) {
  // The three commands share the point options; after the loop, each command's help is searched
  // for its own further option.
  for (const char* command : {"insert", "mix", "silence"}) {
    ProcessResult r = Tool({"help", command});
    EXPECT_EQ(r.status, 0) << command;
    EXPECT_NE(r.out.find("--point OFFSET"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("--time SECONDS"), std::string::npos) << r.out;
  }
  EXPECT_NE(Tool({"help", "insert"}).out.find("--file OTHER"), std::string::npos);
  EXPECT_NE(Tool({"help", "mix"}).out.find("--volume PERCENT"), std::string::npos);
  EXPECT_NE(Tool({"help", "silence"}).out.find("--seconds S"), std::string::npos);
}

}  // namespace
