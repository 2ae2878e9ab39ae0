// Echo: the delay and sample arithmetic, the whole sound's repeating and single echoes on
// work files (the last piece, the limits, stereo), and the block tool's echo with its tail.
#include "effects/echo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "effects/operations.h"
#include "soundfile/voc.h"
#include "work_fixture.h"

namespace {

// `count` bytes of silence with the bytes of `set` at their indexes.
Bytes Silence(size_t count, const std::map<size_t, uint8_t>& set = {}) {
  Bytes bytes(count, 128);
  for (const auto& [at, value] : set) bytes[at] = value;
  return bytes;
}

Bytes Joined(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

TEST(EchoArithmetic, DelayBytesAreRoundedAndEvenForStereo) {
  EXPECT_EQ(EchoDelayBytes(22050, 100, false), 2205);
  EXPECT_EQ(EchoDelayBytes(22050, 100, true), 2206);
  EXPECT_EQ(EchoDelayBytes(11000, 100, false), 1100);
  EXPECT_EQ(EchoDelayBytes(9500, 61, false), 580);  // 579.5 rounds to even
  EXPECT_EQ(EchoDelayBytes(9500, 62, true), 590);   // 589 made even
}

TEST(EchoArithmetic, TheLongestDelayDependsOnTheLead) {
  EXPECT_EQ(EchoMostMilliseconds(kTypeVocPlain, 44100), 400);
  EXPECT_EQ(EchoMostMilliseconds(kTypeVocExtendedStereo, 44100), 400);
  EXPECT_EQ(EchoMostMilliseconds(kTypeVocExtendedMono, 35001), 200);
  EXPECT_EQ(EchoMostMilliseconds(kTypeVocExtendedMono, 35000), 300);
}

TEST(EchoArithmetic, SampleWithItsSourceIsRoundedAndLimited) {
  const struct {
    uint8_t x, source;
    float volume;
    uint8_t expected;
  } cases[] = {
      {200, 200, 0.5f, 236}, {128, 128, 0.5f, 128}, {255, 255, 0.5f, 255},
      {0, 0, 0.5f, 2},       // -64 is limited to 2, not 1
      {0, 128, 0.5f, 2},     // 0 would read as the end of the sound
      {1, 128, 0.5f, 1},     // 1 itself stays
      {129, 129, 0.5f, 130}, // 129.5 rounds to even
      {130, 129, 0.5f, 130}, // 130.5 rounds to even
      {100, 228, 2.5f, 255},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EchoSample(c.x, c.source, c.volume), c.expected) << int(c.x) << " " << int(c.source);
  }
}

class EchoFilesTest : public CarriedHeaderTest {
 protected:
  EditOutcome Run(int32_t milliseconds, float volume, bool repeating) {
    progress = {};
    return EchoSoundFile("$$UNTIT.VOC", milliseconds, volume, repeating, progress);
  }
};

TEST_F(EchoFilesTest, AnImpulseRepeatsEveryDelayDecayingOrSoundsOnce) {
  // 10000 Hz, 60 ms: S = 600, chunks of 1200. 2700 bytes: the last piece of 300 is shorter
  // than the delay, padded to 600, so the echo rings on to 3000 bytes.
  WriteSound(10000, 1, Silence(2700, {{0, 228}}));
  ASSERT_EQ(Run(60, 0.5f, true), EditOutcome::Written);
  // 100, 50, 25, 12.5 (rounded to 12), 6: each echo of the one before.
  EXPECT_EQ(Data(), Silence(3000, {{0, 228}, {600, 178}, {1200, 153}, {1800, 140}, {2400, 134}}));
  EXPECT_EQ(progress.calls, (std::vector<std::string>{"begin    Echoing Sound File    2741", "1240", "2440",
                                                      "2740", "end"}));

  ASSERT_EQ(Run(60, 0.5f, false), EditOutcome::Written);
  EXPECT_EQ(Data(), Silence(3000, {{0, 228}, {600, 178}}));
}

TEST_F(EchoFilesTest, ALastPieceLongerThanTheDelayEchoesItsOwnFirstPart) {
  // 3300 bytes: a last piece of 900; its last 300 bytes echo its first 300 as they were read.
  WriteSound(10000, 1, Silence(3300, {{0, 228}, {2450, 228}}));
  ASSERT_EQ(Run(60, 0.5f, true), EditOutcome::Written);
  EXPECT_EQ(Data(), Silence(3300, {{0, 228}, {600, 178}, {1200, 153}, {1800, 140}, {2400, 134}, {2450, 228},
                                   {3050, 178}}));
  ASSERT_EQ(Run(60, 0.5f, false), EditOutcome::Written);
  EXPECT_EQ(Data(), Silence(3300, {{0, 228}, {600, 178}, {2450, 228}, {3050, 178}}));
}

TEST_F(EchoFilesTest, DelayAndVolumeAreBroughtIntoTheirRanges) {
  WriteSound(10000, 1, Silence(9000, {{0, 228}}));
  // 30 ms is taken as 60, 900 as the longest, 400 ms; at 400 ms the last 1000 bytes are
  // padded to a whole delay of 4000.
  ASSERT_EQ(Run(30, 0.5f, false), EditOutcome::Written);
  EXPECT_EQ(Data(), Silence(9000, {{0, 228}, {600, 178}}));
  ASSERT_EQ(Run(900, 0.5f, false), EditOutcome::Written);
  EXPECT_EQ(Data(), Silence(12000, {{0, 228}, {4000, 178}}));
  // A volume above 1 would make repeating echoes grow without end; it counts as 1.
  ASSERT_EQ(Run(400, 2.0f, true), EditOutcome::Written);
  EXPECT_EQ(Data(), Silence(12000, {{0, 228}, {4000, 228}, {8000, 228}}));
}

TEST_F(EchoFilesTest, AnExtendedMonoLeadHasAShorterLongestDelayAndChunksOfOneDelay) {
  // The stereo lead with its mode byte set to mono: an extended mono lead reading 20000 Hz.
  lead = VocHeaderBytes(10000, 2);
  lead[kExtendedModeOffset] = 0;
  ASSERT_EQ(QueryHeader(lead, kAskFileType), kTypeVocExtendedMono);
  ASSERT_EQ(QueryHeader(lead, kAskSampleRate), 20000);
  Put("$$UNTIT.VOC", SoundFile(lead, Silence(8000, {{0, 228}})));
  // 900 ms are lowered to 300: S = 6000. The last 2000 bytes are a piece of their own,
  // shorter than the delay, so the echo rings on to 12000 bytes.
  ASSERT_EQ(Run(900, 0.5f, false), EditOutcome::Written);
  EXPECT_EQ(Data(), Silence(12000, {{0, 228}, {6000, 178}}));
}

TEST_F(EchoFilesTest, StereoEchoesLandOnTheirOwnChannel) {
  // The stereo lead for 10000 Hz reads as 9500 Hz: 62 ms are 589 bytes, made 590.
  WriteSound(10000, 2, Silence(3540, {{0, 228}, {1, 28}}));
  ASSERT_EQ(QueryHeader(lead, kAskSampleRate), 9500);
  ASSERT_EQ(Run(62, 0.5f, false), EditOutcome::Written);
  EXPECT_EQ(Data(), Silence(3540, {{0, 228}, {1, 28}, {590, 178}, {591, 78}}));
}

TEST_F(EchoFilesTest, ASoundNoLongerThanTheDelayIsRefused) {
  WriteSound(10000, 1, Silence(600, {{0, 228}}));
  EXPECT_EQ(Run(60, 0.5f, true), EditOutcome::TooShort);
  EXPECT_FALSE(Has("$$EDIT.VOC"));
  WriteSound(10000, 1, Silence(601, {{0, 228}}));
  ASSERT_EQ(Run(60, 0.5f, true), EditOutcome::Written);
  EXPECT_EQ(Data(), Silence(601, {{0, 228}, {600, 178}}));

  EXPECT_EQ(Run(60, 0.0f, true), EditOutcome::Nothing);
  EXPECT_EQ(EchoSoundFile("GONE.VOC", 60, 0.5f, true, progress), EditOutcome::Nothing);
}

// The block tool, run on a block of a 5000 Hz sound as the editor runs it: 60 ms are 300
// bytes.
class BlockEchoTest : public EchoFilesTest {
 protected:
  // Four bytes before the block, the block at offset 44, two bytes after it.
  EditOutcome RunOn(int rate, int channels, const Bytes& block, const std::string& text) {
    WriteSound(rate, channels, Joined({{10, 20, 30, 40}, block, {50, 60}}));
    std::optional<OperationRequest> request = BlockToolRequest(text);
    EXPECT_TRUE(request.has_value());
    if (!request) return EditOutcome::Nothing;
    int32_t markA = 44, markB = 44 + int32_t(block.size());
    return RunOperation(*request->operation, "$$UNTIT.VOC", BlockMarks{markA, markB}, request->parameters, progress);
  }
  // The output around the replaced block.
  Bytes Around(const Bytes& replacement) const { return Joined({{10, 20, 30, 40}, replacement, {50, 60}}); }
};

TEST_F(BlockEchoTest, TheBlockToolsTextCarriesDelayAndVolume) {
  std::optional<OperationRequest> request = BlockToolRequest("5250*.5");
  ASSERT_TRUE(request.has_value());
  EXPECT_EQ(request->operation->id, OperationId::Echo);
  const EchoSettings& echo = std::get<EchoSettings>(request->parameters);
  EXPECT_EQ(echo.Milliseconds, 250);
  EXPECT_EQ(echo.Volume, 0.5f);
  EXPECT_FALSE(echo.Repeating);
}

TEST_F(BlockEchoTest, OneEchoWithItsTailPastAShortBlock) {
  // 100 bytes with d = 300: the block, 200 bytes of silence, then its echo: 400 bytes.
  ASSERT_EQ(RunOn(5000, 1, Bytes(100, 200), "560*.5"), EditOutcome::Written);
  EXPECT_EQ(Data(), Around(Joined({Bytes(100, 200), Bytes(200, 128), Bytes(100, 164)})));
  EXPECT_NE(std::find(progress.calls.begin(), progress.calls.end(), "title  Echoing Sound File Block "),
            progress.calls.end());

  // 500 bytes: the first 300 unchanged, then the block over its echo, then 100 bytes of
  // tail: 600 bytes, cut at twice the delay.
  ASSERT_EQ(RunOn(5000, 1, Bytes(500, 200), "560*.5"), EditOutcome::Written);
  EXPECT_EQ(Data(), Around(Joined({Bytes(300, 200), Bytes(200, 236), Bytes(100, 164)})));
}

TEST_F(BlockEchoTest, ALongBlockEchoesOnceAcrossChunksAndKeepsItsLength) {
  // Chunks of 600: the impulse at 650 takes its source from the chunk before, and the echo
  // at 300 is not echoed again at 600.
  ASSERT_EQ(RunOn(5000, 1, Silence(1300, {{0, 228}, {650, 228}}), "560*.5"), EditOutcome::Written);
  EXPECT_EQ(Data(), Around(Silence(1300, {{0, 228}, {300, 178}, {650, 228}, {950, 178}})));
}

TEST_F(BlockEchoTest, AStereoBlocksEchoLandsOnItsOwnChannel) {
  // 9500 Hz stereo: 62 ms are 589 bytes, made 590.
  ASSERT_EQ(RunOn(10000, 2, Silence(1300, {{0, 228}, {1, 28}}), "562*.5"), EditOutcome::Written);
  EXPECT_EQ(Data(), Around(Silence(1300, {{0, 228}, {1, 28}, {590, 178}, {591, 78}})));
}

TEST_F(BlockEchoTest, ATextWithoutAnEchoLeavesTheBlockAsItWas) {
  for (const char* text : {"5250", "5*.5", "5250*-.5"}) {
    ASSERT_EQ(RunOn(5000, 1, Bytes(100, 200), text), EditOutcome::Written) << text;
    EXPECT_EQ(Data(), Around(Bytes(100, 200))) << text;
  }
}

}  // namespace
