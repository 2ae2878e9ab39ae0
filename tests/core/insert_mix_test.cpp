// Insert, mix and insert silence on hand-built work files: where the new sound lands, the
// rate conversion, the sums and their limits, the lengths of silence, the points bounded to
// the samples, and the sounds refused together.
#include <gtest/gtest.h>

#include <string>

#include "effects/insert.h"
#include "effects/mix.h"
#include "effects/silence.h"
#include "effects/sound_point.h"
#include "soundfile/voc.h"
#include "work_fixture.h"

namespace {

// Concatenates the parts in order. The tests build both the expected sample runs and whole
// expected outputs (header followed by samples) from it.
Bytes Joined(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// Shorthand, so each expected output reads as Header(rate, channels) joined with its samples.
Bytes Header(int32_t rate, int channels) { return VocHeaderBytes(rate, channels); }

// Every edit below writes $$EDIT.VOC from the work file and leaves the work file itself as it was.
// Each case therefore starts from the same input, and its result is read back through Written.
class JoiningTest : public CoreWorkFileTest {
 protected:
  // The output's header and samples: everything but its terminator, which must be there.
  Bytes Written() {
    Bytes out = Get("$$EDIT.VOC");
    EXPECT_FALSE(out.empty());
    // Returning early on an empty output keeps pop_back off an empty vector, which is undefined
    // behaviour. The test's comparison then fails instead.
    if (out.empty()) return out;
    EXPECT_EQ(out.back(), 0) << "no terminator";
    out.pop_back();
    return out;
  }
  // A progress sink for the edits whose progress the tests do not check.
  NoProgress none;
};

TEST_F(JoiningTest, InsertPutsTheOtherSoundsSamplesAtThePoint) {
  Bytes work = Range(1, 10), other = {50, 51, 52};
  Put("WORK.VOC", SoundFile(Header(8000, 1), work));
  Put("OTHER.VOC", SoundFile(Header(8000, 1), other));
  struct Case {
    int32_t point;
    Bytes data;
  } cases[] = {
      {0, Joined({other, work})},
      {4, Joined({Range(1, 4), other, Range(5, 6)})},
      {10, Joined({work, other})},
      {99, Joined({work, other})},  // past the samples: at their end
      {-5, Joined({other, work})},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(InsertSound("WORK.VOC", "OTHER.VOC", c.point, none), EditOutcome::Written) << c.point;
    // The plain lead of each is 32 bytes: no sample of either is taken for header.
    EXPECT_EQ(Written(), Joined({Header(8000, 1), c.data})) << c.point;
  }
}

TEST_F(JoiningTest, InsertOfTheSameRateCopiesEveryByteAcrossChunks) {
  Bytes other;
  // The values cycle through 1..250, so any shifted, dropped or repeated byte changes the output.
  // The 10,000 bytes span more than two chunks of 4096.
  for (int i = 0; i < 10000; i++) other.push_back(uint8_t(1 + i % 250));
  // The work file is stereo, and point 2 falls between its two pairs.
  Put("WORK.VOC", SoundFile(Header(22050, 2), {10, 20, 30, 40}));
  Put("OTHER.VOC", SoundFile(Header(22050, 2), other));
  ASSERT_EQ(InsertSound("WORK.VOC", "OTHER.VOC", 2, none), EditOutcome::Written);
  EXPECT_EQ(Written(), Joined({Header(22050, 2), {10, 20}, other, {30, 40}}));
}

// Every byte twice, but the last of each chunk of 4096 once.
Bytes Doubled(const Bytes& bytes, size_t chunk, size_t unit) {
  Bytes out;
  // Works chunk by chunk. Within each chunk, every unit (1 byte for mono, a 2-byte pair for
  // stereo) is written twice, except the last unit, which is written once. Example: 5000 bytes in
  // chunks of 4096 give 2·4096−1 + 2·904−1 = 9998 bytes.
  for (size_t start = 0; start < bytes.size(); start += chunk) {
    size_t end = std::min(bytes.size(), start + chunk);
    for (size_t i = start; i < end; i += unit) {
      int times = i + unit >= end ? 1 : 2;
      for (int t = 0; t < times; t++) out.insert(out.end(), bytes.begin() + long(i), bytes.begin() + long(i + unit));
    }
  }
  return out;
}

TEST_F(JoiningTest, InsertOfHalfTheRateWritesEachByteTwiceButTheLastOfAChunk) {
  Bytes other;
  for (int i = 0; i < 5000; i++) other.push_back(uint8_t(1 + i % 200));
  Put("WORK.VOC", SoundFile(Header(22050, 1), {7, 8}));
  Put("OTHER.VOC", SoundFile(Header(11025, 1), other));
  RecordingProgress progress;
  ASSERT_EQ(InsertSound("WORK.VOC", "OTHER.VOC", 1, progress), EditOutcome::Written);
  // The new sound goes between the work file's 7 and 8, because the point is 1.
  Bytes expected = Joined({Header(22050, 1), {7}, Doubled(other, 4096, 1), {8}});
  EXPECT_EQ(Written(), expected);
  EXPECT_EQ(expected.size(), 32u + 2 + 2 * 5000 - 2);
  // Progress calls are kept as text, so the rate conversion must have shown this exact title.
  EXPECT_NE(std::find(progress.calls.begin(), progress.calls.end(), "title    Adjusting Sample Rate  "),
            progress.calls.end());
}

TEST_F(JoiningTest, StereoIsResampledByPairsSoEachChannelKeepsItsSide) {
  Bytes other;
  // The even (left) bytes vary while every odd (right) byte is 200. A pair split or swapped by the
  // resampling would put a 200 on the left side.
  for (int i = 0; i < 3000; i++) other.push_back(i % 2 == 0 ? uint8_t(10 + i % 100) : uint8_t(200));
  // Half the rate as the card plays it, although the headers report 9,500 and 4,500 Hz.
  ASSERT_EQ(QueryHeader(Header(10000, 2), kAskSampleRate), 9500);
  ASSERT_EQ(QueryHeader(Header(5000, 2), kAskSampleRate), 4500);
  Put("WORK.VOC", SoundFile(Header(10000, 2), {1, 2}));
  Put("OTHER.VOC", SoundFile(Header(5000, 2), other));
  // Point 2 is the end of the two-byte work file, so the resampled sound is appended.
  ASSERT_EQ(InsertSound("WORK.VOC", "OTHER.VOC", 2, none), EditOutcome::Written);
  EXPECT_EQ(Written(), Joined({Header(10000, 2), {1, 2}, Doubled(other, 4096, 2)}));
}

TEST_F(JoiningTest, ResamplePairsStepsOverWholePairs) {
  // A step of 2 keeps every other pair. A step of 0.5 gives the first pair twice and the last
  // whole pair once, dropping the odd fifth byte. A step of 0 gives nothing.
  EXPECT_EQ(ResamplePairs({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 2.0f), (Bytes{1, 2, 5, 6, 9, 10}));
  EXPECT_EQ(ResamplePairs({1, 2, 3, 4, 5}, 0.5f), (Bytes{1, 2, 1, 2, 3, 4}));
  EXPECT_EQ(ResamplePairs({1, 2}, 0.0f), Bytes{});
}

TEST_F(JoiningTest, AStereoPointFallsOnThePairBeforeIt) {
  Put("WORK.VOC", SoundFile(Header(11025, 2), {1, 2, 3, 4, 5, 6}));
  Put("OTHER.VOC", SoundFile(Header(11025, 2), {90, 91}));
  // The odd point 3 in a stereo file moves back to 2, between pairs, so a sample is never split
  // from its partner.
  ASSERT_EQ(InsertSound("WORK.VOC", "OTHER.VOC", 3, none), EditOutcome::Written);
  EXPECT_EQ(Written(), Joined({Header(11025, 2), {1, 2, 90, 91, 3, 4, 5, 6}}));
  // Zero seconds of silence add nothing at any point, so the output equals the work file.
  ASSERT_EQ(InsertSilence("WORK.VOC", 5, 0.0f, none), EditOutcome::Written);
  EXPECT_EQ(Written(), Joined({Header(11025, 2), {1, 2, 3, 4, 5, 6}}));
}

TEST_F(JoiningTest, SoundsThatCannotBeJoinedAreRefusedWithNoFileWritten) {
  Bytes packed = SoundFile(Header(8000, 1), {1, 2, 3});
  // Changing only the packing byte of an otherwise plain file is enough to have it refused as
  // packed.
  packed[kPlainPackingOffset] = kPackAdpcm4;
  // A file that starts with the RIFF tag, padded with ones to 60 bytes.
  Bytes wave = {'R', 'I', 'F', 'F'};
  wave.resize(60, 1);
  Put("MONO.VOC", SoundFile(Header(8000, 1), {1, 2, 3}));
  Put("FAST.VOC", SoundFile(Header(22050, 1), {1, 2, 3}));
  Put("STEREO.VOC", SoundFile(Header(8000, 2), {1, 2, 3, 4}));
  Put("PACKED.VOC", packed);
  Put("WAVE.VOC", wave);
  struct Case {
    const char* other;
    Joining joining;
    const char* words;  // "" when it is not refused
  } cases[] = {
      {"STEREO.VOC", Joining::Insert, "  The sounds differ: one is stereo, the other mono  "},
      {"STEREO.VOC", Joining::Mix, "  The sounds differ: one is stereo, the other mono  "},
      {"FAST.VOC", Joining::Mix, "  The sounds differ in sample rate: they cannot be mixed  "},
      {"FAST.VOC", Joining::Insert, ""},
      {"PACKED.VOC", Joining::Insert, "  The other sound is packed: unpack it first  "},
      {"WAVE.VOC", Joining::Mix, "  The other sound is not an 8-bit VOC sound: open and save it first  "},
      {"GONE.VOC", Joining::Insert, "  The other sound cannot be read  "},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(JoiningRefusal("MONO.VOC", c.other, c.joining), c.words) << c.other;
    // Accepted cases are skipped, so no $$EDIT.VOC is written. Otherwise the Has check of every
    // later case would fail. Different rates are accepted for insertion, which resamples, but not
    // for mixing.
    if (std::string(c.words).empty()) continue;
    EditOutcome outcome = c.joining == Joining::Insert ? InsertSound("MONO.VOC", c.other, 0, none)
                                                       : MixSound("MONO.VOC", c.other, 0, 1.0f, none);
    EXPECT_EQ(outcome, EditOutcome::Nothing) << c.other;
    EXPECT_FALSE(Has("$$EDIT.VOC")) << c.other;
  }
  // A mono work file is refused the other way round as well.
  EXPECT_NE(JoiningRefusal("STEREO.VOC", "MONO.VOC", Joining::Insert), "");
}

TEST(MixBytes, SumsAreLimitedToOneAndTwoHundredFiftyFive) {
  struct Case {
    uint8_t own, added;
    float volume;
    uint8_t mixed;
  } cases[] = {
      {200, 200, 1.0f, 255},  // 272
      {10, 20, 1.0f, 1},      // -98, never 0
      {128, 128, 1.0f, 128},
      {100, 160, 0.5f, 116},  // 100 + 16
      {128, 129, 0.5f, 128},  // 128.5 to even
      {128, 131, 0.5f, 130},  // 129.5 to even
      {128, 228, 2.0f, 255},
  };
  // MixedByte is own + (added − 128) × volume, rounded half to even and held to 1..255. For
  // example, 200 + 72 = 272 becomes 255, and 100 + 32 × 0.5 = 116.
  for (const Case& c : cases) EXPECT_EQ(MixedByte(c.own, c.added, c.volume), c.mixed) << int(c.own) << " " << int(c.added);
  // AppendedByte is 128 + (byte − 128) × volume, rounded down and held to 1..255. For example, 0
  // at 0.5 gives 64 and 0 at 1.5 gives −64, so 1. At volume 1 the byte is kept unchanged, even 0.
  EXPECT_EQ(AppendedByte(0, 0.5f), 64);
  EXPECT_EQ(AppendedByte(131, 0.5f), 129);  // 129.5 rounded down
  EXPECT_EQ(AppendedByte(0, 1.5f), 1);
  EXPECT_EQ(AppendedByte(255, 2.0f), 255);
  EXPECT_EQ(AppendedByte(0, 1.0f), 0);  // copied as it is
}

TEST_F(JoiningTest, MixAddsTheOtherSoundFromThePointOn) {
  Put("WORK.VOC", SoundFile(Header(8000, 1), {100, 110, 120, 130}));
  Put("LONG.VOC", SoundFile(Header(8000, 1), {200, 10, 150, 160}));
  Put("SHORT.VOC", SoundFile(Header(8000, 1), {138}));
  struct Case {
    const char* other;
    int32_t point;
    float volume;
    Bytes data;
  } cases[] = {
      // The longer other sound goes on past the end, unchanged at volume 1.
      {"LONG.VOC", 2, 1.0f, {100, 110, 192, 12, 150, 160}},
      // At 0.5 its sums are rounded and its rest rounded down.
      {"LONG.VOC", 2, 0.5f, {100, 110, 156, 71, 139, 144}},
      // A shorter one leaves the rest of the work file as it was.
      {"SHORT.VOC", 1, 1.0f, {100, 120, 120, 130}},
      // At the end the other sound is appended.
      {"LONG.VOC", 4, 1.0f, {100, 110, 120, 130, 200, 10, 150, 160}},
      {"LONG.VOC", 400, 0.5f, {100, 110, 120, 130, 164, 69, 139, 144}},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(MixSound("WORK.VOC", c.other, c.point, c.volume, none), EditOutcome::Written) << c.other;
    EXPECT_EQ(Written(), Joined({Header(8000, 1), c.data})) << c.other << " " << c.point;
  }
}

TEST_F(JoiningTest, MixAtTheEndAtHalfVolumeTurnsAZeroInto64) {
  Put("WORK.VOC", SoundFile(Header(8000, 1), {100}));
  Put("ZERO.VOC", SoundFile(Header(8000, 1), {0, 0}));
  ASSERT_EQ(MixSound("WORK.VOC", "ZERO.VOC", 1, 0.5f, none), EditOutcome::Written);
  // Both zeros fall past the one-byte work file: 128 + (0 − 128) × 0.5 = 64.
  EXPECT_EQ(Written(), Joined({Header(8000, 1), {100, 64, 64}}));
}

TEST_F(JoiningTest, SilenceIsTheRateTimesTheSecondsDoubledForStereo) {
  Put("MONO.VOC", SoundFile(Header(8000, 1), {1, 2, 3, 4}));
  Put("STEREO.VOC", SoundFile(Header(8000, 2), {1, 2, 3, 4}));
  // Stereo silence is sized from the rate the header reports, not from the value put into Header.
  int32_t stereoRate = QueryHeader(Header(8000, 2), kAskSampleRate);
  struct Case {
    const char* file;
    int32_t point;
    float seconds;
    Bytes data;
  } cases[] = {
      {"MONO.VOC", 2, 0.0f, {1, 2, 3, 4}},  // the last sample stays a sample
      {"MONO.VOC", 2, 0.001f, {1, 2, 128, 128, 128, 128, 128, 128, 128, 128, 3, 4}},
      {"MONO.VOC", 9, 0.0005f, {1, 2, 3, 4, 128, 128, 128, 128}},
      {"MONO.VOC", 0, 3.0f, Joined({Bytes(24000, 128), {1, 2, 3, 4}})},
      {"STEREO.VOC", 2, 2.0f, Joined({{1, 2}, Bytes(size_t(2 * stereoRate * 2), 128), {3, 4}})},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(InsertSilence(c.file, c.point, c.seconds, none), EditOutcome::Written) << c.file << " " << c.seconds;
    bool stereo = std::string(c.file) == "STEREO.VOC";
    EXPECT_EQ(Written(), Joined({Header(8000, stereo ? 2 : 1), c.data})) << c.file << " " << c.seconds;
  }
  // 11025 × 0.5 = 5512.5 rounds to the even 5512, then it is doubled for the second channel.
  EXPECT_EQ(SilenceBytes(11025, 0.5f, true), 2 * 5512);  // 5512.5 to even
}

TEST_F(JoiningTest, PointsOfTimeCountWholeFramesWithinTheSamples) {
  Put("STEREO.VOC", SoundFile(Header(11000, 2), Bytes(22000, 128)));
  Put("MONO.VOC", SoundFile(Header(8000, 1), Bytes(11000, 128)));
  PlacedSound stereo = *ReadPlacedSound("STEREO.VOC"), mono = *ReadPlacedSound("MONO.VOC");
  // The stereo file's samples start 8 bytes later than the mono file's (40 against 32).
  EXPECT_EQ(stereo.dataOffset, 40);
  EXPECT_EQ(stereo.dataLength, 22000);
  EXPECT_EQ(mono.dataOffset, 32);
  // A time becomes rate × seconds frames, rounded, times the channel count, then bounded like any
  // other point.
  EXPECT_EQ(PointOfTime(0.5f, stereo), BoundPoint(2 * int32_t(std::nearbyint(0.5 * stereo.rate)), stereo));
  EXPECT_EQ(PointOfTime(1.0f, mono), 8000);
  // 100 s would be 800,000 bytes, but the point is held to the 11,000 samples.
  EXPECT_EQ(PointOfTime(100.0f, mono), 11000);
  EXPECT_EQ(BoundPoint(11001, mono), 11000);
  // Stereo points round down to a pair start (7 becomes 6), and negative points become 0.
  EXPECT_EQ(BoundPoint(7, stereo), 6);
  EXPECT_EQ(BoundPoint(-1, stereo), 0);
}

}  // namespace
