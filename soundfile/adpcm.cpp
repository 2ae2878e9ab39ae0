#include "soundfile/adpcm.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>

namespace {

constexpr int kLargestError = 255;
constexpr int kErrors = 2 * kLargestError + 1;

// The codes weighed for one sample at most.
constexpr size_t kCandidates = 4;

// A code worth weighing, with what it does: the predictor's change and the row it leaves.
// A code of -1 ends a list.
struct Candidate {
  int16_t delta = 0;
  int8_t row = 0;
  int8_t code = -1;
};
using Candidates = std::array<Candidate, kCandidates>;

// For one kind of slot (a 4-bit, 3-bit or 2-bit code), every row and every distance from
// the predictor to the sample: the codes worth weighing, nearest first. They are the two
// whose deltas lie nearest on either side, and the nearest of those that step the row down,
// keep it, or step it up, as the step the decoder has next matters as much as where it
// lands now. Any other code lands further off with the same next step.
std::vector<Candidates> MakeCodeSet(pc::AdpcmKind kind, int codes, bool shortCode, int rows) {
  std::vector<Candidates> set;
  for (int row = 0; row < rows; row++) {
    std::vector<pc::AdpcmMove> moves;
    for (int code = 0; code < codes; code++) moves.push_back(pc::AdpcmCodeMove(kind, row, code, shortCode));
    for (int error = -kLargestError; error <= kLargestError; error++) {
      auto miss = [&](int code) { return std::abs(moves[size_t(code)].delta - error); };
      int below = -1, above = -1;
      std::array<int, 3> byRowChange = {-1, -1, -1};
      for (int code = 0; code < codes; code++) {
        int delta = moves[size_t(code)].delta;
        if (delta <= error && (below < 0 || delta > moves[size_t(below)].delta)) below = code;
        if (delta > error && (above < 0 || delta < moves[size_t(above)].delta)) above = code;
        int& nearest = byRowChange[size_t(moves[size_t(code)].rowChange + 1)];
        if (nearest < 0 || miss(code) < miss(nearest)) nearest = code;
      }
      std::vector<int> chosen;
      for (int code : {below, above, byRowChange[0], byRowChange[1], byRowChange[2]}) {
        // No code lies on that side, or none changes the row that way.
        if (code < 0) continue;
        // Codes of the same move are one choice.
        bool same = std::any_of(chosen.begin(), chosen.end(), [&](int other) {
          return moves[size_t(other)].delta == moves[size_t(code)].delta &&
                 moves[size_t(other)].rowChange == moves[size_t(code)].rowChange;
        });
        if (!same) chosen.push_back(code);
      }
      std::stable_sort(chosen.begin(), chosen.end(), [&](int a, int b) { return miss(a) < miss(b); });
      Candidates list{};
      for (size_t k = 0; k < chosen.size(); k++) {
        const pc::AdpcmMove& move = moves[size_t(chosen[k])];
        list[k] = {int16_t(move.delta), int8_t(row + move.rowChange), int8_t(chosen[k])};
      }
      set.push_back(list);
    }
  }
  return set;
}

// A packing's bytes: how many codes each holds, where each code goes and what it weighs.
struct Packing {
  int slots = 0;
  std::array<int, 4> shifts{};
  std::array<const Candidates*, 4> sets{};
  std::array<int, 4> next{};  // the slot after each, the first after the last

  const Candidates& Weighed(int slot, int row, int error) const {
    return sets[size_t(slot)][row * kErrors + error + kLargestError];
  }
};

const Packing& PackingOf(pc::AdpcmKind kind) {
  using pc::AdpcmKind;
  static const std::vector<Candidates> fourBit = MakeCodeSet(AdpcmKind::FourBit, 16, false, 4);
  static const std::vector<Candidates> threeBit = MakeCodeSet(AdpcmKind::TwoSixBit, 8, false, 5);
  static const std::vector<Candidates> twoOfThree = MakeCodeSet(AdpcmKind::TwoSixBit, 4, true, 5);
  static const std::vector<Candidates> twoBit = MakeCodeSet(AdpcmKind::TwoBit, 4, false, 6);
  static const Packing packings[] = {
      {2, {4, 0}, {fourBit.data(), fourBit.data()}, {1, 0}},
      {3, {5, 2, 0}, {threeBit.data(), threeBit.data(), twoOfThree.data()}, {1, 2, 0}},
      {4, {6, 4, 2, 0}, {twoBit.data(), twoBit.data(), twoBit.data(), twoBit.data()}, {1, 2, 3, 0}},
  };
  return packings[int(kind) - 1];
}

// The least squared error below `bound` that codes for the next `Depth` samples can reach
// from the predictor and row, the first of them in `slot` of its byte, or `bound` when none
// gets below it; `chosen` gets the first code of the best path. A path is given up as soon
// as its error reaches the best found, so the nearest codes, weighed first, cut the search
// short.
template <int Depth>
int BestError(const Packing& packing, int predictor, int row, int slot, const uint8_t* samples, int bound,
              Candidate* chosen) {
  int target = samples[0];
  const Candidates& weighed = packing.Weighed(slot, row, target - predictor);
  if constexpr (Depth == 1) {
    // The last sample weighed: only where it lands counts, and the nearest code lands
    // nearest.
    if (!chosen) {
      int value = std::clamp(predictor + weighed[0].delta, 0, 255);
      return std::min(bound, (target - value) * (target - value));
    }
  }
  for (const Candidate& candidate : weighed) {
    if (candidate.code < 0) break;
    int value = std::clamp(predictor + candidate.delta, 0, 255);
    int error = (target - value) * (target - value);
    if (error >= bound) continue;
    if constexpr (Depth > 1) {
      error += BestError<Depth - 1>(packing, value, candidate.row, packing.next[size_t(slot)], samples + 1,
                                    bound - error, nullptr);
    }
    if (error < bound) {
      bound = error;
      if (chosen) *chosen = candidate;
    }
  }
  return bound;
}

// The best code for samples[0], weighed over `count` samples up to the search depth.
Candidate ChooseCode(const Packing& packing, const AdpcmEncoderState& state, const uint8_t* samples, size_t count) {
  static_assert(kAdpcmSearchDepth == 3, "a search of each depth up to it");
  Candidate chosen;
  int predictor = state.decoder.predictor, row = state.decoder.row, slot = state.pendingCodes;
  if (count >= 3) {
    BestError<3>(packing, predictor, row, slot, samples, INT_MAX, &chosen);
  } else if (count == 2) {
    BestError<2>(packing, predictor, row, slot, samples, INT_MAX, &chosen);
  } else {
    BestError<1>(packing, predictor, row, slot, samples, INT_MAX, &chosen);
  }
  return chosen;
}

void PutCode(const Packing& packing, const Candidate& code, AdpcmEncoderState& state, std::vector<uint8_t>& codes) {
  state.decoder.predictor = std::clamp(state.decoder.predictor + code.delta, 0, 255);
  state.decoder.row = code.row;
  state.pendingByte = uint8_t(state.pendingByte | code.code << packing.shifts[size_t(state.pendingCodes)]);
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
  for (size_t i = 0; i < count; i++)
    PutCode(packing, ChooseCode(packing, state, samples.data() + i, samples.size() - i), state, codes);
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
  while (state.pendingCodes != 0) PutCode(packing, ChooseCode(packing, state, &last, 1), state, codes);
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
