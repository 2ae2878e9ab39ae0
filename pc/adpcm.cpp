#include "pc/adpcm.h"

#include <algorithm>
#include <array>

namespace pc {
namespace {

// The positive deltas of each row, for codes 0 up to the half of a row; the codes of the
// other half are the same deltas downwards.
constexpr std::array<std::array<int, 4>, 5> kTwoSixDeltas = {{
    {0, 1, 2, 3},
    {1, 3, 5, 7},
    {2, 6, 10, 14},
    {4, 12, 20, 28},
    {5, 15, 25, 35},
}};
constexpr std::array<std::array<int, 2>, 6> kTwoBitDeltas = {{
    {0, 1},
    {1, 3},
    {2, 6},
    {4, 12},
    {8, 24},
    {16, 48},
}};
constexpr int kFourBitRows = 4;

// Codes per half row (the rest go downwards) and the rows of each kind.
int HalfRow(AdpcmKind kind) { return kind == AdpcmKind::FourBit ? 8 : kind == AdpcmKind::TwoSixBit ? 4 : 2; }
int Rows(AdpcmKind kind) {
  return kind == AdpcmKind::FourBit ? kFourBitRows : kind == AdpcmKind::TwoSixBit ? int(kTwoSixDeltas.size())
                                                                                   : int(kTwoBitDeltas.size());
}

int Delta(AdpcmKind kind, int row, int magnitude) {
  switch (kind) {
    case AdpcmKind::FourBit: return ((2 * magnitude + 1) << row) / 2;
    case AdpcmKind::TwoSixBit: return kTwoSixDeltas[size_t(row)][size_t(magnitude)];
    case AdpcmKind::TwoBit: return kTwoBitDeltas[size_t(row)][size_t(magnitude)];
  }
  return 0;
}

// The smallest code of a half row steps down a row, its largest codes up (for 4-bit the
// three largest).
int RowChange(AdpcmKind kind, int row, int magnitude) {
  int half = HalfRow(kind);
  int largestFrom = kind == AdpcmKind::FourBit ? 5 : half - 1;
  if (magnitude == 0) return row > 0 ? -1 : 0;
  if (magnitude >= largestFrom) return row < Rows(kind) - 1 ? 1 : 0;
  return 0;
}

}  // namespace

AdpcmMove AdpcmCodeMove(AdpcmKind kind, int row, int code, bool shortCode) {
  if (shortCode) code *= 2;
  int half = HalfRow(kind);
  int magnitude = code % half;
  int delta = Delta(kind, row, magnitude);
  return {code < half ? delta : -delta, RowChange(kind, row, magnitude)};
}

uint8_t AdpcmDecodeCode(AdpcmKind kind, AdpcmState& state, int code, bool shortCode) {
  AdpcmMove move = AdpcmCodeMove(kind, state.row, code, shortCode);
  state.predictor = std::clamp(state.predictor + move.delta, 0, 255);
  state.row += move.rowChange;
  return uint8_t(state.predictor);
}

int AdpcmSamplesPerByte(AdpcmKind kind) {
  return kind == AdpcmKind::FourBit ? 2 : kind == AdpcmKind::TwoSixBit ? 3 : 4;
}

void AdpcmDecode(AdpcmKind kind, std::span<const uint8_t> codes, AdpcmState& state, std::vector<uint8_t>& samples) {
  for (uint8_t byte : codes) {
    switch (kind) {
      case AdpcmKind::FourBit:
        samples.push_back(AdpcmDecodeCode(kind, state, byte >> 4));
        samples.push_back(AdpcmDecodeCode(kind, state, byte & 0x0F));
        break;
      case AdpcmKind::TwoSixBit:
        samples.push_back(AdpcmDecodeCode(kind, state, byte >> 5));
        samples.push_back(AdpcmDecodeCode(kind, state, (byte >> 2) & 0x07));
        samples.push_back(AdpcmDecodeCode(kind, state, byte & 0x03, true));
        break;
      case AdpcmKind::TwoBit:
        for (int shift = 6; shift >= 0; shift -= 2) samples.push_back(AdpcmDecodeCode(kind, state, (byte >> shift) & 3));
        break;
    }
  }
}

}  // namespace pc
