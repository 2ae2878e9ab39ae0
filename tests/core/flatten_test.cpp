// Flattening multi-block VOC files and converting new-format ones, against hand-built files.
#include <gtest/gtest.h>

#include "dos_fixture.h"
#include "import_fixtures.h"
#include "soundfile/flatten.h"
#include "soundfile/voc.h"
#include "sound_fixtures.h"
#include "util/handle_library.h"

namespace {

using Bytes = std::vector<uint8_t>;
using namespace voc_fixture;

// Each helper writes the bytes as IN.VOC on the host and opens it through the handle library. It
// reads up to 2040 bytes into a zeroed header buffer and passes the handle, the whole length and
// that buffer to the call under test. The written OUT.VOC is then read back whole.
class FlattenTest : public DosTest {
 protected:
  // What one helper call leaves behind: the result, the whole output file, the header buffer as
  // the call left it, and the type code the call reported. The walk tests show the header buffer
  // cut down to the file header and the lead.
  struct Run {
    FlattenResult result;
    Bytes output;
    Bytes header;
    int32_t fileTypeCode = -5;
  };

  // Flattens `input` as IN.VOC into OUT.VOC; `stopAfter` blocks of the walk may be read
  // before Esc is pressed (-1: never).
  Run Flatten(const Bytes& input, int stopAfter = -1) {
    WriteHostFile(C("IN.VOC"), AsText(input));
    int16_t handle = OpenFile("IN.VOC");
    EXPECT_GT(handle, 0);
    Run run;
    // The buffer is zeroed first because a read past the end fills only its front, so a file
    // shorter than 2040 bytes is followed by zeros.
    run.header = Bytes(2040, 0);
    ReadBytes(handle, run.header);
    int asked = 0;
    // Counts the asks. With stopAfter 1, the first ask sees 0 and goes on, and the second sees 1
    // and stops. With -1 the first test fails, so it never stops.
    StopRequest stop = [&] { return stopAfter >= 0 && asked++ >= stopAfter; };
    // The input's full size is passed, so the walk's end of file is the end of the input.
    run.result = FlattenVoc(handle, int32_t(input.size()), "OUT.VOC", run.header, run.fileTypeCode,
                            progress, stop);
    CloseFile(handle);
    run.output = AsBytes(ReadHostFile(C("OUT.VOC")));
    return run;
  }

  Run Convert(const Bytes& input) {
    WriteHostFile(C("IN.VOC"), AsText(input));
    int16_t handle = OpenFile("IN.VOC");
    EXPECT_GT(handle, 0);
    Run run;
    run.header = Bytes(2040, 0);
    ReadBytes(handle, run.header);
    // Same steps as Flatten but with no stop request; here the header comes before the output
    // name, the other way round from FlattenVoc.
    run.result = ConvertNewFormat(handle, int32_t(input.size()), run.header, "OUT.VOC", progress);
    CloseFile(handle);
    run.output = AsBytes(ReadHostFile(C("OUT.VOC")));
    return run;
  }

  // Shared by both helpers; tests read its title, total, updates and count of end calls after a
  // run.
  ProgressRecorder progress;
};

// CheckVocLayout looks only at the header bytes and the stated length. A single sound block whose
// length field matches the file is Unchanged, a mismatch or a second block means Converted, and a
// file it cannot take is Refused with a notice.
TEST(FlattenCheck, SortsFilesIntoRefusedSingleBlockAndMultiBlock) {
  Bytes plainSingle = Join({FileHeader(), Sound(131, Ramp(10)), {0}});
  Bytes plainMulti = Join({FileHeader(), Sound(131, Ramp(10)), Sound(131, Ramp(3)), {0}});
  // An extended block ahead of one sound block still counts as a single-block file.
  Bytes extendedSingle = Join({FileHeader(), Extended(0xB0, 1), Sound(234, Ramp(8)), {0}});
  Bytes compressed = Join({FileHeader(), NewFormat(8000, 8, 1, 6, Ramp(4))});
  // Only the RIFF and WAVE marks are present; the rest is zeros up to 60 bytes.
  Bytes wave = AsBytes("RIFF\x24\x00\x00\x00WAVEfmt ");
  wave.resize(60, 0);
  Bytes notVoc = AsBytes("Just some text that is long enough to be a header of forty bytes");
  struct Case {
    const char* what;
    Bytes file;
    FlattenResult result;
    std::string refusal;
  } cases[] = {
      {"plain single block", plainSingle, FlattenResult::Unchanged, ""},
      {"plain, one byte short", Bytes(plainSingle.begin(), plainSingle.end() - 1), FlattenResult::Converted, ""},
      {"plain multi-block", plainMulti, FlattenResult::Converted, ""},
      {"extended single block", extendedSingle, FlattenResult::Unchanged, ""},
      {"compressed new format", compressed, FlattenResult::Refused,
       "  u-Law/a-Law Compressed Files are Not Supported!  "},
      {"WAVE named .VOC", wave, FlattenResult::Refused, "  File is a WAVE file. Please RENAME as a .WAV file!  "},
      {"not a VOC file", notVoc, FlattenResult::Refused, "  NOTES.VOC is NOT a valid VOC file!!!  "},
  };
  for (const Case& c : cases) {
    // Seeded with text, so the expected empty refusal shows the call clears it for files it
    // accepts.
    std::string refusal = "left over";
    // The name passed here is the one the not-a-VOC notice quotes.
    EXPECT_EQ(CheckVocLayout(c.file, int32_t(c.file.size()), "NOTES.VOC", refusal), c.result) << c.what;
    EXPECT_EQ(refusal, c.refusal) << c.what;
  }
}

// A one-block sound of 16 MB or more keeps only the low 24 bits of its length in the field.
TEST(FlattenCheck, ALongSingleBlockIsTakenByItsLengthModulo24Bits) {
  // The same 43-byte layout as the plain single-block case: a 26-byte file header, a 4-byte block
  // header, 12 bytes of rate, pack and samples, and the terminator.
  Bytes header = Join({FileHeader(), Sound(131, Ramp(10)), {0}});
  constexpr int32_t kLong = 0x1000000 + 12 + 31;  // the field says 12: the sound, less 2^24
  std::string refusal;
  EXPECT_EQ(CheckVocLayout(header, kLong, "LONG.VOC", refusal), FlattenResult::Unchanged);
  // One byte more gives a field value of 13 after the wrap, which no longer matches the 12 stored.
  EXPECT_EQ(CheckVocLayout(header, kLong + 1, "LONG.VOC", refusal), FlattenResult::Converted);
  // Two wraps of 2^24 leave the low 24 bits at 12 again, so the field matches once more.
  EXPECT_EQ(CheckVocLayout(header, 0x2000000 + 12 + 31, "LONG.VOC", refusal), FlattenResult::Unchanged);
}

// The walk over well-formed files: what each kind of block gives in the output.
TEST_F(FlattenTest, WalkKeepsSamplesExpandsSilenceAndDropsTheRest) {
  // Ramps of 5, 4 and 3 bytes. Only the samples of sound blocks reach the output, in order, behind
  // the lead of the first sound block.
  Bytes a = Ramp(5, 10), b = Ramp(4, 100), c = Ramp(3, 200);
  Bytes lead = {1, 7, 0, 0, 131, 0};  // the first block's lead, its length field as found
  struct Case {
    const char* what;
    Bytes input;
    Bytes expected;
  } cases[] = {
      {"text before the first sound block is dropped",
       Join({FileHeader(), Text("made by hand"), Text(""), Sound(131, a), Sound(131, b), {0}}),
       Join({FileHeader(), lead, a, b, {0}})},
      {"silence of count 999 gives 1000 bytes of 128",
       Join({FileHeader(), Sound(131, a), Silence(999, 131), Sound(131, b), {0}}),
       Join({FileHeader(), lead, a, Bytes(1000, 128), b, {0}})},
      {"repeats are passed over, not expanded",
       Join({FileHeader(), RepeatStart(2), Sound(131, a), RepeatStart(3), Sound(131, b), RepeatEnd(), {0}}),
       Join({FileHeader(), lead, a, b, {0}})},
      {"a second rate plays at the first block's rate",
       Join({FileHeader(), Sound(131, a), Sound(200, b), Text("x"), Sound(166, c), {0}}),
       Join({FileHeader(), lead, a, b, c, {0}})},
      {"an extended block inside the walk is passed over",
       Join({FileHeader(), Sound(131, a), Extended(0xB0, 0), Sound(131, b), {0}}),
       Join({FileHeader(), lead, a, b, {0}})},
      {"a continuation block ends the walk",
       Join({FileHeader(), Sound(131, a), Block(2, b), Sound(131, c), {0}}),
       Join({FileHeader(), lead, a, {0}})},
      {"a marker ends the walk",
       Join({FileHeader(), Sound(131, a), Block(4, {1, 0}), Sound(131, c), {0}}),
       Join({FileHeader(), lead, a, {0}})},
      {"a new-format block ends the walk",
       Join({FileHeader(), Sound(131, a), NewFormat(8000, 8, 1, 0, b), Sound(131, c), {0}}),
       Join({FileHeader(), lead, a, {0}})},
      {"an unknown block type ends the walk",
       Join({FileHeader(), Sound(131, a), Block(12, b), Sound(131, c), {0}}),
       Join({FileHeader(), lead, a, {0}})},
      {"no terminator: the walk stops at the end of the file",
       Join({FileHeader(), Sound(131, a), Sound(131, b)}),
       Join({FileHeader(), lead, a, b, {0}})},
  };
  for (const Case& c : cases) {
    Run run = Flatten(c.input);
    EXPECT_EQ(run.result, FlattenResult::Converted) << c.what;
    EXPECT_EQ(run.output, c.expected) << c.what;
    EXPECT_EQ(run.fileTypeCode, kTypeVocPlain) << c.what;
    // The header buffer comes back holding just what was written ahead of the samples: the 26-byte
    // file header and the 6-byte lead.
    EXPECT_EQ(run.header, Join({FileHeader(), lead})) << c.what;
  }
}

// An extended block ahead of the first sound block becomes part of the lead with that block, while
// the repeat and text blocks before it are dropped, and the type code reports extended stereo.
// Silence(1, 234) expands to 2 bytes of 128, the count plus one as in the mono case.
TEST_F(FlattenTest, ExtendedStereoLeadIsKeptWholeAfterPassedOverBlocks) {
  Bytes a = Ramp(6, 1), b = Ramp(4, 50);
  // The sound block's length field of 8 is its 6 samples plus the rate and pack bytes.
  Bytes lead = Join({Extended(0xB0, 1), {1, 8, 0, 0, 234, 0}});
  Run run = Flatten(Join({FileHeader(), RepeatStart(1), Text("stereo"), Extended(0xB0, 1), Sound(234, a),
                          Silence(1, 234), Sound(234, b), {0}}));
  EXPECT_EQ(run.result, FlattenResult::Converted);
  EXPECT_EQ(run.fileTypeCode, kTypeVocExtendedStereo);
  EXPECT_EQ(run.output, Join({FileHeader(), lead, a, {128, 128}, b, {0}}));
  EXPECT_EQ(run.header, Join({FileHeader(), lead}));
}

// Blocks of 20000 bytes, and a silence that expands to 20000 bytes, must arrive whole however the
// copy divides them.
TEST_F(FlattenTest, BlocksAndSilenceLongerThanAChunkArriveWhole) {
  Bytes big = Ramp(20000, 3);
  Run run = Flatten(Join({FileHeader(), Sound(131, big), Silence(19999, 131), Sound(131, big), {0}}));
  ASSERT_EQ(run.result, FlattenResult::Converted);
  // The lead's length bytes 0x22, 0x4E, 0 make 0x4E22 = 20002: the samples plus the rate and pack
  // bytes.
  EXPECT_EQ(run.output, Join({FileHeader(), {1, 0x22, 0x4E, 0, 131, 0}, big, Bytes(20000, 128), big, {0}}));
  // The progress follows the position in the source up to its end.
  EXPECT_EQ(progress.title, kFlattenTitle);
  // The source length: the 26-byte header and 6-byte lead (32), 20000 samples, a 7-byte silence
  // block, a 4-byte block header with 20002 bytes behind it, and the terminator, 40046 in all.
  EXPECT_EQ(progress.total, int32_t(32 + 20000 + 7 + 4 + 20002 + 1));
  ASSERT_FALSE(progress.updates.empty());
  // Updates never go backwards, the last one reaches the total, and end is called exactly once.
  EXPECT_TRUE(std::is_sorted(progress.updates.begin(), progress.updates.end()));
  EXPECT_EQ(progress.updates.back(), progress.total);
  EXPECT_EQ(progress.ends, 1);
}

// The lead block's samples are written before the stop is first asked. stopAfter 0 keeps only a,
// and 1 keeps a and b; either way the output ends with a terminator.
TEST_F(FlattenTest, EscKeepsWhatWasWrittenWithATerminator) {
  Bytes a = Ramp(5, 10), b = Ramp(4, 100), c = Ramp(3, 200);
  Bytes input = Join({FileHeader(), Sound(131, a), Sound(131, b), Sound(131, c), {0}});
  EXPECT_EQ(Flatten(input, 0).output, Join({FileHeader(), {1, 7, 0, 0, 131, 0}, a, {0}}));
  EXPECT_EQ(Flatten(input, 1).output, Join({FileHeader(), {1, 7, 0, 0, 131, 0}, a, b, {0}}));
}

// Damaged files end in a file that holds what was there, or a refusal; never more bytes
// than the source could give and never an endless walk.
TEST_F(FlattenTest, DamagedFilesGiveWhatIsThere) {
  // lead is the 5-sample block, as in the walk test. tail is 10 bytes that sit behind a block
  // header claiming 0x1388 = 5000.
  Bytes a = Ramp(5, 10), tail = Ramp(10, 70);
  Bytes lead = {1, 7, 0, 0, 131, 0};
  struct Case {
    const char* what;
    Bytes input;
    Bytes expected;
  } cases[] = {
      {"a block longer than the file", Join({FileHeader(), Sound(131, a), {1, 0x88, 0x13, 0, 131, 0}, tail}),
       Join({FileHeader(), lead, a, tail, {0}})},
      {"the first block longer than the file", Join({FileHeader(), {1, 0x88, 0x13, 0, 131, 0}, tail}),
       Join({FileHeader(), {1, 0x88, 0x13, 0, 131, 0}, tail, {0}})},
      {"zero-length text and sound blocks",
       Join({FileHeader(), Sound(131, a), Block(5, {}), Block(1, {}), Block(1, {131}), Sound(131, tail), {0}}),
       Join({FileHeader(), lead, a, tail, {0}})},
      {"a block header cut off", Join({FileHeader(), Sound(131, a), {1, 9}}),
       Join({FileHeader(), lead, a, {0}})},
      {"a silence block cut off", Join({FileHeader(), Sound(131, a), {3, 3, 0, 0, 0xFF}}),
       Join({FileHeader(), lead, a, {0}})},
  };
  // Every damaged case still converts. A block running past the end gives the bytes that exist,
  // and a first block that does so keeps its 5000 length field as found. Zero-length blocks are
  // passed over, and a cut-off header ends the walk before the terminator is added.
  for (const Case& c : cases) {
    Run run = Flatten(c.input);
    EXPECT_EQ(run.result, FlattenResult::Converted) << c.what;
    EXPECT_EQ(run.output, c.expected) << c.what;
  }
}

// Without a sound block that can serve as the lead, the call refuses and OUT.VOC does not exist
// afterwards. That covers no sound block at all, one hidden behind a text block claiming 0x7FFFFF
// bytes, and a silence block ahead of it.
TEST_F(FlattenTest, FilesWithoutASoundBlockToLeadAreRefusedAndNothingIsWritten) {
  struct Case {
    const char* what;
    Bytes input;
  } cases[] = {
      {"only the signature", AsBytes("Creative Voice File")},
      {"header and terminator", Join({FileHeader(), {0}})},
      {"only text", Join({FileHeader(), Text("a"), Text("b")})},
      {"a text block claiming more than the file", Join({FileHeader(), {5, 0xFF, 0xFF, 0x7F}, Sound(131, Ramp(9))})},
      {"silence first", Join({FileHeader(), Silence(10, 131), Sound(131, Ramp(9)), {0}})},
      {"extended block without a sound block", Join({FileHeader(), Extended(0xB0, 1), Silence(3, 1), {0}})},
  };
  for (const Case& c : cases) {
    Run run = Flatten(c.input);
    EXPECT_EQ(run.result, FlattenResult::Refused) << c.what;
    EXPECT_FALSE(fs::exists(C("OUT.VOC"))) << c.what;
  }
}

// ConvertNewFormat turns a new-format block into a file laid out as import_fixture's ExpectedVoc
// builds it, for 8- and 16-bit data, mono and stereo.
TEST_F(FlattenTest, NewFormatFilesBecomeOrdinaryLeads) {
  // 16-bit pairs and the bytes they reduce to: v div 128 + 128, limited.
  Bytes pairs16 = {0x00, 0x80, 0xFF, 0x7F, 0x80, 0xFF, 0x00, 0x01, 0x00, 0x00};
  // The little-endian pairs reduce as follows: 0x8000 = -32768 gives -256 + 128, limited to 0;
  // 0x7FFF = 32767 gives 255 + 128, limited to 255; 0xFF80 = -128 gives 127; 0x0100 = 256 gives
  // 130; and 0 gives 128.
  Bytes reduced = {0, 255, 127, 130, 128};
  Bytes mono8 = Ramp(9, 40);
  // Each output ends with a terminator of its own and counts its samples in the length
  // field, so the last sample survives finishing whatever its value.
  using import_fixture::ExpectedVoc;
  struct Case {
    const char* what;
    Bytes input;
    Bytes expected;
  } cases[] = {
      {"mono 8-bit", Join({FileHeader(), NewFormat(8000, 8, 1, 0, mono8)}), ExpectedVoc(8000, 1, mono8)},
      {"stereo 8-bit", Join({FileHeader(), NewFormat(22050, 8, 2, 0, mono8)}), ExpectedVoc(22050, 2, mono8)},
      {"mono 16-bit", Join({FileHeader(), NewFormat(11025, 16, 1, 4, pairs16)}), ExpectedVoc(11025, 1, reduced)},
      {"stereo 16-bit", Join({FileHeader(), NewFormat(44100, 16, 2, 4, Join({pairs16, pairs16}))}),
       ExpectedVoc(44100, 2, Join({reduced, reduced}))},
      {"samples claimed beyond the end", Join({FileHeader(), {9, 0x10, 0x27, 0}, NewFormatBody(8000, 8, 1, 0), mono8}),
       ExpectedVoc(8000, 1, mono8)},
      {"a length field below the block's own fields", Join({FileHeader(), {9, 5, 0, 0}, NewFormatBody(8000, 8, 1, 0)}),
       ExpectedVoc(8000, 1, {})},
  };
  // In the last two cases, a length of 0x2710 (10000) claiming past the end yields the 9 samples
  // present. A length of 5, too short even for the block's own fields, yields a file with no
  // samples.
  for (const Case& c : cases) {
    Run run = Convert(c.input);
    EXPECT_EQ(run.result, FlattenResult::Converted) << c.what;
    EXPECT_EQ(run.output, c.expected) << c.what;
  }
}

// 20000 bytes of 16-bit mono reduce to 10000 one-byte samples behind the 32-byte header, with the
// terminator last.
TEST_F(FlattenTest, SixteenBitMonoOf20000BytesGives10000Samples) {
  Bytes samples;
  for (int i = 0; i < 10000; i++) {
    samples.push_back(uint8_t(i));
    samples.push_back(uint8_t(i % 200 - 100));  // high bytes -100..99
  }
  Run run = Convert(Join({FileHeader(), NewFormat(16000, 16, 1, 4, samples)}));
  ASSERT_EQ(run.output.size(), 32u + 10000u + 1u);
  // Only ExpectedVoc's first 32 bytes are compared; the zero samples serve just to give it the
  // right length.
  Bytes header = import_fixture::ExpectedVoc(16000, 1, Bytes(10000, 0));
  header.resize(32);
  EXPECT_EQ(Bytes(run.output.begin(), run.output.begin() + 32), header);
  EXPECT_EQ(run.output.back(), 0);
  // Samples 0, 997, 1994 and so on are spot-checked.
  for (int i = 0; i < 10000; i += 997) {
    // Rebuilds the signed little-endian sample from its two bytes. For i = 0 the high byte is
    // 0x9C, so v = -25600, giving -200 + 128 = -72, limited to 0.
    int v = int16_t(uint16_t(uint8_t(i)) | uint16_t(uint8_t(i % 200 - 100)) << 8);
    EXPECT_EQ(run.output[32 + i], std::clamp(v / 128 + 128, 0, 255)) << i;
  }
  EXPECT_EQ(progress.title, kConvertTitle);
  // The last update counts 20042, which is 42 bytes more than the 20000 sample bytes.
  EXPECT_EQ(progress.updates.back(), int32_t(42 + 20000));
}

// An output that cannot be made is told apart from a file the editor cannot take.
TEST_F(FlattenTest, AnOutputThatCannotBeMadeIsAWriteFailure) {
  // A folder named OUT.VOC keeps the output from being created, so both calls return WriteFailed
  // rather than a refusal of the input.
  fs::create_directories(C("OUT.VOC"));
  EXPECT_EQ(Flatten(Join({FileHeader(), Sound(131, Ramp(5)), Sound(131, Ramp(4)), {0}})).result,
            FlattenResult::WriteFailed);
  EXPECT_EQ(Convert(Join({FileHeader(), NewFormat(8000, 8, 1, 0, Ramp(8))})).result, FlattenResult::WriteFailed);
}

TEST_F(FlattenTest, NewFormatAtARateNoLeadCanCarryIsRefused) {
  // A rate of 1000 is refused, and unlike a write failure this leaves no OUT.VOC.
  Run run = Convert(Join({FileHeader(), NewFormat(1000, 8, 1, 0, Ramp(8))}));
  EXPECT_EQ(run.result, FlattenResult::Refused);
  EXPECT_FALSE(fs::exists(C("OUT.VOC")));
}

}  // namespace
