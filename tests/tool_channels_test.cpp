// tonmeld-tool's panning, vocal removal, mono conversion, noise gate and octave commands,
// run as a user runs them: hand-worked bytes, a stereo sound made by sox whose centre and
// side tones are measured afterwards, and the refusals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "edit_folder.h"
#include "sound_analysis.h"
#include "soundfile/voc.h"

namespace {

using voc_fixture::Bytes;
using voc_fixture::Join;

// A VOC file with one lead at 11025 Hz a channel: header, samples, terminator, and its
// length field as finishing a work file sets it.
Bytes Voc(int channels, const Bytes& samples) {
  Bytes file = Join({VocHeaderBytes(11025, channels), samples, {0}});
  size_t at = channels == 1 ? kPlainLengthOffset : kExtendedLengthOffset;
  for (size_t i = 0; i < 3; i++) file[at + i] = uint8_t((samples.size() + 2) >> (8 * i));
  return file;
}

Bytes Pairs(int count, uint8_t left, uint8_t right) {
  Bytes data;
  for (int i = 0; i < count; i++) data.insert(data.end(), {left, right});
  return data;
}

TEST(ToolChannels, PanMovesTheSoundByWordOrLetter) {
  // 40 bytes: the first pair before any step, the last after ten.
  struct Case {
    const char* direction;
    std::pair<int, int> first, last;
  } cases[] = {{"left-to-right", {200, 121}, {128, 49}},
               {"L", {200, 121}, {128, 49}},
               {"Right-To-Left", {135, 56}, {207, 128}},
               {"r", {135, 56}, {207, 128}}};
  for (const Case& c : cases) {
    EditFolder folder;
    folder.Write("in.voc", Voc(2, Pairs(20, 200, 56)));
    ProcessResult r = folder.Tool({"pan", "in.voc", "out.voc", "--direction", c.direction});
    ASSERT_EQ(r.status, 0) << r.err;
    Bytes out = folder.Read("out.voc");
    ASSERT_EQ(out.size(), 81u);
    EXPECT_EQ(std::pair(int(out[40]), int(out[41])), c.first) << c.direction;
    EXPECT_EQ(std::pair(int(out[78]), int(out[79])), c.last) << c.direction;
    EXPECT_EQ(out[80], 0);
  }
}

TEST(ToolChannels, VocalsAndMonoWriteOneSampleForEveryPair) {
  const Bytes pairs = {128, 128, 255, 0, 10, 20};
  struct Case {
    std::vector<std::string> args;
    Bytes samples;
  } cases[] = {{{"vocals"}, {128, 1, 138}},
               {{"mono", "--channels", "mix"}, {128, 127, 1}},
               {{"mono", "--channels", "L"}, {128, 255, 10}},
               {{"mono", "--channels", "right"}, {128, 1, 20}}};
  for (const Case& c : cases) {
    EditFolder folder;
    folder.Write("in.voc", Voc(2, pairs));
    std::vector<std::string> args = {c.args[0], "in.voc", "out.voc"};
    args.insert(args.end(), c.args.begin() + 1, c.args.end());
    ProcessResult r = folder.Tool(args);
    ASSERT_EQ(r.status, 0) << r.err;
    // The length field is right, and the time constant plays the stereo frames' rate.
    Bytes expected = Voc(1, c.samples);
    expected[kPlainTimeConstantOffset] = 2 * VocHeaderBytes(11025, 2)[kExtendedTimeConstantOffset] - 256;
    EXPECT_EQ(folder.Read("out.voc"), expected) << c.args[0];
  }
}

TEST(ToolChannels, GateAndOctaveOnTheWholeSound) {
  EditFolder folder;
  // 8 samples travel with the 40 bytes carried over; then a quiet run of 201 and a last
  // loud sample, which is kept.
  Bytes carried(8, 140);
  folder.Write("quiet.voc", Voc(1, Join({carried, Bytes(201, 131), {60}})));
  ProcessResult r = folder.Tool({"gate", "quiet.voc", "gated.voc", "--threshold", "3"});
  ASSERT_EQ(r.status, 0) << r.err;
  Bytes expected = Voc(1, Join({carried, Bytes(201, 128), {60}}));
  EXPECT_EQ(folder.Read("gated.voc"), expected);

  // A constant 138 gains half of itself at 50 % both ways; 11025 Hz reads as 11111 Hz,
  // chunks of 844, and 900 samples leave a last piece of 48 that passes unchanged.
  folder.Write("steady.voc", Voc(1, Join({carried, Bytes(900, 138)})));
  for (std::vector<std::string> up : {std::vector<std::string>{}, {"--up"}}) {
    std::vector<std::string> args = {"octave", "steady.voc", "octave.voc", "--volume", "50", "--force"};
    args.insert(args.end(), up.begin(), up.end());
    r = folder.Tool(args);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(folder.Read("octave.voc"), Voc(1, Join({carried, Bytes(844, 143), Bytes(56, 138)})));
  }
}

TEST(ToolChannels, WrongOptionsAndMonoSoundsAreRefusedWithNoOutput) {
  EditFolder folder;
  folder.Write("mono.voc", Voc(1, Bytes(400, 130)));
  folder.Write("stereo.voc", Voc(2, Bytes(400, 130)));
  folder.Write("short.voc", Voc(1, Bytes(100, 130)));
  struct Case {
    std::vector<std::string> args;
    const char* says;
  } cases[] = {
      {{"pan", "mono.voc", "out.voc", "--direction", "L"}, "the sound is mono: panning needs a stereo sound"},
      {{"vocals", "mono.voc", "out.voc"}, "the sound is mono: removing vocals needs a stereo sound"},
      {{"mono", "mono.voc", "out.voc", "--channels", "mix"}, "the sound is mono already"},
      {{"pan", "stereo.voc", "out.voc"}, "give --direction left-to-right or right-to-left"},
      {{"pan", "stereo.voc", "out.voc", "--direction", "up"}, "--direction is left-to-right or right-to-left"},
      {{"mono", "stereo.voc", "out.voc", "--channels", "both"}, "--channels is mix, left or right"},
      {{"mono", "stereo.voc", "out.voc"}, "give --channels mix, left or right"},
      {{"gate", "stereo.voc", "out.voc", "--threshold", "4"}, "--threshold is a whole number from 3 to 36 in steps"},
      {{"gate", "stereo.voc", "out.voc", "--threshold", "39"}, "--threshold is a whole number from 3 to 36"},
      {{"gate", "stereo.voc", "out.voc", "--threshold", "0"}, "--threshold is a whole number from 3 to 36"},
      {{"octave", "stereo.voc", "out.voc", "--volume", "5"}, "--volume is a whole number of percent from 10 to 150"},
      {{"octave", "stereo.voc", "out.voc", "--volume", "151"}, "--volume is a whole number of percent from 10 to 150"},
      {{"octave", "short.voc", "out.voc", "--volume", "50"}, "the sound or block is too short for this operation"},
  };
  const std::vector<std::string> before = folder.Names();
  for (const Case& c : cases) {
    ProcessResult r = folder.Tool(c.args);
    EXPECT_EQ(r.status, 1) << c.args[0];
    EXPECT_NE(r.err.find(c.says), std::string::npos) << c.args[0] << ": " << r.err;
    EXPECT_EQ(folder.Names(), before) << c.args[0];
    EXPECT_FALSE(folder.ScratchLeft());
  }
}

TEST(ToolChannels, HelpDescribesEachCommand) {
  const HelpCase cases[] = {
      {"pan", "IN OUT --direction left-to-right|right-to-left", "fades from 1.0 to silence in ten steps"},
      {"vocals", "IN OUT", "the right channel less the left"},
      {"mono", "IN OUT --channels mix|left|right", "a sum, not an average"},
      {"gate", "IN OUT --threshold N", "more than 200 quiet samples"},
      {"octave", "IN OUT --volume PERCENT [--up]", "one octave lower (or with --up higher)"},
  };
  ExpectHelp(EditFolder(), cases);
}

// The strength of `hz` in 8-bit samples at `rate`; the measure runs at the analysis rate,
// so the frequency is scaled to it.
double Strength(const Bytes& samples, int rate, double hz) {
  std::vector<double> values;
  for (uint8_t b : samples) values.push_back(double(b) - 128.0);
  return Magnitude(values, hz * host::kAudioRate / rate);
}

TEST(ToolChannelsSox, VocalsCancelTheCentreAndMonoIsReadBySox) {
  EditFolder folder;
  // Made by sox: 300 Hz in the centre (the same in both channels), 700 Hz only on the left
  // and 1100 Hz only on the right; one second at 11025 Hz a channel, behind our own lead.
  ProcessResult r = RunProcess("/usr/bin/sox", {"-D", "-r", "11025", "-c", "4", "-n", "-r", "11025", "-c", "2", "-b",
                                                "8", "-e", "unsigned", "-t", "raw", "-", "synth", "1", "sine", "300",
                                                "sine", "300", "sine", "700", "sine", "1100", "remix", "1v0.3,3v0.3",
                                                "2v0.3,4v0.3"});
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_EQ(r.out.size(), 2u * 11025u);
  folder.Write("song.voc", Voc(2, voc_fixture::AsBytes(r.out)));
  r = folder.Tool({"vocals", "song.voc", "vocals.voc"});
  ASSERT_EQ(r.status, 0) << r.err;
  r = folder.Tool({"mono", "song.voc", "left.voc", "--channels", "left"});
  ASSERT_EQ(r.status, 0) << r.err;

  // sox reads both as mono sound at about the rate of one channel of the stereo sound.
  for (const char* name : {"vocals.voc", "left.voc"}) {
    r = RunProcess("/usr/bin/sox", {"--i", folder.At(name)});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("Channels       : 1"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Sample Rate    : 11111"), std::string::npos) << r.out;
  }
  auto samples = [&](const char* name) {
    ProcessResult raw = RunProcess("/usr/bin/sox", {folder.At(name), "-t", "raw", "-e", "unsigned", "-b", "8", "-"});
    EXPECT_EQ(raw.status, 0) << raw.err;
    return voc_fixture::AsBytes(raw.out);
  };
  Bytes vocals = samples("vocals.voc"), left = samples("left.voc");
  ASSERT_GT(vocals.size(), 10000u);
  // Measured in cycles per sample as sox made them. In the left channel the centre and the
  // left tone are equally strong; without vocals the centre is gone and both side tones
  // remain.
  double centre = Strength(left, 11025, 300);
  EXPECT_GT(centre, 5.0);
  EXPECT_GT(Strength(left, 11025, 700), 0.8 * centre);
  EXPECT_LT(Strength(left, 11025, 1100), 0.05 * centre);
  EXPECT_LT(Strength(vocals, 11025, 300), 0.05 * centre);
  EXPECT_GT(Strength(vocals, 11025, 700), 0.8 * centre);
  EXPECT_GT(Strength(vocals, 11025, 1100), 0.8 * centre);
}

}  // namespace
