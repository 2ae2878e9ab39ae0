// The card's ADPCM decoding, on hand-worked code streams: each code's delta in its row, the
// row moving down after the smallest code and up after the largest, the predictor kept in
// 0..255 and the state carried from one call to the next.
#include <gtest/gtest.h>

#include <vector>

#include "adpcm_fixture.h"
#include "pc/adpcm.h"

namespace {

using pc::AdpcmKind;

std::vector<uint8_t> Decode(AdpcmKind kind, std::vector<uint8_t> codes, pc::AdpcmState& state) {
  std::vector<uint8_t> samples;
  pc::AdpcmDecode(kind, codes, state, samples);
  return samples;
}

TEST(Adpcm, EachPackingDecodesItsCodesRowByRow) {
  const struct {
    AdpcmKind kind;
    std::vector<uint8_t> codes;
    std::vector<uint8_t> samples;
    int row;  // after the last code
  } cases[] = {
      // 7 in row 0 (+7), 7 in row 1 (+15); 0 in row 2 (+2), 8 in row 1 (-1).
      {AdpcmKind::FourBit, {0x77, 0x08}, {135, 150, 152, 151}, 0},
      // 3-bit 3 in row 0 (+3) and row 1 (+7), then the 2-bit 1, read as 3-bit 2 in row 2 (+10).
      {AdpcmKind::TwoSixBit, {0x6D}, {131, 138, 148}, 2},
      // 1 (+1), 1 (+3), 3 in row 2 (-6), 2 in row 3 (-4).
      {AdpcmKind::TwoBit, {0x5E}, {129, 132, 126, 122}, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.kind));
    pc::AdpcmState state;
    EXPECT_EQ(Decode(c.kind, c.codes, state), c.samples);
    EXPECT_EQ(state.row, c.row);
    EXPECT_EQ(state.predictor, c.samples.back());
  }
}

TEST(Adpcm, ThePredictorStaysInRangeAndTheRowsAtTheirEnds) {
  pc::AdpcmState state{250, 3};
  // The largest 4-bit code in the top row: +60 is held at 255 and the row stays the top.
  EXPECT_EQ(Decode(AdpcmKind::FourBit, {0x77}, state), (std::vector<uint8_t>{255, 255}));
  EXPECT_EQ(state.row, 3);
  state = {5, 5};
  // The largest 2-bit code downwards in the top row: -48, held at 0.
  EXPECT_EQ(Decode(AdpcmKind::TwoBit, {0xFF}, state), (std::vector<uint8_t>{0, 0, 0, 0}));
  EXPECT_EQ(state.row, 5);
  state = {128, 0};
  // The smallest codes in the bottom row change nothing.
  EXPECT_EQ(Decode(AdpcmKind::TwoSixBit, {0x00, 0x00}, state), std::vector<uint8_t>(6, 128));
  EXPECT_EQ(state.row, 0);
}

TEST(Adpcm, TheTopRowsDeltasAreThoseOfEachPacking) {
  const struct {
    AdpcmKind kind;
    int row, code;
    bool shortCode;
    int delta;
  } cases[] = {
      {AdpcmKind::FourBit, 3, 7, false, 60},  {AdpcmKind::FourBit, 2, 12, false, -18},
      {AdpcmKind::TwoSixBit, 4, 3, false, 35}, {AdpcmKind::TwoSixBit, 4, 3, true, -25},
      {AdpcmKind::TwoBit, 5, 1, false, 48},    {AdpcmKind::TwoBit, 4, 2, false, -8},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(pc::AdpcmCodeMove(c.kind, c.row, c.code, c.shortCode).delta, c.delta)
        << int(c.kind) << " row " << c.row << " code " << c.code;
  }
}

// A byte decoded at once gives what its codes give one by one, in every row, with the
// predictor in the middle and at both ends, so holding it in 0..255 after each code counts.
TEST(Adpcm, AWholeByteDecodesAsItsCodesOneByOne) {
  for (AdpcmKind kind : {AdpcmKind::FourBit, AdpcmKind::TwoSixBit, AdpcmKind::TwoBit}) {
    const std::vector<int> widths = adpcm_fixture::CodeBits(kind);
    for (int row = 0; row < 6; row++) {
      // Rows a packing does not have are never reached.
      if (kind == AdpcmKind::FourBit ? row > 3 : kind == AdpcmKind::TwoSixBit && row > 4) continue;
      for (int predictor : {0, 3, 128, 250, 255}) {
        for (int byte = 0; byte < 256; byte++) {
          pc::AdpcmState byCode{predictor, row}, byByte{predictor, row};
          std::vector<uint8_t> expected;
          int shift = 8;
          for (size_t slot = 0; slot < widths.size(); slot++) {
            shift -= widths[slot];
            int code = byte >> shift & ((1 << widths[slot]) - 1);
            bool shortCode = kind == AdpcmKind::TwoSixBit && slot == 2;
            expected.push_back(pc::AdpcmDecodeCode(kind, byCode, code, shortCode));
          }
          ASSERT_EQ(Decode(kind, {uint8_t(byte)}, byByte), expected)
              << int(kind) << " row " << row << " predictor " << predictor << " byte " << byte;
          ASSERT_EQ(byByte.row, byCode.row);
          ASSERT_EQ(byByte.predictor, byCode.predictor);
        }
      }
    }
  }
}

}  // namespace
