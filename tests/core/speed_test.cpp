// Speed up and slow down: the chunk and splice lengths, the pieces a chunk becomes, and
// whole work files, mono and stereo, with the tail rules and the refusals.
#include "effects/speed.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "soundfile/voc.h"
#include "work_fixture.h"

namespace {

Bytes Joined(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// `count` bytes of `first` and then `rest` bytes of `second`.
Bytes Halves(int first, uint8_t a, int rest, uint8_t b) {
  return Joined({Bytes(size_t(first), a), Bytes(size_t(rest), b)});
}

// The crossfade of a constant `from` into a constant `to`: from + (to - from) x i / 100.
Bytes Fade(int from, int to) {
  Bytes bytes;
  for (int i = 0; i < 100; i++) bytes.push_back(uint8_t(from + (to - from) * i / 100));
  return bytes;
}

TEST(SpeedLengths, ChunkAndSpliceLengthsAreRoundedAndEven) {
  EXPECT_EQ(SpeedChunkLength(22050, SpeedDirection::Up), 1676);   // 1675.8
  EXPECT_EQ(SpeedChunkLength(22050, SpeedDirection::Down), 706);  // 705.6
  EXPECT_EQ(SpeedChunkLength(11025, SpeedDirection::Up), 838);    // 837.9
  EXPECT_EQ(SpeedChunkLength(9500, SpeedDirection::Up), 722);
  EXPECT_EQ(SpeedChunkLength(10000, SpeedDirection::Down), 320);
  EXPECT_EQ(SpeedChunkLength(8000, SpeedDirection::Down), 256);
  EXPECT_EQ(SpeedChunkLength(5000, SpeedDirection::Up), 380);
  EXPECT_EQ(SpeedChunkLength(3906, SpeedDirection::Down), 126);  // 124.99 made even

  EXPECT_EQ(SpliceLength(1676, 2.0f, SpeedDirection::Up), 470);   // 469 made even
  EXPECT_EQ(SpliceLength(1676, 1.1f, SpeedDirection::Up), 812);   // 811.8
  EXPECT_EQ(SpliceLength(722, 2.0f, SpeedDirection::Up), 230);    // 230.5 rounds to even
  EXPECT_EQ(SpliceLength(706, 1.5f, SpeedDirection::Down), 454);  // 453 made even
  EXPECT_EQ(SpliceLength(706, 2.0f, SpeedDirection::Down), 806);
  EXPECT_EQ(SpliceLength(320, 1.1f, SpeedDirection::Down), 132);  // 132.0

  EXPECT_EQ(TailSpliceLength(1000), 300);
  EXPECT_EQ(TailSpliceLength(404), 152);  // 151 made even, so stereo pairs stay whole
  EXPECT_EQ(TailSpliceLength(300), 126);  // 125 made even
}

TEST(SpeedPiece, SpeedingUpKeepsBothEndsOfTheChunkJoinedByACrossfade) {
  // 22050 Hz, 2.0 times: a chunk of 1676 becomes 840.
  Bytes piece = SpeedPiece(Halves(838, 100, 838, 200), 470, SpeedDirection::Up);
  EXPECT_EQ(piece, Joined({Bytes(370, 100), Fade(100, 200), Bytes(370, 200)}));
}

TEST(SpeedPiece, SlowingDownRepeatsTheChunksTailAfterACrossfade) {
  // 22050 Hz, 1.5 times: the last 454 bytes (from 252 on) are repeated; 706 becomes 1060.
  Bytes chunk = Halves(352, 60, 354, 160);
  Bytes piece = SpeedPiece(chunk, 454, SpeedDirection::Down);
  EXPECT_EQ(piece, Joined({Bytes(352, 60), Bytes(254, 160), Fade(160, 60), Bytes(354, 160)}));
  // 2.0 times: the splice of 806 is longer than the chunk, so the whole chunk is repeated:
  // 1312 bytes, not 1412.
  piece = SpeedPiece(chunk, 806, SpeedDirection::Down);
  EXPECT_EQ(piece, Joined({Bytes(352, 60), Bytes(254, 160), Fade(160, 60), Bytes(252, 60), Bytes(354, 160)}));
}

TEST(SpeedPiece, TheCrossfadeRoundsHalvesToEvenAndStaysInRange) {
  // 255 into 0: 255 x a with a = 1.0, 0.99, ... 0.5 at the 51st byte gives 127.5, rounded to 128.
  Bytes piece = SpeedPiece(Halves(100, 255, 100, 0), 100, SpeedDirection::Up);
  ASSERT_EQ(piece.size(), 100u);
  EXPECT_EQ(piece[0], 255);
  EXPECT_EQ(piece[50], 128);
  EXPECT_EQ(piece[99], 3);  // 255 x 0.01
}

class SpeedFilesTest : public CarriedHeaderTest {
 protected:
  EditOutcome Run(float factor, SpeedDirection direction) {
    progress = {};
    return ChangeSpeed("$$UNTIT.VOC", factor, direction, progress);
  }
};

TEST_F(SpeedFilesTest, EveryChunkIsSplicedAndAShortTailIsCopied) {
  // 10000 Hz up: W = 760; 2.0 times: V = 240 and every chunk becomes 380 bytes.
  Bytes chunk = Halves(380, 100, 380, 200);
  Bytes tail = Range(1, 299);
  WriteSound(10000, 1, Joined({chunk, chunk, tail}));
  ASSERT_EQ(Run(2.0f, SpeedDirection::Up), EditOutcome::Written);
  Bytes piece = Joined({Bytes(140, 100), Fade(100, 200), Bytes(140, 200)});
  EXPECT_EQ(Data(), Joined({piece, piece, tail}));
  int32_t length = 40 + 2 * 760 + 299 + 1;
  EXPECT_EQ(progress.calls, (std::vector<std::string>{"begin    Speeding Up Sound File   " + std::to_string(length),
                                                      "800", "1560", "1859", "end"}));

  // 10000 Hz down: W = 320; 1.5 times: V = 260, every chunk becomes 480 bytes.
  Bytes slow = Halves(160, 60, 160, 160);
  WriteSound(10000, 1, Joined({slow, slow, slow, tail}));
  ASSERT_EQ(Run(1.5f, SpeedDirection::Down), EditOutcome::Written);
  piece = Joined({Bytes(160, 60), Bytes(60, 160), Fade(160, 60), Bytes(160, 160)});
  EXPECT_EQ(Data(), Joined({piece, piece, piece, tail}));
  EXPECT_EQ(progress.calls.front(), "begin   Slowing Down Sound File   " + std::to_string(40 + 3 * 320 + 299 + 1));
}

TEST_F(SpeedFilesTest, ATailOf300BytesOrMoreIsSplicedWithItsOwnLength) {
  // A tail of 400 after one chunk up: V = 400 div 4 + 50 = 150, and it becomes 200 bytes.
  WriteSound(10000, 1, Joined({Bytes(760, 128), Halves(200, 90, 200, 190)}));
  ASSERT_EQ(Run(1.3f, SpeedDirection::Up), EditOutcome::Written);
  Bytes up = Data();
  // The chunk: V = 380 / 1.3 + 50 = 342.3, rounded to 342; 2 x 342 - 100 bytes.
  ASSERT_EQ(up.size(), 584u + 200u);
  EXPECT_EQ(Bytes(up.end() - 200, up.end()), Joined({Bytes(50, 90), Fade(90, 190), Bytes(50, 190)}));

  // A tail of 316 after one chunk of 320 down: V = 79 + 50, made even 130; its last 130
  // bytes are repeated, 346 in all.
  WriteSound(10000, 1, Joined({Bytes(320, 128), Halves(158, 90, 158, 190)}));
  ASSERT_EQ(Run(1.3f, SpeedDirection::Down), EditOutcome::Written);
  Bytes down = Data();
  ASSERT_EQ(down.size(), 416u + 346u);  // the chunk: V = 196, 320 + 196 - 100 bytes
  EXPECT_EQ(Bytes(down.end() - 346, down.end()),
            Joined({Bytes(158, 90), Bytes(58, 190), Fade(190, 190), Bytes(30, 190)}));
}

TEST_F(SpeedFilesTest, StereoPairsStayOnTheirSideThroughChunksTailsAndCrossfades) {
  // Left 50, right 200 everywhere: whatever is spliced, every left byte must stay 50 and
  // every right byte 200. The 9500 Hz stereo lead gives W = 722 up and 304 down; a tail of
  // 404 has an odd splice of 151 before it is made even, and one case ends on a stray byte.
  struct Case {
    SpeedDirection direction;
    float factor;
    int pairs;
    bool strayByte;
  } cases[] = {
      {SpeedDirection::Up, 2.0f, (722 + 404) / 2, false},  {SpeedDirection::Up, 1.1f, (722 + 404) / 2, true},
      {SpeedDirection::Down, 1.5f, (304 + 404) / 2, false}, {SpeedDirection::Down, 2.0f, (2 * 304 + 404) / 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.factor) + (c.direction == SpeedDirection::Up ? " up" : " down"));
    Bytes data;
    for (int i = 0; i < c.pairs; i++) data.insert(data.end(), {50, 200});
    if (c.strayByte) data.push_back(50);
    WriteSound(10000, 2, data);
    ASSERT_EQ(QueryHeader(lead, kAskSampleRate), 9500);
    ASSERT_EQ(Run(c.factor, c.direction), EditOutcome::Written);
    Bytes out = Data();
    ASSERT_GT(out.size(), 300u);
    for (size_t i = 0; i < out.size(); i++) ASSERT_EQ(out[i], i % 2 == 0 ? 50 : 200) << "byte " << i;
  }
}

TEST_F(SpeedFilesTest, ASoundWithNoWholeChunkAndNoTailWorthSplicingIsRefused) {
  WriteSound(10000, 1, Bytes(299, 100));
  EXPECT_EQ(Run(2.0f, SpeedDirection::Up), EditOutcome::TooShort);
  EXPECT_EQ(Run(1.1f, SpeedDirection::Down), EditOutcome::TooShort);
  EXPECT_FALSE(Has("$$EDIT.VOC"));
  Put("$$UNTIT.VOC", Bytes(20, 7));  // not even the 40 bytes a header needs
  EXPECT_EQ(Run(2.0f, SpeedDirection::Up), EditOutcome::TooShort);
  EXPECT_FALSE(Has("$$EDIT.VOC"));

  // Shorter than one chunk but 300 bytes or more: spliced as a tail, within the sound.
  WriteSound(10000, 1, Halves(200, 90, 200, 190));
  ASSERT_EQ(Run(2.0f, SpeedDirection::Up), EditOutcome::Written);
  EXPECT_EQ(Data(), Joined({Bytes(50, 90), Fade(90, 190), Bytes(50, 190)}));

  EXPECT_EQ(ChangeSpeed("GONE.VOC", 2.0f, SpeedDirection::Up, progress), EditOutcome::Nothing);
}

}  // namespace
