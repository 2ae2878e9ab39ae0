#include "pc/adpcm.h"

#include <algorithm>
#include <array>
#include <vector>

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

namespace {

// The codes of one stored byte, first sample first, and whether each is the short 2.6-bit code.
int CodesOfByte(AdpcmKind kind, uint8_t byte, std::array<int, 4>& codes, std::array<bool, 4>& shortCodes) {
  shortCodes = {};
  switch (kind) {
    case AdpcmKind::FourBit: codes = {byte >> 4, byte & 0x0F}; return 2;
    case AdpcmKind::TwoSixBit:
      codes = {byte >> 5, (byte >> 2) & 0x07, byte & 0x03};
      shortCodes[2] = true;
      return 3;
    case AdpcmKind::TwoBit: codes = {byte >> 6, (byte >> 4) & 3, (byte >> 2) & 3, byte & 3}; return 4;
  }
  return 0;
}

// What a whole stored byte does from a row: each code's delta and the row after the last. The
// predictor is still held in 0..255 after every code, so only the deltas can be gathered.
struct ByteMove {
  std::array<int16_t, 4> deltas{};
  int8_t row = 0;
};

std::vector<ByteMove> MakeByteMoves(AdpcmKind kind) {
  std::vector<ByteMove> moves;
  for (int row = 0; row < Rows(kind); row++) {
    for (int byte = 0; byte < 256; byte++) {
      std::array<int, 4> codes{};
      std::array<bool, 4> shortCodes{};
      int count = CodesOfByte(kind, uint8_t(byte), codes, shortCodes);
      ByteMove move;
      int at = row;
      for (int k = 0; k < count; k++) {
        AdpcmMove code = AdpcmCodeMove(kind, at, codes[size_t(k)], shortCodes[size_t(k)]);
        move.deltas[size_t(k)] = int16_t(code.delta);
        at += code.rowChange;
      }
      move.row = int8_t(at);
      moves.push_back(move);
    }
  }
  return moves;
}

const std::vector<ByteMove>& ByteMovesOf(AdpcmKind kind) {
  static const std::vector<ByteMove> tables[] = {MakeByteMoves(AdpcmKind::FourBit),
                                                 MakeByteMoves(AdpcmKind::TwoSixBit), MakeByteMoves(AdpcmKind::TwoBit)};
  return tables[int(kind) - 1];
}

template <int PerByte>
void DecodeBytes(const std::vector<ByteMove>& moves, std::span<const uint8_t> codes, AdpcmState& state, uint8_t* out) {
  int predictor = state.predictor, row = state.row;
  for (uint8_t byte : codes) {
    const ByteMove& move = moves[size_t(row * 256 + byte)];
    for (int k = 0; k < PerByte; k++) {
      predictor = std::clamp(predictor + move.deltas[size_t(k)], 0, 255);
      *out++ = uint8_t(predictor);
    }
    row = move.row;
  }
  state = {predictor, row};
}

}  // namespace

void AdpcmDecode(AdpcmKind kind, std::span<const uint8_t> codes, AdpcmState& state, std::vector<uint8_t>& samples) {
  size_t at = samples.size();
  samples.resize(at + codes.size() * size_t(AdpcmSamplesPerByte(kind)));
  const std::vector<ByteMove>& moves = ByteMovesOf(kind);
  switch (kind) {
    case AdpcmKind::FourBit: DecodeBytes<2>(moves, codes, state, samples.data() + at); break;
    case AdpcmKind::TwoSixBit: DecodeBytes<3>(moves, codes, state, samples.data() + at); break;
    case AdpcmKind::TwoBit: DecodeBytes<4>(moves, codes, state, samples.data() + at); break;
  }
}

}  // namespace pc
