#include "soundfile/adpcm.h"

#include <algorithm>
#include <array>
#include <climits>

namespace {

constexpr int kLargestError = 255;
constexpr int kErrors = 2 * kLargestError + 1;

// The codes of one kind of slot (a 4-bit, 3-bit or 2-bit code) with their moves in every
// row, and for every distance from the predictor to the sample the two codes whose deltas
// lie nearest it on either side: only these are worth weighing, as any other code lands
// further from the sample.
struct CodeSet {
  pc::AdpcmKind kind;
  bool shortCode = false;
  int codes = 0;
  int rows = 0;
  std::vector<pc::AdpcmMove> moves;            // rows x codes
  std::vector<std::array<int8_t, 2>> nearest;  // rows x kErrors; -1 for none

  const pc::AdpcmMove& Move(int row, int code) const { return moves[size_t(row * codes + code)]; }
  const std::array<int8_t, 2>& Nearest(int row, int error) const {
    return nearest[size_t(row * kErrors + error + kLargestError)];
  }
};

int RowsOf(pc::AdpcmKind kind) {
  switch (kind) {
    case pc::AdpcmKind::FourBit: return 4;
    case pc::AdpcmKind::TwoSixBit: return 5;
    case pc::AdpcmKind::TwoBit: return 6;
  }
  return 0;
}

CodeSet MakeCodeSet(pc::AdpcmKind kind, int codes, bool shortCode) {
  CodeSet set{kind, shortCode, codes, RowsOf(kind), {}, {}};
  for (int row = 0; row < set.rows; row++) {
    for (int code = 0; code < codes; code++) set.moves.push_back(pc::AdpcmCodeMove(kind, row, code, shortCode));
    for (int error = -kLargestError; error <= kLargestError; error++) {
      // The code with the largest delta not above the distance and the one with the
      // smallest delta above it; the nearer one first.
      int below = -1, above = -1;
      for (int code = 0; code < codes; code++) {
        int delta = set.Move(row, code).delta;
        if (delta <= error && (below < 0 || delta > set.Move(row, below).delta)) below = code;
        if (delta > error && (above < 0 || delta < set.Move(row, above).delta)) above = code;
      }
      std::array<int8_t, 2> pair{int8_t(below), int8_t(above)};
      if (below < 0 || (above >= 0 && set.Move(row, above).delta - error < error - set.Move(row, below).delta))
        pair = {int8_t(above), int8_t(below)};
      set.nearest.push_back(pair);
    }
  }
  return set;
}

// A packing's bytes: how many codes each holds, and the code set of each of them.
struct Packing {
  pc::AdpcmKind kind;
  int slots = 0;
  std::array<int, 4> shifts{};
  std::array<const CodeSet*, 4> sets{};
};

const Packing& PackingOf(pc::AdpcmKind kind) {
  static const CodeSet fourBit = MakeCodeSet(pc::AdpcmKind::FourBit, 16, false);
  static const CodeSet threeBit = MakeCodeSet(pc::AdpcmKind::TwoSixBit, 8, false);
  static const CodeSet twoOfThree = MakeCodeSet(pc::AdpcmKind::TwoSixBit, 4, true);
  static const CodeSet twoBit = MakeCodeSet(pc::AdpcmKind::TwoBit, 4, false);
  static const Packing packings[] = {
      {pc::AdpcmKind::FourBit, 2, {4, 0}, {&fourBit, &fourBit}},
      {pc::AdpcmKind::TwoSixBit, 3, {5, 2, 0}, {&threeBit, &threeBit, &twoOfThree}},
      {pc::AdpcmKind::TwoBit, 4, {6, 4, 2, 0}, {&twoBit, &twoBit, &twoBit, &twoBit}},
  };
  return packings[int(kind) - 1];
}

// The least squared error that codes for samples[0..count) can reach from `state`, the
// first of them in `slot` of its byte; `code` gets the first code of that best path.
// A path is given up as soon as its error is no better than the best found.
int BestError(const Packing& packing, const pc::AdpcmState& state, int slot, const uint8_t* samples, int count,
              int* code) {
  const CodeSet& set = *packing.sets[size_t(slot)];
  int target = samples[0];
  const std::array<int8_t, 2>& nearest = set.Nearest(state.row, target - state.predictor);
  int best = INT_MAX;
  for (int8_t candidate : nearest) {
    if (candidate < 0) break;
    const pc::AdpcmMove& move = set.Move(state.row, candidate);
    int value = std::clamp(state.predictor + move.delta, 0, 255);
    int error = (target - value) * (target - value);
    if (error >= best) continue;
    if (count > 1) {
      pc::AdpcmState next{value, state.row + move.rowChange};
      error += BestError(packing, next, (slot + 1) % packing.slots, samples + 1, count - 1, nullptr);
    }
    if (error < best) {
      best = error;
      if (code) *code = candidate;
    }
  }
  return best;
}

void PutCode(const Packing& packing, int code, AdpcmEncoderState& state, std::vector<uint8_t>& codes) {
  const CodeSet& set = *packing.sets[size_t(state.pendingCodes)];
  const pc::AdpcmMove& move = set.Move(state.decoder.row, code);
  state.decoder.predictor = std::clamp(state.decoder.predictor + move.delta, 0, 255);
  state.decoder.row += move.rowChange;
  state.pendingByte = uint8_t(state.pendingByte | code << packing.shifts[size_t(state.pendingCodes)]);
  if (++state.pendingCodes == packing.slots) {
    codes.push_back(state.pendingByte);
    state.pendingCodes = 0;
    state.pendingByte = 0;
  }
}

}  // namespace

AdpcmEncoderState AdpcmEncoderFrom(uint8_t referenceSample) {
  AdpcmEncoderState state;
  state.decoder = {referenceSample, 0};
  return state;
}

void EncodeAdpcm(pc::AdpcmKind kind, std::span<const uint8_t> samples, size_t count, AdpcmEncoderState& state,
                 std::vector<uint8_t>& codes) {
  const Packing& packing = PackingOf(kind);
  count = std::min(count, samples.size());
  for (size_t i = 0; i < count; i++) {
    int weighed = int(std::min<size_t>(kAdpcmSearchDepth, samples.size() - i));
    int code = 0;
    BestError(packing, state.decoder, state.pendingCodes, samples.data() + i, weighed, &code);
    PutCode(packing, code, state, codes);
  }
}

void Encode4Bit(std::span<const uint8_t> samples, size_t count, AdpcmEncoderState& state,
                std::vector<uint8_t>& codes) {
  EncodeAdpcm(pc::AdpcmKind::FourBit, samples, count, state, codes);
}

void Encode26Bit(std::span<const uint8_t> samples, size_t count, AdpcmEncoderState& state,
                 std::vector<uint8_t>& codes) {
  EncodeAdpcm(pc::AdpcmKind::TwoSixBit, samples, count, state, codes);
}

void Encode2Bit(std::span<const uint8_t> samples, size_t count, AdpcmEncoderState& state,
                std::vector<uint8_t>& codes) {
  EncodeAdpcm(pc::AdpcmKind::TwoBit, samples, count, state, codes);
}

void FinishAdpcmCodes(pc::AdpcmKind kind, AdpcmEncoderState& state, std::vector<uint8_t>& codes) {
  const Packing& packing = PackingOf(kind);
  uint8_t last = uint8_t(state.decoder.predictor);
  while (state.pendingCodes != 0) {
    int code = 0;
    BestError(packing, state.decoder, state.pendingCodes, &last, 1, &code);
    PutCode(packing, code, state, codes);
  }
}

int32_t DecodeAdpcm(pc::AdpcmKind kind, std::span<const uint8_t> codes, pc::AdpcmState& state,
                    std::vector<uint8_t>& samples) {
  size_t before = samples.size();
  pc::AdpcmDecode(kind, codes, state, samples);
  return int32_t(samples.size() - before);
}

int32_t Decode4Bit(std::span<const uint8_t> codes, pc::AdpcmState& state, std::vector<uint8_t>& samples) {
  return DecodeAdpcm(pc::AdpcmKind::FourBit, codes, state, samples);
}

int32_t Decode26Bit(std::span<const uint8_t> codes, pc::AdpcmState& state, std::vector<uint8_t>& samples) {
  return DecodeAdpcm(pc::AdpcmKind::TwoSixBit, codes, state, samples);
}

int32_t Decode2Bit(std::span<const uint8_t> codes, pc::AdpcmState& state, std::vector<uint8_t>& samples) {
  return DecodeAdpcm(pc::AdpcmKind::TwoBit, codes, state, samples);
}

std::optional<pc::AdpcmKind> AdpcmKindOf(uint8_t packByte) {
  if (packByte < 1 || packByte > 3) return std::nullopt;
  return pc::AdpcmKind(packByte);
}
