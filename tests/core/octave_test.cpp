// Octave doubling: the chunk length, hand-worked chunks both ways, the short pieces that
// pass unchanged, stereo sides kept apart, and a tone that gains its octave.
#include "effects/octave.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "sound_analysis.h"
#include "soundfile/voc.h"
#include "work_fixture.h"

namespace {

TEST(OctaveChunkLength, IsThe76MillisecondsOfTheRateRoundedAndEven) {
  EXPECT_EQ(OctaveChunkLength(11025), 838);  // 837.9
  EXPECT_EQ(OctaveChunkLength(8000), 608);
  EXPECT_EQ(OctaveChunkLength(10000), 760);
  EXPECT_EQ(OctaveChunkLength(9500), 722);
}

TEST(OctaveChunk, SilenceStaysSilentAndAConstantGainsHalfItselfAtHalfMix) {
  for (bool up : {false, true}) {
    SCOPED_TRACE(up ? "up" : "down");
    Bytes silence(838, 128), constant(838, 138);
    OctaveChunk(silence, 0.5f, up);
    OctaveChunk(constant, 0.5f, up);
    EXPECT_EQ(silence, Bytes(838, 128));
    EXPECT_EQ(constant, Bytes(838, 143));
  }
}

TEST(OctaveChunk, UpAddsEverySecondSampleAndHoldsTheLastAtTheEnd) {
  // 200 samples 128 + k mod 20. Up: sample i gets sample 2i of the chunk played twice, so
  // the first half reads the chunk itself; from 150 on the read stops at its last sample.
  Bytes chunk;
  for (int k = 0; k < 200; k++) chunk.push_back(uint8_t(128 + k % 20));
  OctaveChunk(chunk, 0.5f, true);
  EXPECT_EQ(chunk[1], 130);    // 129 + 2 x 0.5
  EXPECT_EQ(chunk[3], 134);    // 131 + 3
  EXPECT_EQ(chunk[9], 146);    // 137 + 9
  EXPECT_EQ(chunk[150], 148);  // 138 + round(19 x 0.5 = 9.5) = 138 + 10
  EXPECT_EQ(chunk[199], 157);  // 147 + 10
}

TEST(OctaveChunk, ResultsAreLimitedTo0And255) {
  Bytes loud(400, 250), quiet(400, 5);
  OctaveChunk(loud, 1.5f, false);
  OctaveChunk(quiet, 1.5f, true);
  EXPECT_EQ(loud, Bytes(400, 255));
  EXPECT_EQ(quiet, Bytes(400, 0));
}

class OctaviaFileTest : public CarriedHeaderTest {
 protected:
  EditOutcome Run(float mix, bool up) {
    progress = {};
    return Octavia("$$UNTIT.VOC", mix, up, progress);
  }
};

TEST_F(OctaviaFileTest, EveryChunkIsShiftedAndAShortLastPiecePassesUnchanged) {
  // 10000 Hz: chunks of 760. The last piece is shifted when it is longer than 150 (up) or
  // at least 200 (down), so that its crossfade fits.
  struct Case {
    bool up;
    int rest;
    bool restShifted;
  } cases[] = {{true, 150, false}, {true, 151, true}, {false, 150, false},
               {false, 151, false}, {false, 199, false}, {false, 200, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.up ? "up" : "down") + " rest " + std::to_string(c.rest));
    WriteSound(10000, 1, Bytes(size_t(2 * 760 + c.rest), 138));
    ASSERT_EQ(Run(0.5f, c.up), EditOutcome::Written);
    Bytes out = Data();
    ASSERT_EQ(out.size(), size_t(2 * 760 + c.rest));
    EXPECT_EQ(Bytes(out.begin(), out.begin() + 1520), Bytes(1520, 143));
    EXPECT_EQ(Bytes(out.begin() + 1520, out.end()), Bytes(size_t(c.rest), c.restShifted ? 143 : 138));
  }
  EXPECT_EQ(progress.calls.back(), "end");
  EXPECT_EQ(progress.calls.front(), "begin   Processing Octavia   " + std::to_string(40 + 1520 + 200 + 1));
}

TEST_F(OctaviaFileTest, EachStereoSideIsShiftedOnItsOwn) {
  // Left 138, right silence: the right side must stay silent, whatever the left gains.
  Bytes data;
  for (int i = 0; i < 2000; i++) data.insert(data.end(), {138, 128});
  data.push_back(99);  // a stray last byte without its right
  for (bool up : {false, true}) {
    WriteSound(10000, 2, data);
    ASSERT_EQ(Run(0.5f, up), EditOutcome::Written);
    Bytes out = Data();
    ASSERT_EQ(out.size(), data.size());
    for (size_t i = 0; i + 1 < out.size(); i++) ASSERT_EQ(out[i], i % 2 == 0 ? 143 : 128) << "byte " << i;
    EXPECT_EQ(out.back(), 99);
  }
}

TEST_F(OctaviaFileTest, ASoundWithNoPieceToShiftIsRefused) {
  WriteSound(10000, 1, Bytes(150, 138));
  EXPECT_EQ(Run(0.5f, true), EditOutcome::TooShort);
  WriteSound(10000, 1, Bytes(199, 138));
  EXPECT_EQ(Run(0.5f, false), EditOutcome::TooShort);
  Put("$$UNTIT.VOC", Bytes(20, 7));
  EXPECT_EQ(Run(0.5f, false), EditOutcome::TooShort);
  EXPECT_FALSE(Has("$$EDIT.VOC"));
  EXPECT_EQ(Octavia("GONE.VOC", 0.5f, false, progress), EditOutcome::Nothing);
  WriteSound(10000, 1, Bytes(151, 138));
  EXPECT_EQ(Run(0.5f, true), EditOutcome::Written);
}

TEST_F(OctaviaFileTest, AToneGainsItsOctaveBelowOrAbove) {
  // Two seconds of 400 Hz at 10000 Hz. Each chunk starts its copy afresh, so the copy's
  // phase turns a little from chunk to chunk and its tone lies a few Hz off the octave:
  // the measure takes the strongest within 10 Hz of it over half a second. It runs at the
  // analysis rate, so the frequencies are scaled to it.
  constexpr int kRate = 10000;
  Bytes tone;
  for (int i = 0; i < 2 * kRate; i++) {
    tone.push_back(uint8_t(128 + std::lround(40 * std::sin(2 * std::numbers::pi * 400 * i / kRate))));
  }
  auto strength = [](const Bytes& bytes, double hz) {
    std::vector<double> samples;
    for (size_t i = kRate / 2; i < size_t(kRate); i++) samples.push_back(double(bytes[i]) - 128.0);
    double strongest = 0.0;
    for (int off = -10; off <= 10; off++) {
      strongest = std::max(strongest, Magnitude(samples, (hz + off) * host::kAudioRate / kRate));
    }
    return strongest;
  };
  for (auto [up, octave] : {std::pair{false, 200.0}, {true, 800.0}}) {
    SCOPED_TRACE(up ? "up" : "down");
    WriteSound(kRate, 1, tone);
    ASSERT_EQ(Run(1.0f, up), EditOutcome::Written);
    Bytes out = Data();
    EXPECT_LT(strength(tone, octave), 0.5);
    EXPECT_GT(strength(out, octave), 4.0);
    EXPECT_GT(strength(out, 400.0), 0.8 * strength(tone, 400.0));
  }
}

}  // namespace
