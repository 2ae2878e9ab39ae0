/*
 * Tests how the VOC module reads file headers, converts between rates and time constants, writes
 * headers, converts sample bytes and words its refusals, each through its public functions. The
 * Header fixture builds a zero-filled buffer that starts with a signature and has block bytes
 * poked in from offset 26. Plain, Extended, NewFormat and Wave build the four lead shapes that
 * QueryHeader is asked about: file type, sample rate and packing. Most tests are tables that pair
 * an input with its expected answer and a description printed on failure. WriteVocHeader is
 * checked against VocHeaderBytes on a real file in a temporary folder, and the demo file is
 * checked against the writer's own header.
 */
#include "soundfile/voc.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "pc/dos.h"
#include "test_machine.h"
#include "util/handle_library.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A 64-byte header fixture: starts with the given text, then bytes poked at their offsets.
struct Header {
  // Its size is set once in the constructor, and Put writes through at(), so a poke past the end
  // throws std::out_of_range instead of growing the buffer.
  Bytes bytes;

  // At most size bytes of start are copied and the rest stay zero, so a start text longer than
  // size is cut short.
  explicit Header(std::string_view start = "Creative Voice File\x1A", size_t size = 64)
      : bytes(size, 0) {
    std::memcpy(bytes.data(), start.data(), std::min(start.size(), size));
  }
  // Writes the values one after another from offset and returns the fixture itself, so pokes can
  // be chained, as in Header().Put(26, {1}).
  Header& Put(size_t offset, std::initializer_list<uint8_t> values) {
    for (uint8_t v : values) bytes.at(offset++) = v;
    return *this;
  }
  // Little-endian, lowest byte first: 22050 (0x5622) becomes {0x22, 0x56, 0, 0}.
  Header& Put32(size_t offset, uint32_t v) {
    return Put(offset, {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)});
  }
  int32_t Ask(int question) const { return QueryHeader(bytes, question); }
};

// Offset 26 holds the block type, 27 to 29 a three-byte length, 30 the time constant and 31 the
// packing byte.
Header Plain(uint8_t timeConstant, uint8_t packing = 0) {
  return Header().Put(26, {1, 0x10, 0, 0, timeConstant, packing});
}
// A type 8 block of length 4 spans offsets 26 to 33: a two-byte value at 30, its own packing byte
// at 32 and the mode at 33. A plain lead follows at 34, so the time constant sits at 38 and the
// packing byte at 39.
Header Extended(uint8_t mode, uint8_t timeConstant = 234, uint8_t packing = 0) {
  return Header().Put(26, {8, 4, 0, 0, 0xB0, 0xEA, 0, mode, 1, 0x10, 0, 0, timeConstant, packing});
}
// A type 9 block: a 32-bit rate at 30, bits at 34, channels at 35 and a 16-bit format at 36 and
// 37.
Header NewFormat(uint8_t channels, uint8_t bits, uint16_t format, uint32_t rate = 22050) {
  return Header().Put(26, {9, 0x20, 0, 0}).Put32(30, rate)
      .Put(34, {bits, channels, uint8_t(format), uint8_t(format >> 8)});
}
// A canonical RIFF WAVE header, "fmt " at offset 12 unless something is put before it.
Header Wave(uint16_t channels, uint16_t bits, uint32_t rate = 22050, size_t fmtAt = 12) {
  // The buffer is sized fmtAt + 40 so that every fmt field poked below lies inside it; with the
  // default fmtAt of 12 that is 52 bytes.
  Header h("RIFF", fmtAt + 40);
  std::memcpy(h.bytes.data() + 8, "WAVE", 4);
  std::memcpy(h.bytes.data() + fmtAt, "fmt ", 4);
  // Writes a chunk length of 16, format 1, and the channel count as a single low byte with a zero
  // high byte.
  h.Put(fmtAt + 4, {16, 0, 0, 0, 1, 0, uint8_t(channels), 0});
  h.Put32(fmtAt + 12, rate);
  // Bits per sample go at fmtAt + 22, which is offset 34 for the canonical layout.
  return h.Put(fmtAt + 22, {uint8_t(bits), 0});
}

struct TypeCase {
  const char* what;
  Header header;
  int32_t code;
};

// The codes run as follows: 0 for a plain lead, 1 and 2 for extended mono and stereo, 3 to 7 for
// the new format, 20 to 24 for WAVE, and 99 for files that are not valid. For a new-format file
// only the format's low byte is read, so 0x0200 reads as 0 and gives code 3.
TEST(QueryHeader, ClassifiesEveryKindOfFile) {
  const TypeCase cases[] = {
      {"plain lead", Plain(211), 0},
      {"plain lead of another block type", Header().Put(26, {5, 3, 0, 0}), 0},
      {"type 8 whose length is not 4 is a plain lead", Header().Put(26, {8, 5, 0, 0}), 0},
      {"extended, mode 0", Extended(0), 1},
      {"extended, mode 2 counts as mono", Extended(2), 1},
      {"extended, mode 1", Extended(1), 2},
      {"new format mono 8", NewFormat(1, 8, 0), 3},
      {"new format stereo 8", NewFormat(2, 8, 0), 4},
      {"new format mono 16", NewFormat(1, 16, 4), 5},
      {"new format stereo 16", NewFormat(2, 16, 4), 6},
      {"new format, only the low byte of the format counts", NewFormat(2, 16, 0x0204), 6},
      {"new format a-law", NewFormat(1, 8, 6), 7},
      {"new format 4-bit ADPCM", NewFormat(1, 4, 1), 7},
      {"new format 0x0200: its low byte reads as unpacked", NewFormat(1, 4, 0x0200), 3},
      {"new format, no channels, 16 bits", NewFormat(0, 16, 0), 2},
      {"new format, three channels", NewFormat(3, 8, 0), 0},
      {"WAVE mono 8", Wave(1, 8), 20},
      {"WAVE stereo 8", Wave(2, 8), 21},
      {"WAVE mono 16", Wave(1, 16), 22},
      {"WAVE stereo 16", Wave(2, 16), 23},
      {"WAVE 4 bits", Wave(2, 4), 24},
      {"WAVE 12 bits counts as 8", Wave(1, 12), 20},
      {"WAVE with a chunk before fmt", Wave(2, 16, 22050, 30), 23},
      {"WAVE is never compared with Creative", Wave(1, 8).Put(26, {1}), 20},
      {"RIFF with byte 26 = 9 is a new-format VOC", Wave(1, 8).Put(26, {9}), 99},
      {"RIFF with an extended lead", Wave(1, 8).Put(26, {8, 4}), 99},
      {"one wrong letter in the signature", Header("Creativf Voice File").Put(26, {1}), 99},
      {"lower case signature", Header("creative voice file").Put(26, {1}), 99},
      {"unknown new-format file", Header("Something else").Put(26, {9, 0, 0, 0}), 99},
      {"only the first 8 bytes are compared", Header("Creative Labs").Put(26, {1}), 0},
  };
  for (const TypeCase& c : cases) EXPECT_EQ(c.header.Ask(kAskFileType), c.code) << c.what;
}

struct RateCase {
  const char* what;
  Header header;
  int32_t rate;
};

TEST(QueryHeader, AnswersTheSampleRate) {
  // A mono rate is 1000000 / (256 - t), rounded with halves going to the even number. For example,
  // t = 211 gives 22222.2, which rounds to 22222, and t = 128 gives exactly 7812.5, which rounds
  // to 7812.
  const RateCase cases[] = {
      {"mono 211", Plain(211), 22222},
      {"mono 0", Plain(0), 3906},
      {"mono 255", Plain(255), 1000000},
      {"mono 128: 7812.5 rounds to even", Plain(128), 7812},
      {"mono 131", Plain(131), 8000},
      {"mono 166", Plain(166), 11111},
      {"stereo 234", Extended(1, 234), 22227},
      {"stereo 0", Extended(1, 0), 1453},
      {"stereo 255", Extended(1, 255), 499500},
      {"extended mono reads the time constant at 38", Extended(0, 234), 45455},
      {"extended ignores the plain offset", Extended(0, 156).Put(30, {0}), 10000},
      {"new format", NewFormat(2, 16, 4, 44100), 44100},
      {"new format, large rate", NewFormat(1, 8, 0, 0x00123456), 0x00123456},
      {"WAVE", Wave(2, 16, 44100), 44100},
      {"WAVE after another chunk", Wave(1, 8, 11025, 36), 11025},
      {"not a VOC file: read as a plain lead", Header("junk").Put(30, {211}), 22222},
  };
  for (const RateCase& c : cases) EXPECT_EQ(c.header.Ask(kAskSampleRate), c.rate) << c.what;
}

TEST(QueryHeader, AnswersThePackingCodeFromTheLeadsPackingByte) {
  // The packing byte is mapped through this table, and every byte value that the table does not
  // map answers 0.
  const std::pair<uint8_t, int32_t> bytes[] = {{0, 0}, {1, 4}, {2, 3}, {3, 2}, {4, 0},
                                               {5, 0}, {6, 6}, {7, 7}, {8, 0}, {255, 0}};
  for (auto [byte, code] : bytes) {
    EXPECT_EQ(Plain(211, byte).Ask(kAskPacking), code) << "plain " << int(byte);
    // The extended block's own packing byte (offset 32) is not the one read.
    EXPECT_EQ(Extended(1, 234, byte).Put(32, {3}).Ask(kAskPacking), code) << "extended " << int(byte);
    EXPECT_EQ(NewFormat(1, 8, byte).Ask(kAskPacking), code) << "new format " << int(byte);
  }
  // Only the format's low byte, 4, is read as the packing byte, and the table maps 4 to 0.
  EXPECT_EQ(NewFormat(1, 16, 0x0104).Ask(kAskPacking), 0);
}

TEST(QueryHeader, OtherQuestionsAnswerZero) {
  // Any question other than file type, sample rate or packing answers 0.
  for (int question : {0, 4, -1, 99}) EXPECT_EQ(Plain(211, 1).Ask(question), 0) << question;
}

// Short buffers are exactly sized, so a read past the end is caught by the sanitizer build.
TEST(QueryHeader, ReadsMissingBytesAsZero) {
  // With no bytes at all, the time constant reads as 0, so the rate is 1000000 / 256 = 3906.25,
  // which rounds to 3906.
  Bytes none;
  EXPECT_EQ(QueryHeader(none, kAskFileType), 99);
  EXPECT_EQ(QueryHeader(none, kAskSampleRate), 3906);
  EXPECT_EQ(QueryHeader(none, kAskPacking), 0);

  // The signature alone leaves offset 26 reading as 0, a block type other than 8 or 9, so the file
  // counts as a plain lead.
  Bytes signatureOnly(kVocSignature.begin(), kVocSignature.end());
  EXPECT_EQ(QueryHeader(signatureOnly, kAskFileType), 0);

  // An extended lead cut off before its sound-data block: mode and time constant absent.
  Bytes cut = Extended(1, 234, 1).bytes;
  // The 34 bytes keep offset 33, so the type is still 2. The time constant at 38 reads as 0,
  // giving the stereo rate for constant 0, which is 1453. The packing byte at 39 also reads as 0.
  cut.resize(34);
  EXPECT_EQ(QueryHeader(cut, kAskFileType), 2);
  EXPECT_EQ(QueryHeader(cut, kAskSampleRate), 1453);
  EXPECT_EQ(QueryHeader(cut, kAskPacking), 0);

  // "fmt" in the last bytes: its fields lie beyond the end.
  Bytes riff = Header("RIFF....WAVE", 40).bytes;
  // The three letters fill the last bytes, offsets 37 to 39; every fmt field would lie past the
  // end, so the rate comes back as 0.
  std::memcpy(riff.data() + 37, "fmt", 3);
  EXPECT_EQ(QueryHeader(riff, kAskFileType), 20);
  EXPECT_EQ(QueryHeader(riff, kAskSampleRate), 0);

  // Offsets 22 and 34 are where a canonical fmt chunk would hold the channels and the bits.
  // Without a "fmt " tag they are not read, so the file answers mono 8 (code 20) rather than
  // stereo 16 (code 23).
  Bytes noFmt = Header("RIFF....WAVEdata", 44).Put(34, {16}).Put(22, {2}).bytes;
  EXPECT_EQ(QueryHeader(noFmt, kAskFileType), 20);
  EXPECT_EQ(QueryHeader(noFmt, kAskSampleRate), 0);
}

TEST(QueryHeader, AnswersAnyGarbageWithinItsBounds) {
  // A fixed seed makes each run produce the same buffers, so a failure can be repeated.
  std::mt19937 random(2040);
  for (size_t size : {1u, 7u, 26u, 27u, 33u, 39u, 41u, 2040u}) {
    for (int round = 0; round < 50; round++) {
      Bytes garbage(size);
      for (uint8_t& b : garbage) b = uint8_t(random());
      // On odd rounds the buffer starts with "RIFF" so that the WAVE path is driven. The test
      // accepts only code 99 or a WAVE code.
      if (round % 2) std::memcpy(garbage.data(), "RIFF", std::min<size_t>(4, size));
      int32_t code = QueryHeader(garbage, kAskFileType);
      EXPECT_TRUE(code == 99 || (code >= 20 && code <= 24)) << size << " " << code;
      int32_t packing = QueryHeader(garbage, kAskPacking);
      EXPECT_TRUE(packing == 0 || (packing >= 2 && packing <= 4) || packing == 6 || packing == 7)
          << size << " " << packing;
      QueryHeader(garbage, kAskSampleRate);  // whatever it answers, it reads within bounds
    }
  }
}

TEST(QueryHeader, TakesTextBuffersToo) {
  // The explicit length copies all 64 bytes, zeros included, into the text buffer.
  std::string text(reinterpret_cast<const char*>(Extended(1).bytes.data()), 64);
  EXPECT_EQ(QueryHeader(text, kAskFileType), 2);
}

TEST(TimeConstant, ConvertsRatesPerChannel) {
  struct Case {
    int32_t rate;
    int channels;
    std::optional<uint8_t> expected;
  };
  // The rate times the channel count must give a time constant between 0 and 255, and only 1 or 2
  // channels are allowed. For example, 8000 gives 256 - 125 = 131, and 22050 x 2 gives the same
  // constant as 44100 x 1, which is 234. The case of 2000000000 x 2 checks that a product beyond
  // int32 is refused.
  const Case cases[] = {
      {8000, 1, 131},     {22050, 1, 211},   {11025, 1, 166},     {22050, 2, 234},
      {44100, 1, 234},    {3892, 1, 0},      {1000000, 1, 255},   {1946, 2, 0},
      {500000, 2, 255},   {3891, 1, {}},     {1000001, 1, {}},    {500001, 2, {}},
      {0, 1, {}},         {-8000, 1, {}},    {8000, 0, {}},       {8000, 3, {}},
      {2000000000, 2, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TimeConstantForRate(c.rate, c.channels), c.expected) << c.rate << " x " << c.channels;
}

TEST(TimeConstant, GivesBackTheRateTheCardPlays) {
  for (int t = 0; t < 256; t++) {
    // Each of the 256 constants must come back within half a sample per second of the exact rate.
    double exact = 1000000.0 / (256 - t);
    EXPECT_LE(std::abs(RateFromTimeConstant(uint8_t(t), false) - exact), 0.5) << t;
  }
  EXPECT_EQ(RateFromTimeConstant(128, false), 7812);
  EXPECT_EQ(RateFromTimeConstant(234, true), 22227);
  EXPECT_EQ(RateFromTimeConstant(0, true), 1453);
}

TEST(TimeConstant, ExtendedConstantRoundsHalfToEven) {
  // The constant is 65536 - 256000000 / (rate x channels). For 1953 x 2 that quotient is 65540,
  // more than 65536, so no constant is given.
  EXPECT_EQ(ExtendedTimeConstant(22050, 2), 59731);  // 65536 - 5804.99
  EXPECT_EQ(ExtendedTimeConstant(16384, 2), 57724);  // 65536 - 7812.5 rounded to 7812
  EXPECT_EQ(ExtendedTimeConstant(81920, 2), 63974);  // 65536 - 1562.5 rounded to 1562
  EXPECT_EQ(ExtendedTimeConstant(500000, 2), 65280);
  EXPECT_EQ(ExtendedTimeConstant(1954, 2), 29);
  EXPECT_EQ(ExtendedTimeConstant(1953, 2), std::nullopt);  // would be negative
  EXPECT_EQ(ExtendedTimeConstant(0, 2), std::nullopt);
}

Bytes FileHeader() {
  // Offset 26, where the first block starts, directly follows these 26 bytes.
  return {'C', 'r', 'e', 'a', 't', 'i', 'v', 'e', ' ', 'V', 'o', 'i', 'c', 'e',
          ' ', 'F', 'i', 'l', 'e', 0x1A, 0x1A, 0x00, 0x0A, 0x01, 0x29, 0x11};
}

TEST(VocHeaderBytes, MonoIsThePlainLead) {
  Bytes expected = FileHeader();
  // The three length bytes are fixed and do not depend on the data; the last two bytes are time
  // constant 131 and packing 0.
  expected.insert(expected.end(), {0x01, 0x74, 0x3F, 0x02, 131, 0x00});
  Bytes header = VocHeaderBytes(8000, 1);
  EXPECT_EQ(header, expected);
  EXPECT_EQ(QueryHeader(header, kAskFileType), 0);
  EXPECT_EQ(QueryHeader(header, kAskSampleRate), 8000);
  EXPECT_EQ(QueryHeader(header, kAskPacking), 0);
}

TEST(VocHeaderBytes, StereoHasTheExtendedBlock) {
  Bytes expected = FileHeader();
  // The two-byte value 59731 is ExtendedTimeConstant(22050, 2), and 234 is
  // TimeConstantForRate(22050, 2).
  expected.insert(expected.end(), {0x08, 0x04, 0x00, 0x00, 0x53, 0xE9, 0x00, 0x01,  // 59731
                                   0x01, 0x74, 0x3F, 0x02, 234, 0x00});
  Bytes header = VocHeaderBytes(22050, 2);
  EXPECT_EQ(header, expected);
  EXPECT_EQ(QueryHeader(header, kAskFileType), 2);
  EXPECT_EQ(QueryHeader(header, kAskSampleRate), 22227);
}

TEST(VocHeaderBytes, RefusesRatesNoTimeConstantExpresses) {
  // A header needs both constants. At 1953 x 2, TimeConstantForRate gives 0 but
  // ExtendedTimeConstant gives none, so that case is refused as well.
  for (auto [rate, channels] : {std::pair{3891, 1}, {1000001, 1}, {1953, 2}, {1946, 2},
                                {500001, 2}, {0, 1}, {-22050, 2}, {22050, 0}, {22050, 4}})
    EXPECT_TRUE(VocHeaderBytes(rate, channels).empty()) << rate << " x " << channels;
  // The lowest accepted rates still give full headers: 26 + 6 bytes for mono and 26 + 14 bytes for
  // stereo.
  EXPECT_EQ(VocHeaderBytes(3892, 1).size(), 32u);
  EXPECT_EQ(VocHeaderBytes(1954, 2).size(), 40u);
}

// WriteVocHeader on a real file: the header goes at the current position, and a refused
// rate leaves the file as it was.
TEST(WriteVocHeader, WritesAtTheCurrentPositionOrNotAtAll) {
  TestMachine machine;
  // mkdtemp replaces the XXXXXX with a unique name and returns null on failure.
  char folder[] = "/tmp/tonmeld-voc-XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  std::string dosName = pc::HostToDosPath(std::string(folder) + "/OUT.VOC");
  ASSERT_FALSE(dosName.empty());
  auto contents = [&] {
    std::ifstream in(std::string(folder) + "/OUT.VOC", std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  };

  CreateFile(dosName);
  int16_t handle = OpenFile(dosName);
  ASSERT_NE(handle, -1);
  // Writing three bytes first shows that the header goes where the file position is, not at offset
  // 0.
  WriteBytes(handle, std::string("XYZ"));
  EXPECT_TRUE(WriteVocHeader(handle, 22050, 2));
  // A rate of 3000 has no mono time constant, so this call must write nothing after the good
  // header.
  EXPECT_FALSE(WriteVocHeader(handle, 3000, 1));
  CloseFile(handle);
  Bytes expected = {'X', 'Y', 'Z'};
  Bytes header = VocHeaderBytes(22050, 2);
  expected.insert(expected.end(), header.begin(), header.end());
  EXPECT_EQ(contents(), expected);

  // Creating the file again empties it: the expected contents are the mono header alone.
  CreateFile(dosName);
  handle = OpenFile(dosName);
  EXPECT_FALSE(WriteVocHeader(handle, 22050, 3));
  EXPECT_TRUE(WriteVocHeader(handle, 8000, 1));
  CloseFile(handle);
  EXPECT_EQ(contents(), VocHeaderBytes(8000, 1));
  std::filesystem::remove_all(folder);
}

struct ConvertCase {
  const char* what;
  Bytes in;
  Bytes out;
};

// Each little-endian signed word is divided by 128, truncating toward zero, and then 128 is added,
// with the result limited to 0 to 255. For example, -128 gives -1 and then 127, and 16256 gives
// 127 and then 255.
TEST(Convert16To8, DividesBy128AndSaturates) {
  const ConvertCase cases[] = {
      {"most negative", {0x00, 0x80}, {0}},
      {"most positive", {0xFF, 0x7F}, {255}},
      {"-128", {0x80, 0xFF}, {127}},
      {"-127 truncates toward zero", {0x81, 0xFF}, {128}},
      {"zero", {0x00, 0x00}, {128}},
      {"127", {0x7F, 0x00}, {128}},
      {"128", {0x80, 0x00}, {129}},
      {"16255 is the last before saturation", {0x7F, 0x3F}, {254}},
      {"16256 saturates", {0x80, 0x3F}, {255}},
      {"-16384", {0x00, 0xC0}, {0}},
      {"-16383", {0x01, 0xC0}, {1}},
      {"odd count ignores the last byte", {0x00, 0x40, 0x00}, {255}},
      {"one byte", {0x12}, {}},
      {"nothing", {}, {}},
      {"order kept", {0x00, 0x80, 0x00, 0x00, 0xFF, 0x7F}, {0, 128, 255}},
  };
  for (const ConvertCase& c : cases) EXPECT_EQ(Convert16To8(c.in), c.out) << c.what;
}

TEST(FlipSign8, MovesEachByteByHalfTheRange) {
  // The same result comes from adding 128 modulo 256, so applying it twice gives back every byte.
  EXPECT_EQ(FlipSign8(Bytes{0x00, 0x80, 0x7F, 0xFF, 0x01, 0x81}),
            (Bytes{0x80, 0x00, 0xFF, 0x7F, 0x81, 0x01}));
  EXPECT_TRUE(FlipSign8(Bytes{}).empty());
  Bytes all(256);
  for (int i = 0; i < 256; i++) all[i] = uint8_t(i);
  EXPECT_EQ(FlipSign8(FlipSign8(all)), all);
}

TEST(EditRefusal, NamesTheReasonForEachCode) {
  // An empty text means the file may be edited; codes 0 to 6 are editable sounds.
  for (int32_t code : {0, 1, 2, 3, 4, 5, 6}) EXPECT_EQ(EditRefusal(code, "A.VOC"), "") << code;
  EXPECT_EQ(EditRefusal(99, "JUNK.VOC"), "  JUNK.VOC is NOT a valid VOC file!!!  ");
  EXPECT_EQ(EditRefusal(7, "A.VOC"), "  u-Law/a-Law Compressed Files are Not Supported!  ");
  // A WAVE file given a .VOC name is that, not compressed sound.
  for (int32_t code : {20, 21, 22, 23, 24})
    EXPECT_EQ(EditRefusal(code, "A.VOC"), "  File is a WAVE file. Please RENAME as a .WAV file!  ") << code;
  EXPECT_EQ(kMislabeledNotice, "  File is mislabeled. Please RENAME as a .VOC file!  ");
}

}  // namespace

namespace {

TEST(DemoVoc, IsAPlainMonoVocWithACorrectBlockLength) {
  std::ifstream in(std::string(TONMELD_SOURCE_DIR) + "/data/DEMO.VOC", std::ios::binary);
  ASSERT_TRUE(in) << "data/DEMO.VOC is missing";
  Bytes file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GT(file.size(), 11025u);  // at least a second of sound
  EXPECT_LT(file.size(), 200u * 1024);
  // The first 2040 bytes are passed as the header buffer; the size check above has already made
  // sure the file is that long.
  Bytes header(file.begin(), file.begin() + 2040);
  EXPECT_EQ(QueryHeader(header, kAskFileType), kTypeVocPlain);
  EXPECT_EQ(QueryHeader(header, kAskSampleRate), 11111);  // time constant 166, for 11025 Hz
  EXPECT_EQ(QueryHeader(header, kAskPacking), 0);
  // The block length is read little-endian from offsets 27 to 29.
  uint32_t length = file[27] | file[28] << 8 | file[29] << 16;
  EXPECT_EQ(length, file.size() - kPlainLengthBias);
  Bytes written = VocHeaderBytes(11025, 1);  // the header as our writer makes it
  // The length bytes are copied from the file into the writer's header, so every other byte before
  // the data must match what the writer produces.
  std::copy(file.begin() + 27, file.begin() + 30, written.begin() + 27);
  EXPECT_EQ(Bytes(file.begin(), file.begin() + kPlainDataOffset), written);
  EXPECT_EQ(file.back(), kBlockTerminator);
  // The sound is not silence.
  auto [low, high] = std::minmax_element(file.begin() + kPlainDataOffset, file.end() - 1);
  EXPECT_GT(*high - *low, 100);
}

}  // namespace
