// tonmeld-tool pack and unpack, run as a user runs them: the packed file as the editor
// finishes it, the way back, and the refusals with their reasons.
#include <gtest/gtest.h>

#include "edit_folder.h"
#include "run_process.h"
#include "sound_fixtures.h"
#include "soundfile/voc.h"

namespace {

using voc_fixture::Bytes;
using voc_fixture::Join;

// A plain-lead file whose block length is right, as the editor leaves every file.
Bytes PlainVoc(const Bytes& samples, uint8_t packByte = 0) {
  // The lead, the samples and a 0 terminator; then the pack byte is set and the block length is
  // rewritten to match the real size.
  Bytes file = Join({VocHeaderBytes(8000, 1), samples, {0}});
  file[kPlainPackingOffset] = packByte;
  // The file size less kPlainLengthBias, stored low byte first in three bytes, the order
  // BlockLength reads back.
  uint32_t length = uint32_t(file.size()) - kPlainLengthBias;
  for (int i = 0; i < 3; i++) file[size_t(kPlainLengthOffset + i)] = uint8_t(length >> (8 * i));
  return file;
}

uint32_t BlockLength(const Bytes& file) {
  return uint32_t(file[kPlainLengthOffset]) | uint32_t(file[kPlainLengthOffset + 1]) << 8 |
         uint32_t(file[kPlainLengthOffset + 2]) << 16;
}

TEST(ToolPack, PacksEachWayAndUnpacksAgain) {
  EditFolder folder;
  // Nine samples: the reference and eight coded ones.
  const Bytes samples = {128, 131, 136, 140, 138, 134, 130, 126, 122};
  folder.Write("in.voc", PlainVoc(samples));
  struct Case {
    const char* bits;
    uint8_t packByte;
    // Eight coded samples take 4 bytes at 4 bits, 3 bytes at 2.6 bits (three to a byte, rounded
    // up) and 2 bytes at 2 bits.
    size_t codeBytes;
  } cases[] = {{"4", 1, 4}, {"2.6", 2, 3}, {"2", 3, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bits);
    ProcessResult r = folder.Tool({"pack", "in.voc", "packed.voc", "--bits", c.bits, "--force"});
    ASSERT_EQ(r.status, 0) << r.err;
    Bytes packed = folder.Read("packed.voc");
    // 32 bytes of lead, one reference byte, the codes and the terminator; at 4 bits that is 32 + 1
    // + 4 + 1 = 38.
    ASSERT_EQ(packed.size(), 32 + 1 + c.codeBytes + 1);
    EXPECT_EQ(packed[kPlainPackingOffset], c.packByte);
    // The first data byte is the reference sample, samples[0] = 128, kept as is.
    EXPECT_EQ(packed[kPlainDataOffset], 128);
    // Packing must leave the length field in step with the new, smaller size.
    EXPECT_EQ(BlockLength(packed), packed.size() - kPlainLengthBias);
    // An unpacking follows the samples, and the pad codes give at most a byte's samples more.
    r = folder.Tool({"unpack", "packed.voc", "out.voc", "--force"});
    ASSERT_EQ(r.status, 0) << r.err;
    Bytes unpacked = folder.Read("out.voc");
    EXPECT_EQ(unpacked[kPlainPackingOffset], 0);
    // The pad codes may decode to a few extra samples, so the size is only bounded below.
    ASSERT_GE(unpacked.size(), 32 + samples.size() + 1);
    // Decoding is lossy, so each sample only has to come within 6 of the original.
    for (size_t i = 0; i < samples.size(); i++) EXPECT_NEAR(unpacked[32 + i], samples[i], 6) << i;
    EXPECT_EQ(BlockLength(unpacked), unpacked.size() - kPlainLengthBias);
  }
}

TEST(ToolPack, RefusesWhatDoesNotPackOrUnpackAndWritesNothing) {
  EditFolder folder;
  folder.Write("in.voc", PlainVoc({128, 130, 140}));
  // Only the reference sample and nothing to code, which gives the too-short refusal.
  folder.Write("one.voc", PlainVoc({128}));
  folder.Write("packed.voc", PlainVoc({128, 0x77, 0x77}, kPackAdpcm4));
  // Pack byte 5, a value unpack does not know.
  folder.Write("odd.voc", PlainVoc({128, 0x77, 0x77}, 5));
  Bytes stereo = Join({VocHeaderBytes(11025, 2), Bytes(8, 128), {0}});
  folder.Write("stereo.voc", stereo);
  // The same bytes with the extended mode byte cleared, written as fast.voc, which pack is
  // expected to refuse for its rate.
  stereo[kExtendedModeOffset] = 0;
  folder.Write("fast.voc", stereo);
  // Every refused command must leave the folder's names unchanged and no scratch behind.
  const std::vector<std::string> before = folder.Names();
  struct Case {
    std::vector<std::string> args;
    const char* says;
  } cases[] = {
      {{"pack", "in.voc", "out.voc"}, "give --bits 4, 2.6 or 2"},
      {{"pack", "in.voc", "out.voc", "--bits", "3"}, "give --bits 4, 2.6 or 2"},
      {{"pack", "in.voc", "out.voc", "--bits", "four"}, "--bits is 4, 2.6 or 2"},
      {{"pack", "one.voc", "out.voc", "--bits", "4"}, "the sound or block is too short for this operation"},
      {{"pack", "stereo.voc", "out.voc", "--bits", "4"}, "only mono sound packs: make the stereo sound mono first"},
      {{"pack", "fast.voc", "out.voc", "--bits", "2"}, "Sample Rate TOO HIGH to Pack this File"},
      {{"pack", "packed.voc", "out.voc", "--bits", "2"}, "packed.voc: holds packed (ADPCM)"},
      {{"unpack", "in.voc", "out.voc"}, "the sound is not packed"},
      {{"unpack", "odd.voc", "out.voc"}, "UnKnown Packing Value"},
      {{"reverse", "packed.voc", "out.voc"}, "packed.voc: holds packed (ADPCM)"},
      {{"mono", "packed.voc", "out.voc", "--channels", "mix"}, "packed.voc: holds packed (ADPCM)"},
  };
  for (const Case& c : cases) {
    ProcessResult r = folder.Tool(c.args);
    std::string shown = c.args[0] + " " + c.args[1];
    EXPECT_EQ(r.status, 1) << shown;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << shown << ": " << r.err;
    EXPECT_EQ(folder.Names(), before) << shown;
    EXPECT_FALSE(folder.ScratchLeft()) << shown;
  }
}

TEST(ToolPack, HelpTellsTheMethodsAndTheWayBack) {
  EditFolder folder;
  ProcessResult pack = folder.Tool({"help", "pack"});
  ASSERT_EQ(pack.status, 0);
  EXPECT_NE(pack.out.find("--bits 4|2.6|2"), std::string::npos) << pack.out;
  EXPECT_NE(pack.out.find("Only mono sound with a plain lead packs"), std::string::npos) << pack.out;
  ProcessResult unpack = folder.Tool({"help", "unpack"});
  ASSERT_EQ(unpack.status, 0);
  EXPECT_NE(unpack.out.find("decoded as the card decodes it"), std::string::npos) << unpack.out;
}

}  // namespace
