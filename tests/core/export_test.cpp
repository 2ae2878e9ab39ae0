// Exporting a VOC file as WAV, SND and SAM, checked against hand-computed bytes.
#include <gtest/gtest.h>

#include "dos_fixture.h"
#include "run_process.h"
#include "sound_fixtures.h"
#include "soundfile/export.h"

namespace {

using Bytes = std::vector<uint8_t>;
using namespace voc_fixture;

// The fixture keeps the ProgressRecorder and the ExportSound result of the last Export for the
// tests to inspect.
class ExportTest : public DosTest {
 protected:
  // Writes `source` as `sourceName`, exports it to OUT with the extension; the target's bytes.
  Bytes Export(const Bytes& source, const std::string& extension, const std::string& sourceName = "IN.VOC") {
    WriteHostFile(C(sourceName), AsText(source));
    progress = ProgressRecorder();
    result = ExportSound("OUT" + extension, sourceName, extension, progress);
    return AsBytes(ReadHostFile(C("OUT" + extension)));
  }
  static Bytes Voc(int rate, int channels, const Bytes& samples) {
    // The source is a VOC header for the rate and channels, then the samples, then a 0 byte that
    // ends the block list.
    return Join({VocHeaderBytes(rate, channels), samples, {0}});
  }

  ProgressRecorder progress;
  bool result = false;
};

TEST_F(ExportTest, WavHeaderOfAMonoSourceWithAnOddSampleCount) {
  Bytes samples = {0, 1, 128, 254, 255};
  // Five samples give a data chunk of 4, the count rounded down to even, so the last sample 255 is
  // dropped. The RIFF size is 36 + 4 = 40, and 0x1F40 is 8000, used for both rate and byte rate.
  Bytes expected = {'R', 'I', 'F', 'F', 40, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ',
                    16, 0, 0, 0, 1, 0, 1, 0, 0x40, 0x1F, 0, 0, 0x40, 0x1F, 0, 0,
                    1, 0, 8, 0, 'd', 'a', 't', 'a', 4, 0, 0, 0, 0, 1, 128, 254};
  EXPECT_EQ(Export(Voc(8000, 1, samples), ".WAV"), expected);
  EXPECT_TRUE(result);
}

TEST_F(ExportTest, WavHeaderOfAStereoSourceDoublesAlignAndByteRate) {
  Bytes samples = {10, 20, 30, 40, 50, 60};
  // 22050 Hz stereo is stored as time constant 234, which reads back as 22227 Hz (0x56D3).
  Bytes expected = {'R', 'I', 'F', 'F', 42, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ',
                    16, 0, 0, 0, 1, 0, 2, 0, 0xD3, 0x56, 0, 0, 0xA6, 0xAD, 0, 0,
                    2, 0, 8, 0, 'd', 'a', 't', 'a', 6, 0, 0, 0, 10, 20, 30, 40, 50, 60};
  EXPECT_EQ(Export(Voc(22050, 2, samples), ".WAV"), expected);
}

TEST_F(ExportTest, RawFormatsKeepEverySampleWithoutHeader) {
  Bytes samples = {0, 1, 127, 128, 129, 255, 64};
  EXPECT_EQ(Export(Voc(8000, 1, samples), ".SND"), samples);
  // SAM flips the top bit of each byte: 0 becomes 0x80, 128 becomes 0 and 64 becomes 0xC0.
  EXPECT_EQ(Export(Voc(8000, 1, samples), ".SAM"), Bytes({0x80, 0x81, 0xFF, 0x00, 0x01, 0x7F, 0xC0}));
  EXPECT_EQ(Export(Voc(11025, 2, samples), ".SND"), samples);
}

TEST_F(ExportTest, ChunkBoundariesLoseAndRepeatNothing) {
  // The counts sit around multiples of 8192. For example, 8193 bytes need two progress updates,
  // the last being 8193. WAV keeps 44 header bytes plus the count rounded down to even, so 20001
  // gives 20044.
  for (int count : {5, 8191, 8192, 8193, 16384, 20001}) {
    Bytes samples = Ramp(count, count);
    Bytes snd = Export(Voc(8000, 1, samples), ".SND");
    EXPECT_EQ(snd, samples) << count;
    EXPECT_EQ(progress.total, count) << count;
    EXPECT_EQ(progress.updates.size(), size_t((count + 8191) / 8192)) << count;
    EXPECT_EQ(progress.updates.back(), count) << count;
    Bytes wav = Export(Voc(8000, 1, samples), ".WAV");
    ASSERT_EQ(wav.size(), size_t(44 + (count & ~1))) << count;
    EXPECT_TRUE(std::equal(wav.begin() + 44, wav.end(), samples.begin())) << count;
  }
}

TEST_F(ExportTest, ASourceWithNoSamplesGivesAnEmptyDataChunk) {
  // A bare VOC header and a file header alone both give a RIFF size of 36 and a data size of 0.
  for (const Bytes& source : {VocHeaderBytes(8000, 1), Bytes(FileHeader())}) {
    Bytes wav = Export(source, ".WAV");
    ASSERT_EQ(wav.size(), 44u);
    EXPECT_EQ(Bytes(wav.begin() + 4, wav.begin() + 8), Bytes({36, 0, 0, 0}));
    EXPECT_EQ(Bytes(wav.begin() + 40, wav.end()), Bytes({0, 0, 0, 0}));
    EXPECT_TRUE(Export(source, ".SAM").empty());
  }
}

TEST_F(ExportTest, TheUntitledWorkFileGoesAwayOtherSourcesStay) {
  Bytes source = Voc(8000, 1, {1, 2, 3});
  // $$UNTIT.VOC is deleted after the export, while KEEP.VOC stays.
  EXPECT_EQ(Export(source, ".SND", "$$UNTIT.VOC"), Bytes({1, 2, 3}));
  EXPECT_FALSE(fs::exists(C("$$UNTIT.VOC")));
  Export(source, ".SND", "KEEP.VOC");
  EXPECT_TRUE(fs::exists(C("KEEP.VOC")));
}

TEST_F(ExportTest, FailuresAreReported) {
  Bytes source = Voc(8000, 1, {1, 2, 3});
  // An unknown extension fails and makes no file.
  Export(source, ".MP3");
  EXPECT_FALSE(result);
  EXPECT_FALSE(fs::exists(C("OUT.MP3")));

  ProgressRecorder none;
  EXPECT_FALSE(ExportSound("OUT.SND", "MISSING.VOC", ".SND", none));
  EXPECT_FALSE(fs::exists(C("OUT.SND")));

  // A folder named OUT.WAV stands where the target should go, so the export fails.
  fs::create_directories(C("OUT.WAV"));
  WriteHostFile(C("IN.VOC"), AsText(source));
  EXPECT_FALSE(ExportSound("OUT.WAV", "IN.VOC", ".WAV", none));
}

TEST_F(ExportTest, SoxReadsTheWavFile) {
  // 22051 stereo bytes lose the odd one, leaving 11025 two-channel samples at the 22227 Hz of the
  // stored time constant.
  Bytes samples = Ramp(22051);
  Export(Voc(22050, 2, samples), ".WAV");
  ProcessResult sox = RunProcess("/usr/bin/sox", {"--i", C("OUT.WAV")});
  ASSERT_EQ(sox.status, 0) << sox.err;
  EXPECT_NE(sox.out.find("Channels       : 2"), std::string::npos) << sox.out;
  EXPECT_NE(sox.out.find("Sample Rate    : 22227"), std::string::npos) << sox.out;
  EXPECT_NE(sox.out.find("= 11025 samples"), std::string::npos) << sox.out;
  EXPECT_NE(sox.out.find("8-bit"), std::string::npos) << sox.out;
  EXPECT_NE(sox.out.find("Unsigned Integer PCM"), std::string::npos) << sox.out;
}

}  // namespace
