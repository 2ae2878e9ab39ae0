// Vocal removal and conversion to mono: the four formulas on hand-worked pairs, the mono
// header's time constant, whole files across chunks, a stray byte, and the refusals.
#include "effects/stereo_to_mono.h"

#include <gtest/gtest.h>

#include "soundfile/voc.h"
#include "work_fixture.h"

namespace {

using Mode = StereoToMonoMode;

TEST(MonoSample, EachModeOnHandWorkedPairs) {
  struct Case {
    uint8_t a, b;
    int vocals, mix, left, right;
  } cases[] = {
      {128, 128, 128, 128, 128, 128},
      {255, 0, 1, 127, 255, 1},        // -255 and -128 limited to 1
      {200, 56, 1, 128, 200, 56},      // B - A = -144
      {10, 20, 138, 1, 10, 20},        // A + B = -226
      {250, 240, 118, 255, 250, 240},  // A + B = 234
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.a) + ", " + std::to_string(c.b));
    EXPECT_EQ(MonoSample(c.a, c.b, Mode::RemoveVocals), c.vocals);
    EXPECT_EQ(MonoSample(c.a, c.b, Mode::Mix), c.mix);
    EXPECT_EQ(MonoSample(c.a, c.b, Mode::Left), c.left);
    EXPECT_EQ(MonoSample(c.a, c.b, Mode::Right), c.right);
  }
}

class StereoToMonoTest : public CoreWorkFileTest {
 protected:
  void WriteSound(int rate, int channels, const Bytes& data) {
    header = VocHeaderBytes(rate, channels);
    Put("$$UNTIT.VOC", SoundFile(header, data));
  }
  EditOutcome Run(Mode mode) {
    progress = {};
    return StereoToMono("$$UNTIT.VOC", mode, progress);
  }
  // The mono samples, after a check of the mono lead and the terminator.
  Bytes Samples() const {
    Bytes out = Get("$$EDIT.VOC");
    EXPECT_GE(out.size(), 33u);
    EXPECT_EQ(QueryHeader(out, kAskFileType), kTypeVocPlain);
    EXPECT_EQ(out.back(), 0);
    return Bytes(out.begin() + 32, out.end() - 1);
  }
  Bytes header;
  RecordingProgress progress;
};

TEST_F(StereoToMonoTest, TheMonoHeaderHasTheTimeConstantOfOneChannel) {
  // Written for 22050 Hz a channel: time constant 234 (a byte every 22 microseconds) gives
  // 212 (a sample every 44), 22727 samples a second as the stereo frames played.
  WriteSound(22050, 2, {200, 56, 10, 20});
  ASSERT_EQ(header[kExtendedTimeConstantOffset], 234);
  ASSERT_EQ(Run(Mode::Mix), EditOutcome::Written);
  Bytes out = Get("$$EDIT.VOC");
  ASSERT_EQ(out.size(), 32u + 2u + 1u);
  EXPECT_EQ(Bytes(out.begin(), out.begin() + 26), Bytes(header.begin(), header.begin() + 26));
  EXPECT_EQ(out[26], kBlockSoundData);
  EXPECT_EQ(out[kPlainTimeConstantOffset], 212);
  EXPECT_EQ(out[kPlainPackingOffset], 0);
  EXPECT_EQ(QueryHeader(out, kAskSampleRate), 22727);

  // The frame rate is kept for every time constant: the rate read from the header (10611
  // for 11025 Hz, 3500 for 4000 Hz) would have slowed the sound down.
  struct Case {
    int rate, stereoConstant, monoConstant;
  } cases[] = {{11025, 211, 166}, {8000, 194, 132}, {4000, 131, 6}, {3000, 90, 0}};
  for (const Case& c : cases) {
    WriteSound(c.rate, 2, {200, 56});
    ASSERT_EQ(header[kExtendedTimeConstantOffset], c.stereoConstant);
    ASSERT_EQ(Run(Mode::Left), EditOutcome::Written);
    EXPECT_EQ(Get("$$EDIT.VOC")[kPlainTimeConstantOffset], c.monoConstant) << c.rate;
  }
}

TEST_F(StereoToMonoTest, EveryPairGivesOneSampleAcrossChunks) {
  // 10000 pairs: the first chunk of 8192 bytes ends at pair 4096.
  Bytes data;
  for (int i = 0; i < 10000; i++) data.insert(data.end(), {uint8_t(i), uint8_t(128 + i % 100)});
  WriteSound(11025, 2, data);
  struct Case {
    Mode mode;
    const char* title;
  } cases[] = {{Mode::RemoveVocals, "    Removing Vocals    "},
               {Mode::Mix, "    Converting to Monophonic    "},
               {Mode::Left, "    Converting to Monophonic: Left Channel    "},
               {Mode::Right, "    Converting to Monophonic: Right Channel    "}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    ASSERT_EQ(Run(c.mode), EditOutcome::Written);
    Bytes out = Samples();
    ASSERT_EQ(out.size(), 10000u);
    for (int i = 0; i < 10000; i++) ASSERT_EQ(out[size_t(i)], MonoSample(data[2 * i], data[2 * i + 1], c.mode)) << i;
    EXPECT_EQ(progress.calls, (std::vector<std::string>{std::string("begin ") + c.title + " 20000", "8192", "16384",
                                                        "20000", "end"}));
  }
  Run(Mode::Left);
  EXPECT_EQ(Samples()[4096], 1);  // the left byte 0 of pair 4097, limited to 1
  EXPECT_EQ(Samples()[4097], 1);
}

TEST_F(StereoToMonoTest, AStrayLastByteHasNoPartnerAndIsLeftOut) {
  WriteSound(11025, 2, {255, 0, 10, 20, 99});
  ASSERT_EQ(Run(Mode::RemoveVocals), EditOutcome::Written);
  EXPECT_EQ(Samples(), (Bytes{1, 138}));
  // One pair is enough for a sound.
  WriteSound(11025, 2, {10, 20});
  ASSERT_EQ(Run(Mode::Right), EditOutcome::Written);
  EXPECT_EQ(Samples(), (Bytes{20}));
}

TEST_F(StereoToMonoTest, MonoSoundsAndSoundsWithoutAPairAreRefusedWithNoFile) {
  WriteSound(11025, 1, Bytes(100, 130));
  EXPECT_EQ(Run(Mode::Mix), EditOutcome::Nothing);
  WriteSound(11025, 2, {77});
  EXPECT_EQ(Run(Mode::Mix), EditOutcome::TooShort);
  WriteSound(11025, 2, {});
  EXPECT_EQ(Run(Mode::RemoveVocals), EditOutcome::TooShort);
  Put("$$UNTIT.VOC", Bytes(20, 7));
  EXPECT_EQ(Run(Mode::Left), EditOutcome::Nothing);
  EXPECT_EQ(StereoToMono("GONE.VOC", Mode::Left, progress), EditOutcome::Nothing);
  EXPECT_FALSE(Has("$$EDIT.VOC"));
}

}  // namespace
