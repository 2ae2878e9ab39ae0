// tonmeld-tool's editing commands, run as a user runs them, on hand-built VOC files whose
// expected bytes are worked out by hand; and the terminal's progress bar.
#include <gtest/gtest.h>

#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "edit_folder.h"
#include "import_fixtures.h"
#include "run_process.h"
#include "sound_fixtures.h"
#include "soundfile/voc.h"
#include "tool/terminal_progress.h"
#include "work_fixture.h"

namespace {

namespace fs = std::filesystem;
using voc_fixture::Bytes;
using voc_fixture::Join;

// Writes the low 24 bits of value into bytes[at], bytes[at + 1] and bytes[at + 2], lowest byte
// first. Anything above bit 23 is dropped, so 0x01000002 lands as 02 00 00. The caller must leave
// three bytes from at, because operator[] does no bounds check.
void SetLength24(Bytes& bytes, size_t at, uint32_t value) {
  for (size_t i = 0; i < 3; i++) bytes[at + i] = uint8_t(value >> (8 * i));
}

// A plain-lead VOC file at 8000 Hz: header, samples, terminator, its length field right.
Bytes PlainVoc(const Bytes& samples) {
  Bytes bytes = VocHeaderBytes(8000, 1);
  // The length counts the samples plus the two bytes that sit ahead of them in the sound-data
  // block, so ten samples give a field of 12.
  SetLength24(bytes, kPlainLengthOffset, uint32_t(samples.size()) + 2);
  // The trailing 0 is the terminator block. Tests that count offsets rely on it sitting right
  // after the last sample: at offset 42 for ten samples, since the samples start at 32.
  return Join({bytes, samples, {0}});
}

// A stereo file (extended lead, data from byte 40).
Bytes StereoVoc(const Bytes& samples) {
  Bytes bytes = VocHeaderBytes(11025, 2);
  // Same rule as the plain lead, but the field sits at the extended lead's offset and the samples
  // start at byte 40, not 32.
  SetLength24(bytes, kExtendedLengthOffset, uint32_t(samples.size()) + 2);
  return Join({bytes, samples, {0}});
}

// The first 8 samples of a plain-lead file travel with the 40 bytes every whole-file
// operation carries over as the header.
const Bytes kCarried = {10, 20, 30, 40, 50, 60, 70, 80};

// The sample bytes sox reads from a file (stereo interleaved), and what it said.
ProcessResult SoxSamples(const std::string& path) { return RunProcess("/usr/bin/sox", {path, "-t", "raw", "-"}); }

// Ten stereo pairs whose sides tell themselves apart: left 10 + i, right 200 + i, from
// offset 40 + 2i.
Bytes StereoPairs() {
  Bytes samples;
  // Left bytes run 10..19 and right bytes 200..209, so each right byte equals its left one plus
  // 190. That makes 20 bytes in all; the rate test relies on the +190 rule to show no pair was
  // split or swapped.
  for (uint8_t i = 0; i < 10; i++) samples.insert(samples.end(), {uint8_t(10 + i), uint8_t(200 + i)});
  return samples;
}

// The 8 carried samples (offsets 32..39) pass through; only offsets 40 onward are scaled about the
// midpoint 128. For example, 200 is 72 above it, 72 x 1.5 = 108, giving 236. In every case here,
// 129 and 127 come out unchanged, and I 0 leaves all samples as they were. The lower-case d is
// accepted like D.
TEST(ToolEditVolume, ScalesEverySampleAfterTheCarriedHeader) {
  const Bytes samples = {200, 129, 0, 126, 130, 131, 255, 127};
  struct Case {
    const char* direction;
    const char* percent;
    Bytes expected;
  } cases[] = {
      // 131: 3 x 1.5 = 4.5 rounds to the even 4; 255: 190.5 limited to 255.
      {"I", "50", {236, 129, 0, 125, 131, 132, 255, 127}},
      // 126: -1 rounds to 127; 131: 1.5 to the even 2; 255: 63.5 to the even 64.
      {"D", "50", {164, 129, 64, 127, 129, 130, 192, 127}},
      {"d", "0", {128, 129, 128, 128, 128, 128, 128, 127}},
      {"I", "0", samples},
  };
  for (const Case& c : cases) {
    EditFolder folder;
    // A fresh folder per case, so one case's out.voc cannot make the next case fail with an exists
    // refusal.
    const Bytes input = PlainVoc(Join({kCarried, samples}));
    folder.Write("in.voc", input);
    ProcessResult r = folder.Tool({"volume", "in.voc", "out.voc", "--direction", c.direction, "--volume", c.percent});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // The stream note names the case, since a failed comparison of whole byte vectors does not say
    // which direction or percent produced it.
    EXPECT_EQ(folder.Read("out.voc"), PlainVoc(Join({kCarried, c.expected}))) << c.direction << c.percent;
    // The input is compared byte for byte after the run: volume writes only OUT.
    EXPECT_EQ(folder.Read("in.voc"), input);
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"in.voc", "out.voc"}));
    EXPECT_FALSE(folder.ScratchLeft());
  }
}

// Marks are file offsets. --mark-a is the first byte changed and --mark-b the first byte left, so
// 34..37 scales offsets 34, 35 and 36 only. 200 becomes 236; 0 would go to -192 and stays 0; 100,
// 28 below the midpoint, becomes 128 - 42 = 86. Unlike a whole-file run, a block may lie inside
// the first 40 bytes.
TEST(ToolEditVolume, ChangesOnlyTheBlockBetweenTheMarks) {
  EditFolder folder;
  // Offsets 32 to 41; the block 34..37 holds 200, 0, 100.
  folder.Write("in.voc", PlainVoc({200, 200, 200, 0, 100, 200, 200, 200, 200, 200}));
  ProcessResult r = folder.Tool({"volume", "in.voc", "out.voc", "--direction=I", "--volume=50", "--mark-a", "34",
                                 "--mark-b", "37"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(folder.Read("out.voc"), PlainVoc({200, 200, 236, 0, 86, 200, 200, 200, 200, 200}));
}

// The first fade-in sample has gain 0.2, so 100 x 0.2 = 20 above 128 gives 148, and each following
// sample adds 10. The fade-out is the same ramp read backwards, so the expected out bytes are in
// reversed.
TEST(ToolEditFade, RampsTheFirstAndLastSamplesAfterTheCarriedHeader) {
  EditFolder folder;
  // All samples +100 from silence; the 8 carried samples stay, then 8 fade in (0.001 s at
  // 8000 Hz, a step of K = 1 sample, gains 0.2 to 0.9), 4 stay, 8 fade out (0.9 to 0.2).
  folder.Write("in.voc", PlainVoc(Bytes(28, 228)));
  ProcessResult r = folder.Tool({"fade", "in.voc", "out.voc", "--in", "0.001", "--out", ".001"});
  EXPECT_EQ(r.status, 0) << r.err;
  Bytes in = {148, 158, 168, 178, 188, 198, 208, 218};
  Bytes out(in.rbegin(), in.rend());
  EXPECT_EQ(folder.Read("out.voc"), PlainVoc(Join({Bytes(8, 228), in, Bytes(4, 228), out})));
}

// --in 5 asks for five seconds, far longer than the sound, so the cap decides the length. The
// tenth and eleventh faded samples both come out at 238, 110 above the midpoint (gain 1.1), and
// the last 10 samples stay at 228.
TEST(ToolEditFade, LimitsAFadeToHalfTheSoundAsTheDialogDoes) {
  EditFolder folder;
  // 8 carried + 21 data samples: the longest fade is (61 - 40) / (8000 x 2) s, 11 samples,
  // stepping every sample up to the tenth step's gain of 1.1. Unlimited, the fade would
  // take all 21 with a step every 2 samples.
  folder.Write("in.voc", PlainVoc(Bytes(29, 228)));
  ProcessResult r = folder.Tool({"fade", "in.voc", "out.voc", "--in", "5"});
  EXPECT_EQ(r.status, 0) << r.err;
  Bytes faded = {148, 158, 168, 178, 188, 198, 208, 218, 228, 238, 238};
  EXPECT_EQ(folder.Read("out.voc"), PlainVoc(Join({Bytes(8, 228), faded, Bytes(10, 228)})));
}

// A sound ending in a sample of 0 keeps it: the output has as many samples as the input,
// so a stereo sound keeps whole pairs.
TEST(ToolEditWholeFile, VolumeAndFadeKeepTheLastSample) {
  // Each case holds the command and its options without the file names, then the input, the
  // expected output, and the offset where that file's samples start, so sox's raw dump can be set
  // against the data bytes. In the stereo volume case, 129 is left as it is while 200 and 100 are
  // scaled.
  struct Case {
    const char* what;
    std::vector<std::string> args;
    Bytes input, expected;
    size_t dataOffset;
  } cases[] = {
      // 100: -28 x 1.5 = -42; 0: -192 limited to 0.
      {"mono volume", {"volume", "--direction", "I", "--volume", "50"}, PlainVoc(Join({kCarried, {200, 100, 0}})),
       PlainVoc(Join({kCarried, {236, 86, 0}})), kPlainDataOffset},
      {"stereo volume", {"volume", "--direction", "I", "--volume", "50"}, StereoVoc({200, 100, 129, 0}),
       StereoVoc({236, 86, 129, 0}), kExtendedDataOffset},
      // 4 samples fade in at 8000 Hz with a step every sample: gains 0.2 to 0.5.
      {"mono fade", {"fade", "--in", "0.0005"}, PlainVoc(Join({kCarried, Bytes(9, 228), {0}})),
       PlainVoc(Join({kCarried, {148, 158, 168, 178}, Bytes(5, 228), {0}})), kPlainDataOffset},
      // The stereo header answers 10611 Hz: 0.0004 s are 4 bytes.
      {"stereo fade", {"fade", "--in", "0.0004"}, StereoVoc(Join({Bytes(9, 228), {0}})),
       StereoVoc(Join({{148, 158, 168, 178}, Bytes(5, 228), {0}})), kExtendedDataOffset},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EditFolder folder;
    folder.Write("in.voc", c.input);
    // The command name goes first, then IN and OUT, then the options: the order the tool takes
    // them in.
    std::vector<std::string> args = {c.args[0], "in.voc", "out.voc"};
    args.insert(args.end(), c.args.begin() + 1, c.args.end());
    ProcessResult r = folder.Tool(args);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(folder.Read("out.voc"), c.expected);
    // sox reads the output on its own. Its raw dump must equal the bytes from the data offset up
    // to, but not including, the terminator, so a wrong length field would show here even where
    // the bytes match.
    ProcessResult sox = SoxSamples(folder.At("out.voc"));
    EXPECT_EQ(sox.status, 0) << sox.err;
    EXPECT_EQ(voc_fixture::AsBytes(sox.out), Bytes(c.expected.begin() + long(c.dataOffset), c.expected.end() - 1));
  }
}

// A stereo block starts on a pair and holds whole pairs, as the editor marks it, so that
// left stays left after it.
TEST(ToolEditBlock, AStereoBlockHoldsWholePairs) {
  const Bytes pairs = StereoPairs();
  // without(from, to) drops data bytes [from, to), counted from the first sample at offset 40. So
  // without(2, 4) removes the pair at offsets 42 and 43, and the output is shorter.
  auto without = [&](long from, long to) {
    Bytes kept(pairs.begin(), pairs.begin() + from);
    kept.insert(kept.end(), pairs.begin() + to, pairs.end());
    return kept;
  };
  // with(at, bytes) overwrites data bytes from index at and keeps the length, as mute and volume
  // do.
  auto with = [&](long at, const Bytes& bytes) {
    Bytes changed = pairs;
    std::copy(bytes.begin(), bytes.end(), changed.begin() + at);
    return changed;
  };
  // Worked marks: in cut 43..99999, the right byte 43 is raised to the pair at 44 and 99999 comes
  // down to the terminator at 60, removing data indexes 4 to 19. Mute 43..47 becomes 44..46, which
  // is pair 2. Volume 45..50 becomes 46..49, pairs 3 and 4, whose bytes 13, 203, 14 and 204 halve
  // about 128 to 70, 166, 71 and 166.
  struct Case {
    std::vector<std::string> args;
    Bytes expected;
  } cases[] = {
      // MarkA 0 is raised to 41, then to the pair at 42; MarkB 45 comes down to 44.
      {{"cut", "--mark-a", "0", "--mark-b", "45"}, without(2, 4)},
      {{"cut", "--mark-a", "43", "--mark-b", "99999"}, without(4, 20)},
      {{"mute", "--mark-a", "43", "--mark-b", "47"}, with(4, {128, 128})},
      // 13: -57.5 rounds to the even -58; 203: 37.5 to 38; 14: -57; 204: 38.
      {{"volume", "--direction", "D", "--volume", "50", "--mark-a", "45", "--mark-b", "50"},
       with(6, {70, 166, 71, 166})},
  };
  for (const Case& c : cases) {
    // The trace shows the command and its two mark values. In every case here those are the
    // third-last and last arguments: for the volume case, 45 and 50.
    SCOPED_TRACE(c.args[0] + " " + c.args[c.args.size() - 3] + " " + c.args.back());
    EditFolder folder;
    folder.Write("in.voc", StereoVoc(pairs));
    std::vector<std::string> args = {c.args[0], "in.voc", "out.voc"};
    args.insert(args.end(), c.args.begin() + 1, c.args.end());
    ProcessResult r = folder.Tool(args);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(folder.Read("out.voc"), StereoVoc(c.expected));
    ProcessResult sox = SoxSamples(folder.At("out.voc"));
    EXPECT_EQ(sox.status, 0) << sox.err;
    EXPECT_EQ(voc_fixture::AsBytes(sox.out), c.expected);
  }
  // One more check after the loop: 41 goes up to 42 and 43 comes down to 42, leaving an empty
  // block. The tool answers with status 1 and writes no out.voc.
  EditFolder folder;
  folder.Write("in.voc", StereoVoc(pairs));
  // Within one pair no whole pair is left to cut.
  ProcessResult r = folder.Tool({"cut", "in.voc", "out.voc", "--mark-a", "41", "--mark-b", "43"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("the block holds no sample of the sound"), std::string::npos) << r.err;
  EXPECT_FALSE(folder.Exists("out.voc"));
}

// The input is only read: a file its owner may not write is processed all the same and
// stays as it was.
TEST(ToolEditInput, AnInputThatMayNotBeWrittenIsOnlyRead) {
  // The data bytes 200, 100, 50 and 150 sit at offsets 40 to 43, after the eight carried samples,
  // with the terminator at 44.
  const Bytes input = PlainVoc(Join({kCarried, {200, 100, 50, 150}}));  // data from offset 40
  // No write bit for owner, group or others.
  const fs::perms readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
  // Worked cases: volume I 50 turns 50 (78 below 128) into 128 - 117 = 11, and 150 into 161. The
  // block 42..44 touches only the last two bytes. Mute 40..42 silences the first two, and cut
  // 41..43 drops 100 and 50. The fade ramps just two samples: 200 becomes 128 + 72 x 0.2 = 142,
  // and 100 becomes 128 - 28 x 0.3 = 128 - 8.4, which rounds to 120.
  struct Case {
    std::vector<std::string> args;
    Bytes expected;
  } cases[] = {
      // 50: -78 x 1.5 = -117; 150: 33.
      {{"volume", "--direction", "I", "--volume", "50"}, {236, 86, 11, 161}},
      {{"volume", "--direction", "I", "--volume", "50", "--mark-a", "42", "--mark-b", "44"}, {200, 100, 11, 161}},
      {{"mute", "--mark-a", "40", "--mark-b", "42"}, {128, 128, 50, 150}},
      {{"cut", "--mark-a", "41", "--mark-b", "43"}, {200, 150}},
      // At most 0.0003125 s: 2 samples, gains 0.2 and 0.3.
      {{"fade", "--in", "0.0003"}, {142, 120, 50, 150}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + c.args.back());
    EditFolder folder;
    folder.Write("in.voc", input);
    // Set after writing, because the fixture's own Write needs the file writable.
    fs::permissions(folder.At("in.voc"), readOnly);
    std::vector<std::string> args = {c.args[0], "in.voc", "out.voc"};
    args.insert(args.end(), c.args.begin() + 1, c.args.end());
    ProcessResult r = folder.Tool(args);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(folder.Read("out.voc"), PlainVoc(Join({kCarried, c.expected})));
    EXPECT_EQ(folder.Read("in.voc"), input);
    // Masking with perms::all drops the type and special bits, so only the nine permission bits
    // are compared with readOnly.
    EXPECT_EQ(fs::status(folder.At("in.voc")).permissions() & fs::perms::all, readOnly);
  }
}

TEST(ToolEditBlock, MuteAndCutTheBlockBetweenTheMarks) {
  const Bytes samples = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};  // at offsets 32 to 41, then the terminator
  // Worked: mute 35..38 covers offsets 35 to 37, the samples 4, 5 and 6. With 0..99999 the block
  // runs from offset 33 to the terminator at 42, so only the first sample, 1, survives. Cut 40..42
  // drops the last two samples. Cut 0..2000000000 leaves only the first: a mark far past the file
  // is brought down, not refused.
  struct Case {
    const char* command;
    const char* markA;
    const char* markB;
    Bytes expected;
  } cases[] = {
      {"mute", "35", "38", {1, 2, 3, 128, 128, 128, 7, 8, 9, 10}},
      // MarkA is raised to the data offset + 1, MarkB lowered to the terminator's offset.
      {"mute", "0", "99999", {1, 128, 128, 128, 128, 128, 128, 128, 128, 128}},
      {"cut", "35", "38", {1, 2, 3, 7, 8, 9, 10}},
      {"cut", "40", "42", {1, 2, 3, 4, 5, 6, 7, 8}},
      {"cut", "0", "2000000000", {1}},
  };
  for (const Case& c : cases) {
    EditFolder folder;
    folder.Write("in.voc", PlainVoc(samples));
    ProcessResult r = folder.Tool({c.command, "in.voc", "out.voc", "--mark-a", c.markA, "--mark-b", c.markB});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(folder.Read("out.voc"), PlainVoc(c.expected)) << c.command << " " << c.markA << " " << c.markB;
    // Each case checks that no scratch folder is left behind after a successful run.
    EXPECT_FALSE(folder.ScratchLeft());
  }
}

// Reverse, loop, copy and move rearrange the samples between the header and the
// terminator: from offset 32 of a plain lead, whole pairs of stereo sound.
TEST(ToolEditReorder, ReverseLoopCopyAndMoveRearrangeTheSamples) {
  const Bytes samples = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};  // at offsets 32 to 41
  const Bytes pairs = StereoPairs();                     // pair i at offset 40 + 2i
  // pair(i) rebuilds the two bytes StereoPairs puts at offset 40 + 2i, so expected orders can be
  // written by pair number.
  auto pair = [](int i) { return Bytes{uint8_t(10 + i), uint8_t(200 + i)}; };
  // Worked: reverse 33..36 reverses offsets 33 to 35 (2, 3, 4). Loop 33..35 writes 2, 3 twice, the
  // count used when --loops is not given. Copy puts 4, 5 (offsets 35 and 36) before the byte at
  // 33. Move 35..37 to 40 takes 4, 5 out and lands them before 9, the byte at offset 40 in the
  // input. In the stereo move, 45 is the right byte of pair 2 and the block 54..56 is pair 7.
  struct Case {
    std::vector<std::string> args;
    Bytes input, expected;
  } cases[] = {
      {{"reverse"}, PlainVoc(samples), PlainVoc({10, 9, 8, 7, 6, 5, 4, 3, 2, 1})},
      {{"reverse", "--mark-a", "33", "--mark-b", "36"}, PlainVoc(samples), PlainVoc({1, 4, 3, 2, 5, 6, 7, 8, 9, 10})},
      {{"reverse"}, StereoVoc(Join({pair(0), pair(1), pair(2)})), StereoVoc(Join({pair(2), pair(1), pair(0)}))},
      {{"loop", "--mark-a", "33", "--mark-b", "35"}, PlainVoc(samples), PlainVoc({1, 2, 3, 2, 3, 4, 5, 6, 7, 8, 9, 10})},
      {{"loop", "--loops", "3", "--mark-a", "40", "--mark-b", "42"}, PlainVoc(samples),
       PlainVoc({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 9, 10, 9, 10})},
      {{"copy", "--target", "33", "--mark-a", "35", "--mark-b", "37"}, PlainVoc(samples),
       PlainVoc({1, 4, 5, 2, 3, 4, 5, 6, 7, 8, 9, 10})},
      {{"move", "--target", "40", "--mark-a", "35", "--mark-b", "37"}, PlainVoc(samples),
       PlainVoc({1, 2, 3, 6, 7, 8, 4, 5, 9, 10})},
      // Past the end the block goes to the end of the samples.
      {{"move", "--target", "999999", "--mark-a", "33", "--mark-b", "35"}, PlainVoc(samples),
       PlainVoc({1, 4, 5, 6, 7, 8, 9, 10, 2, 3})},
      // A stereo target on a right byte lands before its pair.
      {{"move", "--target", "45", "--mark-a", "54", "--mark-b", "56"}, StereoVoc(pairs),
       StereoVoc(Join({pair(0), pair(1), pair(7), pair(2), pair(3), pair(4), pair(5), pair(6), pair(8), pair(9)}))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + c.args.back());
    EditFolder folder;
    folder.Write("in.voc", c.input);
    std::vector<std::string> args = {c.args[0], "in.voc", "out.voc"};
    args.insert(args.end(), c.args.begin() + 1, c.args.end());
    ProcessResult r = folder.Tool(args);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(folder.Read("out.voc"), c.expected);
    // Reordering writes only OUT; the input is compared byte for byte with what was written.
    EXPECT_EQ(folder.Read("in.voc"), c.input);
  }
}

TEST(ToolEditReorder, WrongLoopsAndTargetsAreRefusedWithNoOutput) {
  // One folder serves every case, since none of them may create out.voc. If one did, its Exists
  // check would fail, and later cases would meet an existing OUT.
  EditFolder folder;
  folder.Write("in.voc", PlainVoc({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  // Worked: loop 33..34 holds one sample. Move to 34 and copy to 35 aim inside the block 33..36.
  // 20 lies before the first sample at 32, and -1 is no offset at all. The last two cases leave
  // out --target or a mark.
  struct Case {
    std::vector<std::string> args;
    const char* says;
  } cases[] = {
      {{"loop", "--loops", "1", "--mark-a", "33", "--mark-b", "35"}, "--loops is a whole number of times from 2 to 10"},
      {{"loop", "--loops", "11", "--mark-a", "33", "--mark-b", "35"}, "--loops is a whole number of times from 2 to 10"},
      {{"loop", "--mark-a", "33", "--mark-b", "34"}, "too short"},
      {{"move", "--target", "34", "--mark-a", "33", "--mark-b", "36"}, "--target lies before the samples or inside"},
      {{"copy", "--target", "35", "--mark-a", "33", "--mark-b", "36"}, "--target lies before the samples or inside"},
      {{"copy", "--target", "20", "--mark-a", "33", "--mark-b", "36"}, "--target lies before the samples or inside"},
      {{"copy", "--target", "-1", "--mark-a", "33", "--mark-b", "36"}, "--target is a file offset"},
      {{"move", "--mark-a", "33", "--mark-b", "36"}, "give the offset the block lands before with --target"},
      {{"move", "--target", "40"}, "give the block with both --mark-a and --mark-b"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {c.args[0], "in.voc", "out.voc"};
    args.insert(args.end(), c.args.begin() + 1, c.args.end());
    ProcessResult r = folder.Tool(args);
    // c.args[2] is the value of each case's first option, shown to tell failures apart.
    EXPECT_EQ(r.status, 1) << c.args[0] << " " << c.args[2];
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    EXPECT_FALSE(folder.Exists("out.voc"));
  }
}

// `count` bytes of `value`.
Bytes Repeated(size_t count, uint8_t value) { return Bytes(count, value); }

// The 100-byte crossfade of a constant `from` into a constant `to`.
Bytes Crossfaded(int from, int to) {
  // Integer division truncates toward zero. From 160 to 60, i = 1 gives 160 + (-100) / 100 = 159,
  // and i = 99 gives 61. So the to value itself never appears; it belongs to the bytes after the
  // crossfade.
  Bytes bytes;
  for (int i = 0; i < 100; i++) bytes.push_back(uint8_t(from + (to - from) * i / 100));
  return bytes;
}

// One chunk and a 5-byte tail too short for another chunk; the tail must come out as it went in.
// Fast 2.0 turns the 608-byte chunk into 304 bytes: 102 of the first level, a 100-byte crossfade,
// then 102 of the second. Slow 1.5 turns 256 bytes into 384 = 128 + 28 + 100 + 128, with the
// crossfade running from the second level toward the first before the repeated part.
TEST(ToolEditSpeed, FastAndSlowSpliceEveryChunkAndCopyAShortTail) {
  const Bytes tail = {1, 2, 3, 4, 5};
  struct Case {
    const char* command;
    const char* factor;
    Bytes chunk, expected;
  } cases[] = {
      // 8000 Hz: a chunk of 608 up; 2.0 times: V = 304 / 2 + 50 = 202, the chunk becomes 304.
      {"fast", "2.0", Join({Repeated(304, 100), Repeated(304, 200)}),
       Join({Repeated(102, 100), Crossfaded(100, 200), Repeated(102, 200)})},
      // A chunk of 256 down; 1.5 times: its last 228 bytes are repeated, 384 in all.
      {"slow", "1.5", Join({Repeated(128, 60), Repeated(128, 160)}),
       Join({Repeated(128, 60), Repeated(28, 160), Crossfaded(160, 60), Repeated(128, 160)})},
  };
  for (const Case& c : cases) {
    EditFolder folder;
    folder.Write("in.voc", PlainVoc(Join({kCarried, c.chunk, tail})));
    ProcessResult r = folder.Tool({c.command, "in.voc", "out.voc", "--speed", c.factor});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(folder.Read("out.voc"), PlainVoc(Join({kCarried, c.expected, tail}))) << c.command;
    // Speed commands also work through scratch files, and none may remain after a successful run.
    EXPECT_FALSE(folder.ScratchLeft());
  }
}

TEST(ToolEditReorder, HelpDescribesEachCommandAndItsOptions) {
  const HelpCase cases[] = {
      {"reverse", "IN OUT [--mark-a N --mark-b N]", "Stereo sound is reversed by left-right pairs"},
      {"loop", "IN OUT [--loops N] --mark-a N --mark-b N", "written N times in a row (2 to 10, 2 when not"},
      {"copy", "IN OUT --target OFFSET --mark-a N --mark-b N", "OUT is longer by"},
      {"move", "IN OUT --target OFFSET --mark-a N --mark-b N", "An OFFSET before the samples or inside the block is"},
  };
  ExpectHelp(EditFolder(), cases);
}

// Worked: the first sample is 100 above 128. At 50 percent, its echo 480 bytes later is 50 above
// (178). In the repeating form, that echo echoes again at 960 as 25 above (153); --finite stops
// after one echo. The output is 1440 bytes: one chunk of 960, then the remaining 40 input bytes
// grown to 480.
TEST(ToolEditEcho, RepeatingOrFiniteOnTheSoundAndOnceOnABlock) {
  // 8000 Hz, 60 ms: 480 bytes. 1000 samples: one chunk of 960, then 40 padded to 480.
  Bytes impulse = Repeated(1000, 128);
  impulse[0] = 228;
  Bytes repeating = Repeated(1440, 128), finite = Repeated(1440, 128);
  // The comma runs both stores for each of the two vectors. Only repeating then gets the second
  // echo at 960.
  for (Bytes* echoed : {&repeating, &finite}) (*echoed)[0] = 228, (*echoed)[480] = 178;
  repeating[960] = 153;
  // Block case: 100 bytes of 200 at offsets 40 to 139. Its echo, 36 above 128 (72 x 0.5), starts
  // 480 bytes after the block's start, so 380 bytes of silence fill the gap, and the three bytes
  // after the block follow the echo.
  struct Case {
    std::vector<std::string> options;
    Bytes input, expected;
  } cases[] = {
      {{"--delay", "60", "--volume", "50"}, Join({kCarried, impulse}), Join({kCarried, repeating})},
      {{"--delay", "60", "--volume", "50", "--finite"}, Join({kCarried, impulse}), Join({kCarried, finite})},
      // The block of 100 at offsets 40 to 139: one echo past its end, 580 bytes in all.
      {{"--delay", "60", "--volume", "50", "--mark-a", "40", "--mark-b", "140"},
       Join({kCarried, Repeated(100, 200), {1, 2, 3}}),
       Join({kCarried, Repeated(100, 200), Repeated(380, 128), Repeated(100, 164), {1, 2, 3}})},
  };
  for (const Case& c : cases) {
    EditFolder folder;
    folder.Write("in.voc", PlainVoc(c.input));
    std::vector<std::string> args = {"echo", "in.voc", "out.voc"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    ProcessResult r = folder.Tool(args);
    EXPECT_EQ(r.status, 0) << r.err;
    // options.size() is the only tag here; it is 4, 5 and 8 for the three cases.
    EXPECT_EQ(folder.Read("out.voc"), PlainVoc(c.expected)) << c.options.size();
    EXPECT_FALSE(folder.ScratchLeft());
  }
}

TEST(ToolEditFlatten, JoinsTheBlocksOfAFileIntoOneLead) {
  using namespace voc_fixture;
  // The text blocks vanish. Silence(4, 131) comes out as five samples of 128, and both sound
  // blocks' samples are joined in order behind one plain lead, as PlainVoc builds it.
  EditFolder folder;
  // A text block first, two sound blocks with silence and a text block between them.
  folder.Write("multi.voc", Join({FileHeader(), Text("hi"), Sound(131, {1, 2, 3}), Silence(4, 131), Text("x"),
                                  Sound(100, {4, 5}), {0}}));
  ProcessResult r = folder.Tool({"flatten", "multi.voc", "flat.voc"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(folder.Read("flat.voc"), PlainVoc({1, 2, 3, 128, 128, 128, 128, 128, 4, 5}));

  // Editing commands flatten first, as the editor does on opening.
  r = folder.Tool({"volume", "multi.voc", "louder.voc", "--direction", "I", "--volume", "0"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(folder.Read("louder.voc"), folder.Read("flat.voc"));
}

TEST(ToolEditFlatten, CopiesAFileOfOneBlockAndSaysSo) {
  EditFolder folder;
  const Bytes plain = PlainVoc({9, 8, 7});
  folder.Write("plain.voc", plain);
  ProcessResult r = folder.Tool({"flatten", "plain.voc", "copy.voc"});
  EXPECT_EQ(r.status, 0) << r.err;
  // Status 0 even though a note goes to stderr: a copy is a success.
  EXPECT_EQ(r.err, "tonmeld-tool flatten: plain.voc: already one block; copied unchanged\n");
  EXPECT_EQ(folder.Read("copy.voc"), plain);
}

// Every sample of a new-format lead comes through, whatever the last ones hold, and sox
// reads the result.
TEST(ToolEditFlatten, ConvertsANewFormatLead) {
  using namespace voc_fixture;
  // Worked 16-bit: 0x1000 is 4096, and 4096 div 128 is 32, giving 160. 0xF000 is -4096, giving 96.
  // 0x7FFF comes out as 255, the top of the byte range, and 0 as 128. The second case has no
  // terminator, and its first sample comes out as 0; both samples still come through. Stereo 8-bit
  // data passes unchanged under an extended lead.
  struct Case {
    const char* what;
    Bytes input, expected;
  } cases[] = {
      // 16-bit v becomes v div 128 + 128.
      {"mono 16-bit",
       Join({FileHeader(), NewFormat(8000, 16, 1, 4, {0x00, 0x10, 0x00, 0xF0, 0xFF, 0x7F, 0x00, 0x00}), {0}}),
       PlainVoc({160, 96, 255, 128})},
      {"a last sample after one of 0", Join({FileHeader(), NewFormat(8000, 16, 1, 4, {0x00, 0xC0, 0x00, 0x20})}),
       PlainVoc({0, 192})},
      {"stereo 8-bit", Join({FileHeader(), NewFormat(11025, 8, 2, 0, StereoPairs())}), StereoVoc(StereoPairs())},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EditFolder folder;
    folder.Write("new.voc", c.input);
    ProcessResult r = folder.Tool({"flatten", "new.voc", "flat.voc"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(folder.Read("flat.voc"), c.expected);
    ProcessResult sox = SoxSamples(folder.At("flat.voc"));
    EXPECT_EQ(sox.status, 0) << sox.err;
    // The first block's type tells the lead: a plain sound-data block puts the samples at 32;
    // otherwise the extended lead puts them at 40.
    size_t dataOffset = c.expected[kVocFirstBlock] == kBlockSoundData ? kPlainDataOffset : kExtendedDataOffset;
    EXPECT_EQ(AsBytes(sox.out), Bytes(c.expected.begin() + long(dataOffset), c.expected.end() - 1));
  }
}

// Worked WAVE header: the RIFF size 40 is the 36 header bytes after that field plus 4 data bytes.
// Then format 1 (PCM), one channel, 0x1F40 = 8000 Hz and 8000 bytes a second, block align 1, 8
// bits, and a data size of 4. SND is the samples as they are. SAM flips each byte's top bit: 0
// becomes 128, 200 becomes 72, 255 becomes 127. --format sam outranks the .raw name.
TEST(ToolEditExport, WritesWaveSndAndSamAsSoxReadsThem) {
  EditFolder folder;
  const Bytes samples = {0, 64, 128, 200, 255};  // odd: the WAVE file keeps 4
  folder.Write("in.voc", PlainVoc(samples));
  struct Case {
    std::vector<std::string> args;
    const char* out;
    Bytes expected;
  } cases[] = {
      {{"in.voc", "out.WAV"}, "out.WAV", Join({{'R', 'I', 'F', 'F', 40, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ',
                                                16, 0, 0, 0, 1, 0, 1, 0, 0x40, 0x1F, 0, 0, 0x40, 0x1F, 0, 0, 1, 0, 8, 0,
                                                'd', 'a', 't', 'a', 4, 0, 0, 0},
                                               {0, 64, 128, 200}})},
      {{"in.voc", "out.snd"}, "out.snd", samples},
      {{"in.voc", "out.sam"}, "out.sam", {128, 192, 0, 72, 127}},
      {{"in.voc", "out.raw", "--format", "sam"}, "out.raw", {128, 192, 0, 72, 127}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"export"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    ProcessResult r = folder.Tool(args);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(folder.Read(c.out), c.expected) << c.out;
  }
  // sox parses the WAVE header itself, beyond the byte comparison above.
  ProcessResult sox = RunProcess("/usr/bin/sox", {folder.At("out.WAV"), "-t", "raw", "-"});
  EXPECT_EQ(sox.status, 0) << sox.err;
  EXPECT_EQ(voc_fixture::AsBytes(sox.out), (Bytes{0, 64, 128, 200}));

  folder.Write("stereo.voc", StereoVoc({1, 2, 3, 4}));
  ASSERT_EQ(folder.Tool({"export", "stereo.voc", "stereo.wav"}).status, 0);
  // sox --i -c prints the channel count, so a stereo VOC must give a two-channel WAVE.
  ProcessResult info = RunProcess("/usr/bin/sox", {"--i", "-c", folder.At("stereo.wav")});
  EXPECT_EQ(info.out, "2\n") << info.err;
}

// The reason for a refusal names what is wrong; nothing is written anywhere.
TEST(ToolEditRefusals, BadOptionsAndFilesEndWithStatusOneAndNoOutput) {
  // packed.voc differs from in.voc only in its packing byte. damaged.voc is cut to 28 bytes,
  // inside its header, and tiny.voc has 36 bytes in all, fewer than the 40 carried. huge.voc is
  // extended sparsely to exactly 2^31 bytes. slow.voc is a new-format lead at 1000 Hz, song.wav a
  // 10 ms sine made by sox, and folder.voc a directory.
  EditFolder folder;
  folder.Write("in.voc", PlainVoc(Bytes(20, 200)));
  Bytes packed = PlainVoc(Bytes(20, 200));
  packed[kPlainPackingOffset] = kPackAdpcm4;
  folder.Write("packed.voc", packed);
  Bytes damaged = PlainVoc({});
  damaged.resize(28);
  folder.Write("damaged.voc", damaged);
  folder.Write("notes.txt", voc_fixture::AsBytes("not a sound\n"));
  folder.Write("tiny.voc", PlainVoc({1, 2, 3}));
  folder.Write("huge.voc", PlainVoc({1, 2, 3}));
  fs::resize_file(folder.At("huge.voc"), uint64_t(1) << 31);  // sparse: nothing is written
  using voc_fixture::FileHeader, voc_fixture::NewFormat;
  folder.Write("slow.voc", Join({FileHeader(), NewFormat(1000, 8, 1, 0, Bytes(8, 128))}));
  ASSERT_EQ(RunProcess("/usr/bin/sox", {"-n", "-r", "8000", "-b", "8", folder.At("song.wav"), "synth", "0.01",
                                        "sine", "440"})
                .status,
            0);
  fs::create_directory(folder.At("folder.voc"));
  // Each refusal must leave this listing exactly as it was.
  const std::vector<std::string> before = folder.Names();

  // Worked: in.voc holds 20 samples of 200 at offsets 32 to 51, so 52 is the terminator and cut
  // 52..60 holds no sample. After the 8 carried samples only 12 remain, fewer than a fast chunk or
  // a 60 ms echo of 480 bytes at 8000 Hz. A decrease of 100 is refused; volumes of 1000 and -5 get
  // the whole-number message. The last case names in.voc as OUT and is refused even with --force.
  struct Case {
    std::vector<std::string> args;
    const char* says;
  } cases[] = {
      {{"volume", "in.voc", "out.voc", "--direction", "D", "--volume", "100"}, "a decrease must be below 100 percent"},
      {{"volume", "in.voc", "out.voc", "--direction", "X", "--volume", "10"}, "--direction is I (increase) or D"},
      {{"volume", "in.voc", "out.voc", "--direction", "I", "--volume", "1000"}, "--volume is a whole number"},
      {{"volume", "in.voc", "out.voc", "--direction", "I", "--volume", "-5"}, "--volume is a whole number"},
      {{"volume", "in.voc", "out.voc", "--volume", "10"}, "give --direction I or D and --volume PERCENT"},
      {{"volume", "in.voc", "out.voc", "--direction"}, "option '--direction' needs a value"},
      {{"volume", "in.voc", "out.voc", "--loud", "3"}, "unknown option '--loud'"},
      {{"volume", "in.voc", "--direction", "I", "--volume", "5"}, "name the input file and the output file"},
      {{"volume", "in.voc", "out.voc", "extra.voc", "--direction", "I", "--volume", "5"},
       "name the input file and the output file"},
      {{"volume", "in.voc", "out.voc", "--direction", "I", "--volume", "5", "--mark-a", "40"},
       "give the block with both --mark-a and --mark-b"},
      {{"mute", "in.voc", "out.voc", "--mark-a", "50", "--mark-b", "40"}, "--mark-a must not lie above --mark-b"},
      {{"mute", "in.voc", "out.voc", "--mark-a", "x", "--mark-b", "40"}, "whole numbers from 0"},
      {{"cut", "in.voc", "out.voc", "--mark-a", "52", "--mark-b", "60"}, "the block holds no sample of the sound"},
      // The 40 bytes carried over as the header would run past the end of the file.
      {{"volume", "tiny.voc", "out.voc", "--direction", "I", "--volume", "5"}, "tiny.voc: is too short to process"},
      {{"fade", "in.voc", "out.voc"}, "give a fade longer than 0 seconds"},
      {{"fast", "in.voc", "out.voc"}, "give --speed from 1.1 to 2.0 in steps of 0.1"},
      {{"fast", "in.voc", "out.voc", "--speed", "2.5"}, "give --speed from 1.1 to 2.0 in steps of 0.1"},
      {{"slow", "in.voc", "out.voc", "--speed", "1.15"}, "give --speed from 1.1 to 2.0 in steps of 0.1"},
      {{"slow", "in.voc", "out.voc", "--speed", "fast"}, "--speed is a factor from 1.1 to 2.0"},
      // 12 samples after the carried header: no chunk and no tail to splice, no delay's worth.
      {{"fast", "in.voc", "out.voc", "--speed", "2"}, "the sound or block is too short for this operation"},
      {{"echo", "in.voc", "out.voc", "--delay", "60", "--volume", "50"}, "the sound or block is too short"},
      {{"echo", "in.voc", "out.voc", "--delay", "60"}, "give --delay MS and --volume PERCENT, each 1 or more"},
      {{"echo", "in.voc", "out.voc", "--delay", "0", "--volume", "50"}, "give --delay MS and --volume PERCENT"},
      {{"echo", "in.voc", "out.voc", "--delay", "1000", "--volume", "50"}, "--delay is a whole number of milli"},
      {{"echo", "in.voc", "out.voc", "--delay", "60", "--volume", "5%"}, "--volume is a whole number of percent"},
      {{"echo", "in.voc", "out.voc", "--delay", "60", "--volume", "50", "--finite=no"}, "unknown option '--finite=no'"},
      {{"fade", "in.voc", "out.voc", "--in", "1.2.3"}, "--in is a number of seconds"},
      {{"fade", "in.voc", "out.voc", "--out", "0", "--out", "1"}, "option '--out' is given twice"},
      {{"export", "in.voc", "out.mp3"}, "name OUT .wav, .snd or .sam"},
      {{"export", "in.voc", "out.wav", "--format", "ogg"}, "--format is WAV, SND or SAM"},
      {{"volume", "missing.voc", "out.voc", "--direction", "I", "--volume", "5"}, "missing.voc: cannot be read: no such"},
      {{"volume", "folder.voc", "out.voc", "--direction", "I", "--volume", "5"}, "folder.voc: is a folder"},
      {{"volume", "song.wav", "out.voc", "--direction", "I", "--volume", "5"}, "song.wav: is a WAVE file"},
      {{"flatten", "notes.txt", "out.voc"}, "notes.txt: is not a VOC file"},
      {{"flatten", "slow.voc", "out.voc"}, "slow.voc: cannot be brought to one block: no ordinary lead carries its rate"},
      {{"export", "damaged.voc", "out.wav"}, "damaged.voc: is damaged: it ends inside its header"},
      {{"export", "huge.voc", "out.wav"}, "huge.voc: is too large: the program handles files below 2 GB"},
      {{"flatten", "huge.voc", "out.voc"}, "huge.voc: is too large: the program handles files below 2 GB"},
      {{"volume", "packed.voc", "out.voc", "--direction", "I", "--volume", "5"}, "packed.voc: holds packed (ADPCM)"},
      {{"export", "packed.voc", "out.wav"}, "packed.voc: holds packed (ADPCM)"},
      {{"export", "in.voc", "nowhere/out.wav"}, "nowhere/out.wav: no such folder"},
      {{"export", "in.voc", "folder.voc", "--format", "wav"}, "folder.voc: is a folder"},
      {{"export", "in.voc", "in.voc", "--format", "snd", "--force"}, "in.voc: is the input file"},
  };
  for (const Case& c : cases) {
    ProcessResult r = folder.Tool(c.args);
    std::string shown = c.args[0] + " " + c.args[1] + " " + c.args[2];
    EXPECT_EQ(r.status, 1) << shown;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << shown << ": " << r.err;
    // rfind from position 0 can match only at the start, so every message must begin with
    // "tonmeld-tool", the command (args[0]), a colon and a space.
    EXPECT_EQ(r.err.rfind("tonmeld-tool " + c.args[0] + ": ", 0), 0u) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(folder.Names(), before) << shown;
    EXPECT_FALSE(folder.ScratchLeft()) << shown;
  }
  // After all the refusals, the input still holds its 20 samples of 200.
  EXPECT_EQ(folder.Read("in.voc"), PlainVoc(Bytes(20, 200)));
}

TEST(ToolEditOutput, AnExistingOutputIsReplacedOnlyWithForce) {
  EditFolder folder;
  folder.Write("in.voc", PlainVoc(Bytes(10, 200)));
  folder.Write("out.voc", {1, 2, 3});
  // Mute 33..42 covers every sample but the first, up to the terminator at 42. Without --force the
  // existing out.voc keeps its three bytes; with it, the file is replaced.
  const std::vector<std::string> mute = {"mute", "in.voc", "out.voc", "--mark-a", "33", "--mark-b", "42"};
  ProcessResult r = folder.Tool(mute);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "tonmeld-tool mute: out.voc: exists; add --force to replace it\n");
  EXPECT_EQ(folder.Read("out.voc"), (Bytes{1, 2, 3}));

  std::vector<std::string> forced = mute;
  forced.push_back("--force");
  r = folder.Tool(forced);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(folder.Read("out.voc"), PlainVoc(Join({{200}, Bytes(9, 128)})));
  EXPECT_EQ(folder.Read("in.voc"), PlainVoc(Bytes(10, 200)));
}

// OUT never names IN, whatever the spelling: the same name, another case of it, a link to
// it, or a path through a linked folder. --force does not change that.
TEST(ToolEditOutput, TheInputIsNeverTheOutputByAnyName) {
  // The spellings: the same name; a name differing only in letter case; a symbolic link; a hard
  // link sharing the same inode; and a path through "same", a link to the folder itself, in upper
  // case. The last case does the same for export.
  EditFolder folder;
  const Bytes wave = import_fixture::Wave(1, 8000, 8, Bytes(40, 90));
  folder.Write("song.wav", wave);
  folder.Write("Take1.WAV", wave);
  folder.Write("in.voc", PlainVoc(Bytes(20, 200)));
  fs::create_symlink("song.wav", folder.At("alias.wav"));
  fs::create_hard_link(folder.At("song.wav"), folder.At("hard.wav"));
  fs::create_directory_symlink(".", folder.At("same"));
  const std::vector<std::string> before = folder.Names();

  const std::vector<std::string> cases[] = {
      {"import", "song.wav", "song.wav"},
      {"import", "Take1.WAV", "take1.wav"},
      {"import", "song.wav", "alias.wav"},
      {"import", "song.wav", "hard.wav"},
      {"import", "song.wav", "same/SONG.WAV"},
      {"export", "in.voc", "IN.VOC", "--format", "snd"},
  };
  // args is taken by value, so appending --force leaves the case table as it is.
  for (std::vector<std::string> args : cases) {
    args.push_back("--force");
    ProcessResult r = folder.Tool(args);
    std::string shown = args[0] + " " + args[1] + " " + args[2];
    EXPECT_EQ(r.status, 1) << shown;
    // The message repeats OUT as given on the command line, not a resolved path.
    EXPECT_EQ(r.err, "tonmeld-tool " + args[0] + ": " + args[2] + ": is the input file; the input is never written\n")
        << shown;
    EXPECT_EQ(folder.Names(), before) << shown;
    EXPECT_FALSE(folder.ScratchLeft()) << shown;
  }
  EXPECT_EQ(folder.Read("song.wav"), wave);
  EXPECT_EQ(folder.Read("Take1.WAV"), wave);
  EXPECT_EQ(folder.Read("in.voc"), PlainVoc(Bytes(20, 200)));
}

// --force replaces a regular file only: a FIFO or a link (to a device or to a file) stays
// what it was.
TEST(ToolEditOutput, ForceReplacesOnlyARegularFile) {
  // mkfifo makes a named pipe with mode 0600. null.voc links to /dev/null and link.voc to
  // other.voc. Each must be refused with --force given, with a message saying why and that only a
  // regular file is replaced.
  EditFolder folder;
  folder.Write("in.voc", PlainVoc(Bytes(20, 200)));
  folder.Write("song.wav", import_fixture::Wave(1, 8000, 8, Bytes(40, 90)));
  folder.Write("other.voc", {1, 2, 3});
  ASSERT_EQ(mkfifo(folder.At("pipe.voc").c_str(), 0600), 0);
  fs::create_symlink("/dev/null", folder.At("null.voc"));
  fs::create_symlink("other.voc", folder.At("link.voc"));
  const std::vector<std::string> before = folder.Names();

  struct Case {
    std::vector<std::string> args;
    const char* says;
  } cases[] = {
      {{"volume", "in.voc", "pipe.voc", "--direction", "I", "--volume", "5"}, "pipe.voc: is not a regular file"},
      {{"import", "song.wav", "pipe.voc"}, "pipe.voc: is not a regular file"},
      {{"export", "in.voc", "null.voc", "--format", "wav"}, "null.voc: is a link, not a regular file"},
      {{"flatten", "in.voc", "link.voc"}, "link.voc: is a link, not a regular file"},
  };
  // Case is taken by non-const reference, so --force is appended to the case itself; each case
  // runs once.
  for (Case& c : cases) {
    c.args.push_back("--force");
    ProcessResult r = folder.Tool(c.args);
    std::string shown = c.args[0] + " " + c.args[2];
    EXPECT_EQ(r.status, 1) << shown;
    EXPECT_EQ(r.err, "tonmeld-tool " + c.args[0] + ": " + c.says + "; only a regular file is replaced\n") << shown;
    EXPECT_EQ(folder.Names(), before) << shown;
    EXPECT_FALSE(folder.ScratchLeft()) << shown;
  }
  // Afterwards each special file is still what it was, and other.voc is untouched.
  EXPECT_TRUE(fs::is_fifo(folder.At("pipe.voc")));
  EXPECT_TRUE(fs::is_symlink(folder.At("null.voc")));
  EXPECT_TRUE(fs::is_symlink(folder.At("link.voc")));
  EXPECT_EQ(folder.Read("other.voc"), (Bytes{1, 2, 3}));
}

// An import writes its work file in the scratch folder: OUT appears whole, and an existing
// one is replaced only with --force.
TEST(ToolEditImport, WritesOutWholeAndReplacesItOnlyWithForce) {
  EditFolder folder;
  const Bytes samples = voc_fixture::Ramp(300);
  folder.Write("song.wav", import_fixture::Wave(1, 8000, 8, samples));
  folder.Write("out.voc", {1, 2, 3});
  // Without --force, the existing out.voc keeps its three bytes and nothing goes to stdout.
  ProcessResult r = folder.Tool({"import", "song.wav", "out.voc"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "tonmeld-tool import: out.voc: exists; add --force to replace it\n");
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(folder.Read("out.voc"), (Bytes{1, 2, 3}));

  r = folder.Tool({"import", "song.wav", "out.voc", "--force"});
  EXPECT_EQ(r.status, 0) << r.err;
  // On success, import reports the channels, rate and sample count of OUT on stdout.
  EXPECT_EQ(r.out, "out.voc: mono, 8000 Hz, 300 sample bytes\n");
  EXPECT_EQ(folder.Read("out.voc"), import_fixture::ExpectedVoc(8000, 1, samples));
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{"out.voc", "song.wav"}));
  EXPECT_FALSE(folder.ScratchLeft());
}

// A name DOS cannot carry and a scratch folder on another file system take the roads
// around the direct ones: a copy of the input, a copy beside OUT renamed into place.
TEST(ToolEditOutput, WorksWhenTheInputNeedsACopyAndTheScratchIsElsewhere) {
  EditFolder folder;
  folder.Write("what?.voc", PlainVoc({1, 2, 3, 4, 5, 6}));
  // "what?.voc" is a name DOS cannot carry. Cut 34..36 removes the samples 3 and 4.
  ProcessResult r = folder.Tool({"cut", "what?.voc", "out.voc", "--mark-a", "34", "--mark-b", "36"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(folder.Read("out.voc"), PlainVoc({1, 2, 5, 6}));

  struct stat shm, tmp;
  // The second half needs /dev/shm on another device than /tmp; when both report the same st_dev,
  // it is skipped.
  if (stat("/dev/shm", &shm) != 0 || stat("/tmp", &tmp) != 0 || shm.st_dev == tmp.st_dev)
    GTEST_SKIP() << "no second file system at /dev/shm";
  char name[] = "/dev/shm/tonmeld-scratch-XXXXXX";
  std::string elsewhere = mkdtemp(name);
  // TMPDIR puts the scratch folder on the other file system. Afterwards the folder must hold only
  // the three names, and the scratch parent must be empty.
  r = RunProcess(TONMELD_TOOL, {"export", "what?.voc", "out.snd"}, folder.path, {"TMPDIR=" + elsewhere});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(folder.Read("out.snd"), (Bytes{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{"out.snd", "out.voc", "what?.voc"}));
  EXPECT_TRUE(fs::is_empty(elsewhere));
  fs::remove_all(elsewhere);
}

// A write limit on the child stands in for a full disk: the work file cannot be written,
// whether by the command or by flattening its input first.
TEST(ToolEditOutput, AFullDiskIsReportedAndLeavesNothingBehind) {
  EditFolder folder;
  folder.Write("in.voc", PlainVoc(Bytes(300000, 200)));
  // Two 150000-sample files are joined. Erasing 1 + kVocHeaderSize bytes from the first file's
  // terminator at 32 + 150000 removes it and the second file's header, so the second sound block
  // follows the first directly.
  Bytes multi = Join({PlainVoc(Bytes(150000, 200)), PlainVoc(Bytes(150000, 100))});
  // The first file's terminator and the second's file header go: two sound-data blocks.
  multi.erase(multi.begin() + 32 + 150000, multi.begin() + 32 + 150000 + 1 + kVocHeaderSize);
  folder.Write("multi.voc", multi);
  struct rlimit old;
  getrlimit(RLIMIT_FSIZE, &old);
  struct rlimit small = old;
  // Only the soft limit is lowered, so setrlimit at 744 can raise it back. 100000 bytes is below
  // both 300000-byte work files.
  small.rlim_cur = 100000;
  const std::vector<std::string> commands[] = {
      {"volume", "in.voc", "out.voc", "--direction", "I", "--volume", "10"},
      {"flatten", "multi.voc", "out.voc"},
  };
  for (const std::vector<std::string>& command : commands) {
    // With SIGXFSZ ignored, writes past the limit fail with EFBIG instead of ending the process.
    // Ignored signals and resource limits both carry over fork and exec into the tool. Both are
    // put back right after the run, so the test process is not left limited.
    sighandler_t oldHandler = signal(SIGXFSZ, SIG_IGN);  // inherited: writes fail instead
    setrlimit(RLIMIT_FSIZE, &small);
    ProcessResult r = folder.Tool(command);
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(r.status, 1) << command[0];
    // Both the command's work file and the flattening step must report the same reason, leave no
    // OUT and leave no scratch folder.
    EXPECT_NE(r.err.find("the disk is full or not writable"), std::string::npos) << r.err;
    EXPECT_FALSE(folder.Exists("out.voc")) << command[0];
    EXPECT_FALSE(folder.ScratchLeft()) << command[0];
  }
}

// Starts the tool in the folder with its stderr thrown away, as a user in a shell would.
pid_t SpawnTool(const EditFolder& folder, std::vector<std::string> args) {
  // args is taken by value, so inserting the tool path and taking data() pointers into its strings
  // cannot touch the caller's vector, and argv stays valid for the spawn. The environment holds
  // only TMPDIR. The child changes into the folder (a glibc extension) and gets /dev/null as
  // descriptor 2. The result is -1 if spawning fails.
  args.insert(args.begin(), TONMELD_TOOL);
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::string tmpdir = "TMPDIR=" + folder.scratchParent;
  std::vector<char*> envp = {tmpdir.data(), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, folder.path.c_str());
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// Ctrl-C or SIGTERM while the work file is being written: the command stops, leaving no
// OUT and no scratch folder.
TEST(ToolEditOutput, ASignalStopsTheWorkAndLeavesNothingBehind) {
  struct Case {
    std::vector<std::string> args;
    int signal;
  } cases[] = {
      {{"volume", "in.voc", "out.voc", "--direction", "I", "--volume", "10"}, SIGINT},
      {{"import", "in.wav", "out.voc"}, SIGTERM},
  };
  for (const Case& c : cases) {
    EditFolder folder;
    // 32 << 20 bytes (32 MiB) keeps the work running long enough to be caught while the output is
    // being written.
    if (c.args[0] == "import") {
      folder.Write("in.wav", import_fixture::Wave(1, 8000, 8, Bytes(32 << 20, 90)));
    } else {
      folder.Write("in.voc", PlainVoc(Bytes(32 << 20, 200)));
    }
    pid_t pid = SpawnTool(folder, c.args);
    ASSERT_GT(pid, 0);

    // The work has begun once its output is there, in the scratch folder or as OUT.
    auto started = [&] {
      if (folder.Exists("out.voc")) return true;
      for (const auto& scratch : fs::directory_iterator(folder.scratchParent))
        if (fs::exists(scratch.path() / "$$EDIT.VOC")) return true;
      return false;
    };
    // After 30 seconds the loop stops waiting and signals anyway, so the child is still stopped
    // and reaped.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!started() && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    kill(pid, c.signal);
    int status = 0;
    waitpid(pid, &status, 0);
    // WIFEXITED shows the tool caught the signal and exited on its own. Exit code 130 is expected
    // for SIGTERM as well as SIGINT.
    ASSERT_TRUE(WIFEXITED(status)) << c.args[0];
    EXPECT_EQ(WEXITSTATUS(status), 130) << c.args[0];
    EXPECT_FALSE(folder.Exists("out.voc")) << c.args[0];
    EXPECT_FALSE(folder.ScratchLeft()) << c.args[0];
  }
}

// A signal at the moment the scratch folder has been made still finds the command ready to
// clear it away.
TEST(ToolEditOutput, ASignalDuringStartUpLeavesNoScratchFolder) {
  EditFolder folder;
  // Long enough that the work cannot end before the signal, however busy the machine.
  folder.Write("in.voc", PlainVoc(Bytes(8 << 20, 200)));
  // The watch is set before spawning, so the creation of the scratch folder cannot be missed.
  int watch = inotify_init1(IN_CLOEXEC);
  ASSERT_GE(watch, 0);
  ASSERT_GE(inotify_add_watch(watch, folder.scratchParent.c_str(), IN_CREATE), 0);
  pid_t pid = SpawnTool(folder, {"volume", "in.voc", "out.voc", "--direction", "I", "--volume", "10"});
  ASSERT_GT(pid, 0);
  struct pollfd made = {watch, POLLIN, 0};
  // poll returns 1 on the first IN_CREATE under scratchParent, and the signal follows at once.
  // kill and waitpid run before the ASSERTs, so the child is reaped even when no event came.
  bool seen = poll(&made, 1, 30000) == 1;
  kill(pid, SIGINT);
  close(watch);
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(seen);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by the signal itself";
  EXPECT_EQ(WEXITSTATUS(status), 130);
  EXPECT_FALSE(folder.Exists("out.voc"));
  EXPECT_FALSE(folder.ScratchLeft());
}

// A one-lead file past 16 MB carries its length cut to 24 bits; it is still one block.
TEST(ToolEditLarge, AFileBeyondTheLengthFieldIsStillOneBlock) {
  EditFolder folder;
  // count = 16777216 + 1000 = 16778216. count + 2 = 16778218, whose low 24 bits are 1002, the
  // value the header carries.
  const int32_t count = (1 << 24) + 1000;
  // header writes the lead bytes for the given rate and sample count to stdout.
  ProcessResult header = folder.Tool({"header", "--rate", "8000", "--samples", std::to_string(count)});
  ASSERT_EQ(header.status, 0) << header.err;
  Bytes expectedHeader = VocHeaderBytes(8000, 1);
  SetLength24(expectedHeader, kPlainLengthOffset, uint32_t(count + 2) & 0xFFFFFF);
  EXPECT_EQ(voc_fixture::AsBytes(header.out), expectedHeader);
  {
    // The scope closes the ofstream, so the file is complete before the tool reads it: header,
    // samples all 200 but a last 100, then a terminator.
    std::ofstream out(folder.At("big.voc"), std::ios::binary);
    out << header.out;
    Bytes samples(size_t(count), 200);
    samples.back() = 100;
    out.write(reinterpret_cast<const char*>(samples.data()), std::streamsize(samples.size()));
    out.put(0);
  }
  // Halving about 128: the first sample past the carried header, 200, becomes 164 at offset 40.
  // The last sample, 100, becomes 128 - 14 = 114, so the whole file was processed, not just the
  // 1002 bytes the field names.
  ProcessResult r = folder.Tool({"volume", "big.voc", "out.voc", "--direction", "D", "--volume", "50"});
  EXPECT_EQ(r.status, 0) << r.err;
  Bytes out = folder.Read("out.voc");
  ASSERT_EQ(out.size(), size_t(32 + count + 1));
  EXPECT_EQ(out[40], 164);
  EXPECT_EQ(out[out.size() - 2], 114);
  EXPECT_EQ(out.back(), 0);
  EXPECT_EQ(folder.Tool({"flatten", "big.voc", "flat.voc"}).err,
            "tonmeld-tool flatten: big.voc: already one block; copied unchanged\n");
}

TEST(ToolEditHeader, RefusesRatesWithoutAHeaderAndATerminal) {
  EditFolder folder;
  // For 11025 Hz stereo with 4 samples, the output must equal the first 40 bytes of StereoVoc: the
  // lead alone, with its length field.
  ProcessResult stereo = folder.Tool({"header", "--rate", "11025", "--channels", "2", "--samples", "4"});
  EXPECT_EQ(stereo.status, 0) << stereo.err;
  Bytes expected = StereoVoc({1, 2, 3, 4});
  expected.resize(40);
  EXPECT_EQ(voc_fixture::AsBytes(stereo.out), expected);
  // Refused: a 100 Hz rate, 3 channels, no --samples, and a file name argument. Each gives status
  // 1, nothing on stdout and a prefixed message.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"header", "--rate", "100", "--samples", "4"},
        {"header", "--rate", "8000", "--channels", "3", "--samples", "4"},
        {"header", "--rate", "8000"},
        {"header", "out.voc", "--rate", "8000", "--samples", "4"}}) {
    ProcessResult r = folder.Tool(args);
    EXPECT_EQ(r.status, 1) << args[2];
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err.rfind("tonmeld-tool header: ", 0), 0u) << r.err;
  }
}

TEST(ToolEditHelp, EachCommandDescribesItself) {
  EditFolder folder;
  for (const char* command : {"flatten", "volume", "fade", "mute", "cut", "export", "header", "fast", "slow", "echo"}) {
    // Three spellings per command: help CMD, CMD --help, and -h after a file name. Each prints on
    // stdout, with status 0, a usage line beginning with the command and a space.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"help", command}, {command, "--help"}, {command, "in.voc", "-h"}}) {
      ProcessResult r = folder.Tool(args);
      EXPECT_EQ(r.status, 0) << command;
      EXPECT_EQ(r.out.rfind(std::string("Usage: tonmeld-tool ") + command + " ", 0), 0u) << r.out;
    }
  }
  ProcessResult r = folder.Tool({"help", "echo"});
  // echo's usage is checked in full up to the start of its --mark-a option.
  const std::string usage = "Usage: tonmeld-tool echo IN OUT --delay MS --volume PERCENT [--finite] [--mark-a N";
  EXPECT_EQ(r.out.rfind(usage, 0), 0u) << r.out;
}

TEST(ToolEditRate, ResamplesToTheNewRateAndWritesItsTimeConstant) {
  EditFolder folder;
  // 8000 Hz to 4000: K = 256 - 250, the step 2 keeps every other sample.
  folder.Write("in.voc", PlainVoc(Join({kCarried, Range(1, 10)})));
  ProcessResult r = folder.Tool({"rate", "in.voc", "out.voc", "--new-rate", "4000"});
  ASSERT_EQ(r.status, 0) << r.err;
  Bytes expected = PlainVoc(Join({kCarried, {1, 3, 5, 7, 9}}));
  expected[kPlainTimeConstantOffset] = 6;
  EXPECT_EQ(folder.Read("out.voc"), expected);

  // Stereo to 22050: K 234 for twice the rate, and every pair read back as it was written.
  folder.Write("stereo.voc", StereoVoc(StereoPairs()));
  r = folder.Tool({"rate", "stereo.voc", "stereo-out.voc", "--new-rate", "22050"});
  ASSERT_EQ(r.status, 0) << r.err;
  Bytes out = folder.Read("stereo-out.voc");
  ASSERT_GT(out.size(), 41u);
  // Both the byte at 31 and the extended lead's time-constant byte must carry 234.
  EXPECT_EQ(out[31], 234);
  EXPECT_EQ(out[kExtendedTimeConstantOffset], 234);
  ProcessResult sox = SoxSamples(folder.At("stereo-out.voc"));
  ASSERT_EQ(sox.status, 0) << sox.err;
  Bytes samples = voc_fixture::AsBytes(sox.out);
  EXPECT_GT(samples.size(), StereoPairs().size());
  // Each pair read back has its left byte within 10..19 and its right byte exactly 190 more. So
  // resampling, which writes more pairs than came in, never mixed or swapped sides.
  for (size_t i = 0; i + 1 < samples.size(); i += 2) {
    EXPECT_GE(samples[i], 10);
    EXPECT_LT(samples[i], 20);
    EXPECT_EQ(samples[i + 1], samples[i] + 190) << i;
  }
}

TEST(ToolEditPitch, TheWholeSoundGetsTheNewRateWhetherCopiedOrChangedInPlace) {
  EditFolder folder;
  const Bytes samples = Range(1, 30);
  folder.Write("in.voc", PlainVoc(samples));
  // Two sound blocks are first made one work file, whose header is then changed in place.
  folder.Write("blocks.voc", Join({voc_fixture::FileHeader(), voc_fixture::Sound(131, Range(1, 10)),
                                   voc_fixture::Sound(131, Range(11, 20)), {0}}));
  ProcessResult flat = folder.Tool({"flatten", "blocks.voc", "flat.voc"});
  ASSERT_EQ(flat.status, 0) << flat.err;
  struct Case {
    const char* in;
    Bytes before;
  } cases[] = {{"in.voc", PlainVoc(samples)}, {"blocks.voc", folder.Read("flat.voc")}};
  for (const Case& c : cases) {
    // --force because both cases write the same out.voc.
    ProcessResult r = folder.Tool({"pitch", c.in, "out.voc", "--rate", "11000", "--force"});
    ASSERT_EQ(r.status, 0) << c.in << ": " << r.err;
    Bytes expected = c.before;
    expected[kPlainTimeConstantOffset] = 166;
    EXPECT_EQ(folder.Read("out.voc"), expected) << c.in;
    EXPECT_EQ(QueryHeader(folder.Read("out.voc"), kAskSampleRate), 11111) << c.in;
  }
  EXPECT_EQ(folder.Read("in.voc"), PlainVoc(samples));
  EXPECT_FALSE(folder.ScratchLeft());
}

TEST(ToolEditPitch, ABlockIsFasterOrSlowerByThePercentOfTheBlockTool) {
  struct Case {
    const char* percent;
    Bytes block;
  } cases[] = {{"+100", {1, 3, 5}}, {"-100", {1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6}}, {"50", {1, 2, 3, 4, 5}}};
  for (const Case& c : cases) {
    EditFolder folder;
    // Range(1, 6) fills offsets 40 to 45 and 99 sits before the terminator; the block is 40..46.
    // +100 keeps every other sample, -100 writes each sample twice, 50 writes five of the six, and
    // 99 after the block stays.
    folder.Write("in.voc", PlainVoc(Join({kCarried, Range(1, 6), {99}})));
    ProcessResult r = folder.Tool({"pitch", "in.voc", "out.voc", "--pitch", c.percent, "--mark-a", "40", "--mark-b", "46"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(folder.Read("out.voc"), PlainVoc(Join({kCarried, c.block, {99}}))) << c.percent;
  }
}

TEST(ToolEditAccelerate, TheBlockComesOutShorterOrLonger) {
  // 8192 samples: the first 4096 as they are, the next with the step 1.25 or 0.75.
  struct Case {
    const char* command;
    size_t written;
  } cases[] = {{"accelerate", 4096 + 3277}, {"decelerate", 4096 + 5461}};
  // Marks 37..8229 cover 8192 samples, with 5 before (32..36) and 5 after (8229..8233). The second
  // 4096 are stepped: 4096 / 1.25 = 3276.8, written as 3277, and 4096 / 0.75 = 5461.3, written as
  // 5461.
  const Bytes samples = voc_fixture::Ramp(8192 + 10);
  for (const Case& c : cases) {
    EditFolder folder;
    folder.Write("in.voc", PlainVoc(samples));
    ProcessResult r = folder.Tool({c.command, "in.voc", "out.voc", "--mark-a", "37", "--mark-b", "8229"});
    ASSERT_EQ(r.status, 0) << r.err;
    Bytes out = folder.Read("out.voc");
    // The size is the 32-byte lead, 5 samples before, the block as written, 5 after, and the
    // terminator.
    ASSERT_EQ(out.size(), 32 + 5 + c.written + 5 + 1) << c.command;
    // The 5 samples before the block and the block's first 4096 come through unchanged.
    EXPECT_EQ(Bytes(out.begin() + 32, out.begin() + 37 + 4096), Bytes(samples.begin(), samples.begin() + 4101));
    // The last five samples, just before the terminator, come through unchanged.
    EXPECT_EQ(Bytes(out.end() - 6, out.end() - 1), Bytes(samples.end() - 5, samples.end()));
  }
}

TEST(ToolEditRefusals, RatesPitchesAndBlocksThatDoNotFitAreRefused) {
  EditFolder folder;
  folder.Write("in.voc", PlainVoc(Bytes(20, 200)));
  const std::vector<std::string> before = folder.Names();
  struct Case {
    std::vector<std::string> args;
    const char* says;
  } cases[] = {
      {{"rate", "in.voc", "out.voc", "--new-rate", "3999"}, "give --new-rate HZ, from 4000 to 23000"},
      {{"rate", "in.voc", "out.voc", "--new-rate", "44101"}, "--new-rate is a whole number of Hz from 4000 to 44100"},
      {{"rate", "in.voc", "out.voc", "--new-rate", "23001"}, "--new-rate is above 23000 Hz"},
      {{"pitch", "in.voc", "out.voc", "--rate", "3000"}, "--rate is outside what this sound takes"},
      {{"pitch", "in.voc", "out.voc", "--rate", "23000"}, "--rate is outside what this sound takes"},
      {{"pitch", "in.voc", "out.voc", "--rate", "44001"}, "--rate is a whole number of Hz from 3000 to 44000"},
      {{"pitch", "in.voc", "out.voc"}, "give --rate HZ for the whole sound, or --pitch PERCENT"},
      {{"pitch", "in.voc", "out.voc", "--pitch", "+25"}, "--pitch is for a block; give --mark-a and --mark-b"},
      {{"pitch", "in.voc", "out.voc", "--rate", "8000", "--mark-a", "40", "--mark-b", "50"},
       "--rate is for the whole sound; leave out --mark-a and --mark-b"},
      {{"pitch", "in.voc", "out.voc", "--pitch", "30", "--mark-a", "40", "--mark-b", "50"}, "--pitch is one of -100"},
      {{"pitch", "in.voc", "out.voc", "--pitch", "0", "--mark-a", "40", "--mark-b", "50"}, "--pitch is one of -100"},
      {{"pitch", "in.voc", "out.voc", "--pitch", "+-25", "--mark-a", "40", "--mark-b", "50"}, "--pitch is one of -100"},
      {{"accelerate", "in.voc", "out.voc", "--mark-a", "40", "--mark-b", "41"}, "too short"},
      {{"decelerate", "in.voc", "out.voc", "--mark-a", "51", "--mark-b", "99"}, "too short"},
  };
  for (const Case& c : cases) {
    ProcessResult r = folder.Tool(c.args);
    std::string shown = c.args[0] + " " + c.args.back();
    EXPECT_EQ(r.status, 1) << shown;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << shown << ": " << r.err;
    EXPECT_EQ(folder.Names(), before) << shown;
    EXPECT_FALSE(folder.ScratchLeft()) << shown;
  }
}

TEST(ToolEditHelp, RatePitchAccelerateAndDecelerateDescribeThemselves) {
  EditFolder folder;
  // Each expected usage ends in a newline, so the usage line must end right there.
  const HelpCase cases[] = {
      {"rate", "IN OUT --new-rate HZ [--force]\n"},
      {"pitch", "IN OUT [--rate HZ] [--pitch PERCENT] [--mark-a N --mark-b N] [--force]\n"},
      {"accelerate", "IN OUT --mark-a N --mark-b N [--force]\n"},
      {"decelerate", "IN OUT --mark-a N --mark-b N [--force]\n"},
  };
  ExpectHelp(folder, cases);
  ProcessResult list = folder.Tool({"--help"});
  // The top-level --help must list each of these commands indented by two spaces.
  for (const HelpCase& c : cases) EXPECT_NE(list.out.find(std::string("  ") + c.command), std::string::npos) << list.out;
}

// What the bar prints, with the line held in memory.
struct Terminal {
  // open_memstream writes into a growing buffer. data and size are brought up to date on fflush or
  // fclose, which is why Text flushes first.
  Terminal() { stream = open_memstream(&data, &size); }
  // The buffer is freed here, after the test has closed the stream itself.
  ~Terminal() { free(data); }
  std::string Text() {
    fflush(stream);
    return std::string(data, size);
  }
  FILE* stream;
  char* data = nullptr;
  size_t size = 0;
};

// Worked: 84 of 200 is 42 %, and 30 x 42 / 100 = 12.6, drawn as 12 marks. Begin trims the title's
// spaces and draws 0%. Retitle("") falls back to the command name, export, padded with spaces to
// the length of the longer earlier line. End blanks the line and returns to its start; the second
// End adds nothing.
TEST(TerminalProgress, DrawsTitleBarAndPercentOnOneLine) {
  Terminal terminal;
  {
    TerminalProgress progress(terminal.stream, true, "export");
    progress.Begin("   Fading Sound File   ", 200);
    progress.Update(84);
    progress.Update(85);  // still 42 %: nothing drawn again
    progress.Retitle("");
    progress.Update(200);
    progress.End();
    progress.End();
  }
  std::string bar0 = "[" + std::string(30, '.') + "] 0%";
  std::string bar42 = "[" + std::string(12, '#') + std::string(18, '.') + "] 42%";
  std::string bar100 = "[" + std::string(30, '#') + "] 100%";
  std::string line42 = "Fading Sound File " + bar42;
  std::string export42 = "export " + bar42;
  // Each drawing starts with a carriage return, so it writes over the one before on the same line.
  EXPECT_EQ(terminal.Text(), "\rFading Sound File " + bar0 + "\r" + line42 + "\r" + export42 +
                                 std::string(line42.size() - export42.size(), ' ') + "\rexport " + bar100 + "\r" +
                                 std::string(("export " + bar100).size(), ' ') + "\r");
  // The stream is closed before the Terminal destructor frees the buffer it wrote into.
  fclose(terminal.stream);
}

TEST(TerminalProgress, DrawsNothingWhenNotOnATerminal) {
  Terminal terminal;
  // With false as the second argument, Begin, Update and End write nothing to the stream.
  TerminalProgress progress(terminal.stream, false, "volume");
  progress.Begin("title", 10);
  progress.Update(5);
  progress.End();
  EXPECT_EQ(terminal.Text(), "");
  fclose(terminal.stream);
}

}  // namespace
