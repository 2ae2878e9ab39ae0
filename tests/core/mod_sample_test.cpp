// MOD modules: the list texts, 15- and 31-sample layouts, where each sample's bytes lie
// (also in cut-off modules), and the VOC file written for one sample.
#include <gtest/gtest.h>

#include "import_fixtures.h"
#include "soundfile/mod_sample.h"
#include "work_fixture.h"

namespace {

using namespace import_fixture;

TEST(ModEntryText, NamesBlanksAndZeroBytes) {
  struct Case {
    std::string name;
    int entry;
    int32_t length;
    std::string text;
  } cases[] = {
      {"piano", 0, 1234, "  piano                   1234"},
      {"a name of twenty-two!!", 4, 8, "  a name of twenty-two!      8"},  // 21 characters shown
      {std::string(22, ' '), 2, 100, "  Sample # 2               100"},
      {std::string(22, '\0'), 2, 100, "  Sample #3                100"},
      {std::string(21, ' ') + "x", 0, 2, "  Sample # 0                 2"},  // the 22nd is not shown
      {std::string(21, '\0') + "x", 0, 2, "  Sample #1                  2"},
      {"big", 1, 131070, "  big                   131070"},
      {"huge", 1, 1234567, "  huge                  1234567"},
  };
  for (const Case& c : cases) EXPECT_EQ(ModEntryText(c.name, c.entry, c.length), c.text) << c.text;
}

class ModTest : public CoreWorkFileTest {
 protected:
  std::optional<ModModule> Read(const Bytes& module) {
    Put("SONG.MOD", module);
    return ReadModModule("C:\\SONG.MOD");
  }
  ModCopy Write(const ModEntry& entry) { return WriteModSample("C:\\SONG.MOD", entry, "$$Edit.voc", progress); }
  voc_fixture::ProgressRecorder progress;
};

// Samples 1 and 3 of the module hold sound; the list has two entries, and the second is
// found at the module's length - S + the first sample's length.
TEST_F(ModTest, LayoutsBySignature) {
  Bytes first = Ramp(6, 1), third = Ramp(10, 50);
  struct Case {
    int headers;
    std::string signature;
    int expected;
  } cases[] = {{31, "M.K.", 31}, {31, "FLT4", 31}, {15, "", 15}, {31, "M!K!", 15}};
  for (const Case& c : cases) {
    std::vector<Bytes> headers(size_t(c.headers), ModSampleHeader("", 0));
    headers[0] = ModSampleHeader("first", 3);
    headers[2] = ModSampleHeader("", 5);
    Bytes module = Module("my song", headers, c.signature, 2, Join({first, third}));
    std::optional<ModModule> read = Read(module);
    ASSERT_TRUE(read) << c.signature;
    EXPECT_EQ(read->sampleHeaders, c.expected) << c.signature;
    EXPECT_EQ(read->songName, std::string("my song") + std::string(13, '\0'));
    if (c.expected != c.headers) continue;  // the headers are misread on purpose
    ASSERT_EQ(read->entries.size(), 2u) << c.signature;
    EXPECT_EQ(read->entries[0].text, "  first" + std::string(16, '\0') + "      6");  // the name's padding stays
    EXPECT_EQ(read->entries[1].text, "  Sample #2                 10");
    EXPECT_EQ(read->entries[1].position, int64_t(module.size()) - 16 + 6);

    ASSERT_EQ(Write(read->entries[1]), ModCopy::Written);
    EXPECT_EQ(Get("$$Edit.voc"), ExpectedVoc(kModRate, 1, Flipped(third))) << c.signature;
    EXPECT_EQ(progress.title, kModNotice);
    EXPECT_EQ(progress.total, 10);
    EXPECT_EQ(progress.updates.back(), 10);
  }
}

// The samples are taken from the end of the file even when the module keeps a pattern
// that the order table never names.
TEST_F(ModTest, UnusedPatternsBeforeTheSamples) {
  std::vector<Bytes> headers(31, ModSampleHeader("", 0));
  headers[5] = ModSampleHeader("s", 4);
  Bytes sample = Ramp(8, 100);
  Bytes module = Module("x", headers, "M.K.", 1, Join({Bytes(1024, 0x66), sample}));
  std::optional<ModModule> read = Read(module);
  ASSERT_EQ(read->entries.size(), 1u);
  ASSERT_EQ(Write(read->entries[0]), ModCopy::Written);
  EXPECT_EQ(Get("$$Edit.voc"), ExpectedVoc(kModRate, 1, Flipped(sample)));
}

// A length word of 32768 or more is read unsigned: the sample has 64 KB or more.
TEST_F(ModTest, LongSamples) {
  std::vector<Bytes> headers(31, ModSampleHeader("", 0));
  headers[0] = ModSampleHeader("long", 0x8000);
  headers[1] = ModSampleHeader("short", 1);
  Bytes first = Ramp(65536, 3), second = {0x00, 0xFF};
  std::optional<ModModule> read = Read(Module("", headers, "M.K.", 1, Join({first, second})));
  ASSERT_EQ(read->entries.size(), 2u);
  EXPECT_EQ(read->entries[0].length, 65536);
  EXPECT_EQ(read->entries[0].text, "  long" + std::string(17, '\0') + "  65536");
  ASSERT_EQ(Write(read->entries[0]), ModCopy::Written);
  EXPECT_EQ(Get("$$Edit.voc"), ExpectedVoc(kModRate, 1, Flipped(first)));
  ASSERT_EQ(Write(read->entries[1]), ModCopy::Written);
  EXPECT_EQ(Get("$$Edit.voc"), ExpectedVoc(kModRate, 1, {0x80, 0x7F}));
}

// A cut-off module: the samples claim more bytes than follow the pattern data, so they
// are placed from the end of the pattern data and each gives what the file holds.
TEST_F(ModTest, SamplesRunningPastTheEnd) {
  std::vector<Bytes> headers(31, ModSampleHeader("", 0));
  headers[0] = ModSampleHeader("a", 50);
  headers[1] = ModSampleHeader("b", 100);
  headers[2] = ModSampleHeader("c", 10);
  Bytes a = Ramp(100, 1), b = Ramp(200, 2);
  Bytes module = Module("", headers, "M.K.", 1, Join({a, Bytes(b.begin(), b.begin() + 50)}));
  std::optional<ModModule> read = Read(module);
  ASSERT_EQ(read->entries.size(), 3u);
  EXPECT_EQ(read->entries[0].position, 1084 + 1024);
  ASSERT_EQ(Write(read->entries[0]), ModCopy::Written);
  EXPECT_EQ(Get("$$Edit.voc"), ExpectedVoc(kModRate, 1, Flipped(a)));
  ASSERT_EQ(Write(read->entries[1]), ModCopy::Written);
  EXPECT_EQ(Get("$$Edit.voc"), ExpectedVoc(kModRate, 1, Flipped(Bytes(b.begin(), b.begin() + 50))));
  Put("$$Edit.voc", {7});
  EXPECT_EQ(Write(read->entries[2]), ModCopy::Missing);
  EXPECT_EQ(Get("$$Edit.voc"), Bytes{7});
}

TEST_F(ModTest, EmptyShortAndMissingModules) {
  std::optional<ModModule> empty = Read(Module("quiet", std::vector<Bytes>(15, ModSampleHeader("x", 0)), "", 1, {}));
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->entries.empty());
  std::optional<ModModule> tiny = Read({'a', 'b'});
  ASSERT_TRUE(tiny);
  EXPECT_EQ(tiny->sampleHeaders, 15);
  EXPECT_TRUE(tiny->entries.empty());
  EXPECT_FALSE(ReadModModule("C:\\NONE.MOD"));
}

}  // namespace
