// Volume, fade and mute on small work files in a scratch drive: the bytes written to
// "$$EDIT.VOC", the titles shown, and what the header and terminator keep.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "effects/fade.h"
#include "effects/framework.h"
#include "effects/mute.h"
#include "effects/volume.h"
#include "work_fixture.h"

namespace {

// Remembers what an operation reported.
class ProgressRecorder final : public Progress {
 public:
  void Begin(const std::string& title, int32_t total) override {
    titles.push_back(title);
    this->total = total;
  }
  void Retitle(const std::string& title) override { titles.push_back(title); }
  void Update(int32_t done) override { updates.push_back(done); }
  void End() override { ended = true; }

  std::vector<std::string> titles;
  int32_t total = -1;
  std::vector<int32_t> updates;
  bool ended = false;
};

// A plain-lead mono header at 8000 Hz (time constant 131), with 8 more bytes that whole-file
// operations carry along as header: 40 bytes in all.
Bytes Header() {
  Bytes header = {'C', 'r', 'e', 'a', 't', 'i', 'v', 'e', ' ', 'V', 'o', 'i', 'c', 'e', ' ', 'F', 'i', 'l', 'e',
                  0x1A, 0x1A, 0x00, 0x0A, 0x01, 0x29, 0x11, 0x01, 0x00, 0x00, 0x00, 131, 0x00};
  for (uint8_t carried : {200, 0, 255, 130, 126, 100, 129, 1}) header.push_back(carried);
  return header;
}

class LevelFilesTest : public CoreWorkFileTest {
 protected:
  // Writes the work file: the header, the data and a terminator.
  void WriteSound(const Bytes& data) { Put("$$UNTIT.VOC", Expected(data)); }
  Bytes Read(const std::string& name) const { return Get(name); }
  bool Exists(const std::string& name) const { return Has(name); }
  // What the output must be: the 40 header bytes as they were, the data, a terminator.
  static Bytes Expected(const Bytes& data) { return SoundFile(Header(), data); }

  ProgressRecorder progress;
};

TEST_F(LevelFilesTest, VolumeChangesEverySampleButNotTheCarriedHeaderNorTheTerminator) {
  WriteSound({200, 129, 0, 255, 100, 127, 128});
  EXPECT_EQ(AdjustVolume("$$UNTIT.VOC", 1.5f, progress), EditOutcome::Written);
  EXPECT_EQ(Read("$$EDIT.VOC"), Expected({236, 129, 0, 255, 86, 127, 128}));
  EXPECT_EQ(progress.titles, std::vector<std::string>{"     Increasing Volume     "});
  EXPECT_EQ(progress.total, 48);
  EXPECT_TRUE(progress.ended);

  progress = {};
  EXPECT_EQ(AdjustVolume("$$UNTIT.VOC", 0.5f, progress), EditOutcome::Written);
  EXPECT_EQ(Read("$$EDIT.VOC"), Expected({164, 129, 64, 192, 114, 127, 128}));
  EXPECT_EQ(progress.titles, std::vector<std::string>{"     Decreasing Volume     "});
  EXPECT_EQ(Read("$$UNTIT.VOC"), Expected({200, 129, 0, 255, 100, 127, 128}));  // the input is only read
}

TEST_F(LevelFilesTest, VolumeRefusesAFactorThatIsNoNumber) {
  WriteSound({200});
  EXPECT_EQ(AdjustVolume("$$UNTIT.VOC", std::numeric_limits<float>::quiet_NaN(), progress), EditOutcome::Nothing);
  EXPECT_EQ(AdjustVolume("$$UNTIT.VOC", std::numeric_limits<float>::infinity(), progress), EditOutcome::Nothing);
  EXPECT_FALSE(Exists("$$EDIT.VOC"));
}

TEST_F(LevelFilesTest, VolumeStreamsSoundsLongerThanOneChunk) {
  Bytes data, expected;
  for (int i = 0; i < 2 * 8192 + 5; i++) {
    data.push_back(i % 3 == 0 ? 200 : i % 3 == 1 ? 130 : 126);
    expected.push_back(i % 3 == 0 ? 164 : i % 3 == 1 ? 129 : 127);
  }
  WriteSound(data);
  EXPECT_EQ(AdjustVolume("$$UNTIT.VOC", 0.5f, progress), EditOutcome::Written);
  EXPECT_EQ(Read("$$EDIT.VOC"), Expected(expected));
  EXPECT_EQ(progress.updates, (std::vector<int32_t>{40 + 8192, 40 + 2 * 8192, 40 + 2 * 8192 + 5}));
}

TEST_F(LevelFilesTest, FadeInAndOutOfOneSecondAt8000Hz) {
  // Signed value 100 throughout shows each byte's gain: 128 + round(100 x g).
  WriteSound(Bytes(20000, 228));
  EXPECT_EQ(FadeSound("$$UNTIT.VOC", 1.0f, 1.0f, progress), EditOutcome::Written);
  Bytes out = Read("$$EDIT.VOC");
  ASSERT_EQ(out.size(), 40u + 20000 + 1);
  auto byte = [&](int n) { return int(out[40 + n - 1]); };  // data bytes counted from 1
  EXPECT_EQ(Bytes(out.begin(), out.begin() + 40), Header());
  EXPECT_EQ(byte(1), 138);
  EXPECT_EQ(byte(799), 138);
  EXPECT_EQ(byte(800), 148);
  EXPECT_EQ(byte(7999), 228);
  EXPECT_EQ(byte(8000), 238);  // the last fade-in byte at 1.1
  EXPECT_EQ(byte(8001), 228);  // the middle is copied
  EXPECT_EQ(byte(12000), 228);
  EXPECT_EQ(byte(12001), 228);  // the fade out starts at 1.0
  EXPECT_EQ(byte(12800), 218);
  EXPECT_EQ(byte(19999), 138);
  EXPECT_EQ(byte(20000), 128);
  EXPECT_EQ(out.back(), 0);
  EXPECT_EQ(progress.titles, std::vector<std::string>{"   Fading Sound File   "});
  EXPECT_EQ(progress.total, 40 + 20000 + 1);
}

TEST_F(LevelFilesTest, AFadeOnOneSideLeavesTheOtherEndAlone) {
  WriteSound(Bytes(100, 228));
  EXPECT_EQ(FadeSound("$$UNTIT.VOC", 0.0f, 0.002f, progress), EditOutcome::Written);  // 16 bytes
  // K = 2: the gain falls by 0.1 at every second byte, from 1.0 down to 0.2.
  Bytes data(84, 228);
  for (int fadeOut : {228, 218, 218, 208, 208, 198, 198, 188, 188, 178, 178, 168, 168, 158, 158, 148}) {
    data.push_back(uint8_t(fadeOut));
  }
  EXPECT_EQ(Read("$$EDIT.VOC"), Expected(data));
}

TEST_F(LevelFilesTest, AFadeOfNoBytesWritesNothing) {
  WriteSound(Bytes(100, 228));
  EXPECT_EQ(FadeSound("$$UNTIT.VOC", 0.0f, 0.0f, progress), EditOutcome::Nothing);
  EXPECT_EQ(FadeSound("$$UNTIT.VOC", 0.00001f, 0.0f, progress), EditOutcome::Nothing);  // rounds to 0 bytes
  EXPECT_FALSE(Exists("$$EDIT.VOC"));
  EXPECT_EQ(FadeSound("$$MISSING.VOC", 1.0f, 1.0f, progress), EditOutcome::Nothing);
}

TEST(FadeSampleCounts, SecondsTimesRateRoundedAndLimitedToTheData) {
  const struct {
    float in, out;
    int32_t rate, data, expectedIn, expectedOut;
  } cases[] = {
      {1.0f, 1.0f, 8000, 20000, 8000, 8000},
      {0.5f, 0.0f, 8000, 20000, 4000, 0},
      {0.0001875f, 0.0f, 8000, 20000, 2, 0},  // 1.5 bytes round to 2
      {0.0003125f, 0.0f, 8000, 20000, 2, 0},  // 2.5 bytes round to 2
      {1.0f, 1.0f, 8000, 12000, 8000, 4000},  // overlapping: the fade out gives way
      {3.0f, 1.0f, 8000, 12000, 12000, 0},
      {-1.0f, 1.0f, 8000, 12000, 0, 8000},
      {1.0f, 1.0f, 8000, -1, 0, 0},           // a file with no data at all
  };
  for (const auto& c : cases) {
    FadeLengths lengths = FadeSampleCounts(c.in, c.out, c.rate, c.data);
    EXPECT_EQ(lengths.In, c.expectedIn) << c.in << " " << c.out << " " << c.data;
    EXPECT_EQ(lengths.Out, c.expectedOut) << c.in << " " << c.out << " " << c.data;
  }
}

TEST_F(LevelFilesTest, BlockMuteSilencesTheBlockWithoutReadingItAndKeepsItsLength) {
  Bytes data = {10, 20, 30, 40, 50, 60, 70, 80, 90, 100};
  WriteSound(data);
  auto mute = [](int16_t input, int16_t output, int32_t markA, int32_t markB, Progress& p) {
    return BlockMute(input, output, markA, markB, p);
  };
  EXPECT_EQ(RunBlockOperation("$$UNTIT.VOC", 42, 47, mute, progress), EditOutcome::Written);
  Bytes expected = Expected({10, 20, 128, 128, 128, 128, 128, 80, 90, 100});
  EXPECT_EQ(Read("$$EDIT.VOC"), expected);
  EXPECT_EQ(progress.titles[1], "  Muting Sound File  ");
}

TEST_F(LevelFilesTest, BlockMuteOfALargeBlockReachingTheEnd) {
  WriteSound(Bytes(9000, 7));
  EXPECT_EQ(RunBlockOperation("$$UNTIT.VOC", 40, 9040, BlockMute, progress), EditOutcome::Written);
  Bytes expected = Expected(Bytes(9000, 128));
  EXPECT_EQ(Read("$$EDIT.VOC"), expected);
}

TEST_F(LevelFilesTest, BlockVolumeUsesTheFactorOfTheParameterTextOnTheBlockOnly) {
  Bytes data = {200, 200, 130, 126, 0, 200, 200};
  WriteSound(data);
  for (const std::string& parameters : {std::string("6D.5"), std::string("6I1.5")}) {
    progress = {};
    auto volume = [&](int16_t input, int16_t output, int32_t markA, int32_t markB, Progress& p) {
      return BlockVolume(BlockVolumeFactor(parameters), input, output, markA, markB, p);
    };
    EXPECT_EQ(RunBlockOperation("$$UNTIT.VOC", 41, 45, volume, progress), EditOutcome::Written);
    Bytes expected = parameters == "6D.5" ? Expected({200, 164, 129, 127, 64, 200, 200})
                                          : Expected({200, 236, 131, 125, 0, 200, 200});
    EXPECT_EQ(Read("$$EDIT.VOC"), expected) << parameters;
    EXPECT_EQ(progress.titles[1], " Adjusting Sound File Volume ");
  }
}

}  // namespace
