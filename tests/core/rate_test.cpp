// Change sample rate on hand-built work files: the new time constant and lead, the samples
// resampled chunk by chunk, stereo pairs kept together, and the rates refused.
#include "effects/rate.h"

#include <gtest/gtest.h>

#include "effects/operations.h"
#include "sound_fixtures.h"
#include "work_fixture.h"

namespace {

using voc_fixture::Join;

// An extended lead for `timeConstant` (mode 1 stereo, 0 mono), 40 bytes.
Bytes ExtendedLead(uint8_t timeConstant, uint8_t mode) {
  return Join({voc_fixture::FileHeader(), voc_fixture::Extended(timeConstant, mode),
               voc_fixture::Sound(timeConstant, {})});
}

Bytes WithByte(Bytes bytes, size_t at, uint8_t value) {
  bytes.at(at) = value;
  return bytes;
}

class ChangeSampleRateTest : public CoreWorkFileTest {
 protected:
  EditOutcome Change(const Bytes& file, int32_t rate) {
    Put("SONG.VOC", file);
    return ChangeSampleRate("SONG.VOC", rate, none);
  }
  NoProgress none;
};

TEST_F(ChangeSampleRateTest, PlainMonoLeadGetsTheNewTimeConstantAndEachChunkIsResampledFromItsStart) {
  // 8000 Hz (K 131) to 4000 Hz (K 6): the step is exactly 2. The carried 40 bytes hold the
  // first 8 samples, which go along unchanged.
  Bytes lead = Join({voc_fixture::FileHeader(), voc_fixture::Sound(131, {})});
  Bytes carried = Join({lead, Range(1, 8)});
  Bytes data = voc_fixture::Ramp(4099);
  ASSERT_EQ(Change(Join({carried, data, {0}}), 4000), EditOutcome::Written);

  Bytes expected = WithByte(carried, 30, 6);
  for (size_t i = 0; i < 4096; i += 2) expected.push_back(data[i]);
  // The last chunk of 3 bytes starts again at its own first byte.
  expected.push_back(data[4096]);
  expected.push_back(data[4098]);
  expected.push_back(0);
  EXPECT_EQ(Get("$$EDIT.VOC"), expected);
}

TEST_F(ChangeSampleRateTest, NewRate8000OnAPlainLeadGivesTimeConstant131) {
  // From 10000 Hz (K 156): step 10000 / 8000 = 1.25 picks bytes 1, 2, 3, 4, 6, 7, 8, 9.
  Bytes carried = Join({voc_fixture::FileHeader(), voc_fixture::Sound(156, {}), Bytes(8, 128)});
  ASSERT_EQ(Change(Join({carried, {11, 12, 13, 14, 15, 16, 17, 18, 19, 20}, {0}}), 8000), EditOutcome::Written);
  EXPECT_EQ(Get("$$EDIT.VOC"), Join({WithByte(carried, 30, 131), {11, 12, 13, 14, 16, 17, 18, 19}, {0}}));
}

TEST_F(ChangeSampleRateTest, AnExtendedMonoLeadBelow23000BecomesAPlainLead) {
  // 10000 Hz to 11025: K = 256 - 90 = 166, the step 10000 / 11111.1 = 0.9 repeats byte 1.
  Bytes lead = ExtendedLead(156, 0);
  ASSERT_EQ(Change(Join({lead, {21, 22, 23, 24}, {0}}), 11025), EditOutcome::Written);
  Bytes plain = Join({Bytes(lead.begin(), lead.begin() + 26), Bytes(lead.begin() + 34, lead.end())});
  ASSERT_EQ(plain.size(), 32u);
  EXPECT_EQ(Get("$$EDIT.VOC"), Join({WithByte(plain, 30, 166), {21, 21, 22, 23}, {0}}));
}

TEST_F(ChangeSampleRateTest, AnExtendedMonoLeadAt23000StaysExtended) {
  Bytes lead = ExtendedLead(156, 0);
  ASSERT_EQ(Change(Join({lead, {21, 22, 23, 24}, {0}}), 23000), EditOutcome::Written);
  Bytes edited = Get("$$EDIT.VOC");
  ASSERT_GE(edited.size(), 40u);
  // K = 256 - 43 in the sound-data block and as the extended block's high byte.
  EXPECT_EQ(Bytes(edited.begin(), edited.begin() + 40), WithByte(WithByte(lead, 31, 213), 38, 213));
}

TEST_F(ChangeSampleRateTest, StereoAt22050GetsTimeConstant234AndLeftStaysLeft) {
  // Written for 11025 Hz (K 211), read back as 10611 Hz per channel: the step on pairs is
  // 21222 / 45454.5 = 0.467, so the pairs come 1, 1, 1, 2, 2.
  Bytes lead = VocHeaderBytes(11025, 2);
  ASSERT_EQ(lead.size(), 40u);
  ASSERT_EQ(Change(Join({lead, {10, 200, 11, 201, 12, 202}, {0}}), 22050), EditOutcome::Written);
  Bytes header = WithByte(WithByte(lead, 31, 234), 38, 234);
  EXPECT_EQ(Get("$$EDIT.VOC"), Join({header, {10, 200, 10, 200, 10, 200, 11, 201, 11, 201}, {0}}));
}

TEST_F(ChangeSampleRateTest, StereoPairsStayWholeAcrossChunks) {
  // A step of 1.5 on byte-wise resampling would take left and right by turns.
  Bytes lead = VocHeaderBytes(11025, 2);
  Bytes data;
  for (int i = 0; i < 2100; i++) data.insert(data.end(), {uint8_t(i % 100), uint8_t(150 + i % 100)});
  ASSERT_EQ(Change(Join({lead, data, {0}}), 7000), EditOutcome::Written);
  Bytes edited = Get("$$EDIT.VOC");
  ASSERT_GT(edited.size(), 41u);
  ASSERT_EQ((edited.size() - 41) % 2, 0u);
  for (size_t i = 40; i + 1 < edited.size(); i += 2) {
    ASSERT_LT(edited[i], 100) << "left at " << i;
    ASSERT_EQ(edited[i + 1], edited[i] + 150) << "right at " << i;
  }
}

TEST_F(ChangeSampleRateTest, RatesOutsideWhatTheLeadTakesAreRefusedWithoutAFile) {
  struct Case {
    int32_t type, rate;
    bool accepted;
  } cases[] = {
      {0, 3999, false}, {0, 4000, true}, {0, 23000, true}, {0, 23001, false},
      {1, 23001, true}, {1, 44100, true}, {1, 44101, false}, {2, 44100, true}, {2, 3999, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NewRateAccepted(c.type, c.rate), c.accepted) << c.type << " " << c.rate;
  }
  Bytes plain = Join({voc_fixture::FileHeader(), voc_fixture::Sound(131, Range(1, 20)), {0}});
  EXPECT_EQ(Change(plain, 23001), EditOutcome::Nothing);
  EXPECT_FALSE(Has("$$EDIT.VOC"));
  EXPECT_EQ(ChangeSampleRate("GONE.VOC", 8000, none), EditOutcome::WriteFailed);
}

}  // namespace
