// Stereo panning: the gains of the ten steps on hand-worked pairs, their limits, short
// sounds, a stray last byte, the count of pairs across chunks, and the refusal of mono.
#include "effects/pan.h"

#include <gtest/gtest.h>

#include <string>

#include "soundfile/voc.h"
#include "work_fixture.h"

namespace {

// `count` pairs (left, right), then `stray` extra left bytes.
Bytes Pairs(int count, uint8_t left, uint8_t right, int stray = 0) {
  Bytes data;
  for (int i = 0; i < count; i++) data.insert(data.end(), {left, right});
  data.insert(data.end(), size_t(stray), left);
  return data;
}

class PanFilesTest : public CoreWorkFileTest {
 protected:
  void WriteSound(int channels, const Bytes& data) {
    Bytes header = VocHeaderBytes(11025, channels);
    header.resize(40, 128);
    Put("$$UNTIT.VOC", SoundFile(header, data));
  }
  // The panned samples, after a check of the carried header and the terminator.
  Bytes Run(bool leftToRight) {
    progress = {};
    EXPECT_EQ(PanSound("$$UNTIT.VOC", leftToRight, progress), EditOutcome::Written);
    Bytes in = Get("$$UNTIT.VOC"), out = Get("$$EDIT.VOC");
    EXPECT_EQ(out.size(), in.size());
    EXPECT_EQ(Bytes(out.begin(), out.begin() + 40), Bytes(in.begin(), in.begin() + 40));
    EXPECT_EQ(out.back(), 0);
    return Bytes(out.begin() + 40, out.end() - 1);
  }
  // Pair k (counted from 1) of the panned samples.
  static std::pair<int, int> Pair(const Bytes& data, int k) { return {data[size_t(2 * k - 2)], data[size_t(2 * k - 1)]}; }
  RecordingProgress progress;
};

TEST_F(PanFilesTest, TheGainsTakeTenStepsOverTheSound) {
  // 40 bytes: K = 2, a step before pairs 2, 4 ... 20.
  WriteSound(2, Pairs(20, 200, 56));
  Bytes out = Run(true);
  EXPECT_EQ(Pair(out, 1), std::pair(200, 121));  // 72 x 1.0; round(-72 x 0.1) = -7
  EXPECT_EQ(Pair(out, 2), std::pair(193, 114));  // 72 x 0.9 = 64.8; -72 x 0.2 = -14.4
  EXPECT_EQ(Pair(out, 3), std::pair(193, 114));
  EXPECT_EQ(Pair(out, 20), std::pair(128, 49));  // about 0; -72 x 1.1 = -79.2
  EXPECT_EQ(progress.calls.front(), "begin   Stereo Panning Left to Right Channels   81");

  out = Run(false);
  EXPECT_EQ(Pair(out, 1), std::pair(135, 56));
  EXPECT_EQ(Pair(out, 2), std::pair(142, 63));
  EXPECT_EQ(Pair(out, 20), std::pair(207, 128));
  EXPECT_EQ(progress.calls.front(), "begin   Stereo Panning Right to Left Channels   81");
}

TEST_F(PanFilesTest, ResultsAreLimitedTo1And255) {
  // At the end the rising side has 1.1: 255 gives 140 over silence, 0 gives -141.
  WriteSound(2, Pairs(20, 0, 255));
  EXPECT_EQ(Pair(Run(true), 20), std::pair(128, 255));
  EXPECT_EQ(Pair(Run(false), 20), std::pair(1, 128));
}

TEST_F(PanFilesTest, AShortSoundStepsAtEveryPairAndStopsAfterTen) {
  // 10 bytes give K = 0: every pair steps instead.
  WriteSound(2, Pairs(5, 200, 56));
  Bytes out = Run(true);
  EXPECT_EQ(Pair(out, 1), std::pair(193, 114));
  EXPECT_EQ(Pair(out, 5), std::pair(164, 85));  // 72 x 0.5; -72 x 0.6 = -43.2
  // 30 bytes give K = 1 and 15 pairs: after the tenth step the falling side stays silent
  // instead of turning over, the rising side at 1.1.
  WriteSound(2, Pairs(15, 200, 56));
  out = Run(true);
  for (int k = 10; k <= 15; k++) EXPECT_EQ(Pair(out, k), std::pair(128, 49)) << "pair " << k;
}

TEST_F(PanFilesTest, AStrayLastByteIsALeftByteAndMovesNothing) {
  // 41 bytes: K = 2, ten steps by pair 20, then a left byte without its right.
  WriteSound(2, Pairs(20, 200, 56, 1));
  Bytes out = Run(false);
  ASSERT_EQ(out.size(), 41u);
  EXPECT_EQ(Pair(out, 20), std::pair(207, 128));
  EXPECT_EQ(out.back(), 207);  // the left side's 1.1
}

TEST_F(PanFilesTest, PairsAreCountedAcrossChunks) {
  // 20000 bytes: K = 1000; pair 4096 ends the first chunk of 8192 bytes.
  WriteSound(2, Pairs(10000, 200, 56));
  Bytes out = Run(true);
  EXPECT_EQ(Pair(out, 3999), std::pair(178, 99));  // three steps: 72 x 0.7 = 50.4; -72 x 0.4 = -28.8
  EXPECT_EQ(Pair(out, 4000), std::pair(171, 92));  // four: 72 x 0.6 = 43.2; -72 x 0.5 = -36
  EXPECT_EQ(Pair(out, 4097), std::pair(171, 92));
  EXPECT_EQ(Pair(out, 5000), std::pair(164, 85));  // five: 36; -43.2
}

TEST_F(PanFilesTest, AMonoSoundIsRefusedWithNoFile) {
  WriteSound(1, Pairs(20, 200, 56));
  EXPECT_EQ(PanSound("$$UNTIT.VOC", true, progress), EditOutcome::Nothing);
  EXPECT_FALSE(Has("$$EDIT.VOC"));
  EXPECT_EQ(PanSound("GONE.VOC", true, progress), EditOutcome::Nothing);
}

}  // namespace
