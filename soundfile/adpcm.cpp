#include "soundfile/adpcm.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>
#include <deque>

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

// The deepest two samples of a search, from a predictor and row, land at most this far from
// the predictor in either direction for the tables below to hold them.
constexpr int kTailReach = 127;
constexpr int kTailSpan = 2 * kTailReach + 1;

// The least squared error of the last two samples weighed, looked up instead of searched: for
// every row and every pair of distances from the predictor to those samples, the least
// error the search would find. Where the predictor lies far enough from 0 and 255 that no
// code weighed can reach past them, the error depends on the distances alone.
struct TailTable {
  // An error too large for the table, left to the search.
  static constexpr uint16_t kSearchIt = 0xFFFF;

  std::vector<uint16_t> cost;  // by row, then distance to the first sample, then to the second
  std::vector<int> reach;      // by row: the furthest the two codes move the predictor

  // The least error, or -1 when the search must find it: the predictor near enough to 0 or
  // 255 for a code to be held there, a sample too far off, or an error too large.
  int Lookup(int row, int predictor, int first, int second) const {
    if (row + 2 >= int(reach.size())) return -1;
    int reachOfRow = reach[size_t(row)], toFirst = first - predictor, toSecond = second - predictor;
    if (predictor < reachOfRow || predictor + reachOfRow > 255 || std::abs(toFirst) > kTailReach ||
        std::abs(toSecond) > kTailReach)
      return -1;
    uint16_t least =
        cost[(size_t(row) * kTailSpan + size_t(toFirst + kTailReach)) * kTailSpan + size_t(toSecond + kTailReach)];
    return least == kSearchIt ? -1 : least;
  }
};

struct ChoiceTable;

// A packing's bytes: how many codes each holds, where each code goes and what it weighs.
struct Packing {
  int slots = 0;
  std::array<int, 4> shifts{};
  std::array<const Candidates*, 4> sets{};
  std::array<int, 4> next{};  // the slot after each, the first after the last
  std::array<const TailTable*, 4> tails{};  // for two samples, the first of them in each slot
  int rows = 0;
  std::array<const ChoiceTable*, 4> choices{};  // for three samples, the first in each slot

  const Candidates& Weighed(int slot, int row, int error) const {
    return sets[size_t(slot)][row * kErrors + error + kLargestError];
  }
};

int FurthestMove(const Candidates* set, int row) {
  int furthest = 0;
  for (int error = 0; error < kErrors; error++)
    for (const Candidate& candidate : set[row * kErrors + error]) furthest = std::max(furthest, std::abs(int(candidate.delta)));
  return furthest;
}

// The table for two samples coded with `first` and then `second`, searched as BestError<2>
// searches them but with the predictor never held, which is what it does where Lookup answers.
TailTable MakeTailTable(const Candidates* first, const Candidates* second, int rows) {
  TailTable table;
  table.cost.resize(size_t(rows) * kTailSpan * kTailSpan);
  auto weighed = [](const Candidates* set, int row, int error) -> const Candidates& {
    return set[row * kErrors + error + kLargestError];
  };
  for (int row = 0; row < rows; row++) {
    int furthestNext = 0;
    for (int nextRow = std::max(0, row - 1); nextRow <= std::min(rows - 1, row + 1); nextRow++)
      furthestNext = std::max(furthestNext, FurthestMove(second, nextRow));
    table.reach.push_back(FurthestMove(first, row) + furthestNext);
    for (int toFirst = -kTailReach; toFirst <= kTailReach; toFirst++) {
      const Candidates& codes = weighed(first, row, toFirst);
      for (int toSecond = -kTailReach; toSecond <= kTailReach; toSecond++) {
        int least = INT_MAX;
        for (const Candidate& code : codes) {
          if (code.code < 0) break;
          int miss = toFirst - code.delta;
          int landing = code.delta + weighed(second, code.row, toSecond - code.delta)[0].delta;
          least = std::min(least, miss * miss + (toSecond - landing) * (toSecond - landing));
        }
        table.cost[(size_t(row) * kTailSpan + size_t(toFirst + kTailReach)) * kTailSpan +
                   size_t(toSecond + kTailReach)] = uint16_t(std::min(least, int(TailTable::kSearchIt)));
      }
    }
  }
  return table;
}

// Each packing's tables are made the first time it is used.
Packing MakeFourBit() {
  using pc::AdpcmKind;
  static const std::vector<Candidates> fourBit = MakeCodeSet(AdpcmKind::FourBit, 16, false, 4);
  static const TailTable tail = MakeTailTable(fourBit.data(), fourBit.data(), 4);
  return {2, {4, 0}, {fourBit.data(), fourBit.data()}, {1, 0}, {&tail, &tail}, 4};
}

Packing MakeTwoSixBit() {
  using pc::AdpcmKind;
  static const std::vector<Candidates> threeBit = MakeCodeSet(AdpcmKind::TwoSixBit, 8, false, 5);
  static const std::vector<Candidates> twoOfThree = MakeCodeSet(AdpcmKind::TwoSixBit, 4, true, 5);
  static const TailTable fromFirst = MakeTailTable(threeBit.data(), threeBit.data(), 5);
  static const TailTable fromSecond = MakeTailTable(threeBit.data(), twoOfThree.data(), 5);
  static const TailTable fromThird = MakeTailTable(twoOfThree.data(), threeBit.data(), 5);
  return {3, {5, 2, 0}, {threeBit.data(), threeBit.data(), twoOfThree.data()}, {1, 2, 0},
          {&fromFirst, &fromSecond, &fromThird}, 5};
}

Packing MakeTwoBit() {
  using pc::AdpcmKind;
  static const std::vector<Candidates> twoBit = MakeCodeSet(AdpcmKind::TwoBit, 4, false, 6);
  static const TailTable tail = MakeTailTable(twoBit.data(), twoBit.data(), 6);
  return {4, {6, 4, 2, 0}, {twoBit.data(), twoBit.data(), twoBit.data(), twoBit.data()}, {1, 2, 3, 0},
          {&tail, &tail, &tail, &tail}, 6};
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
      int next = packing.next[size_t(slot)];
      int rest = Depth == 3 ? packing.tails[size_t(next)]->Lookup(candidate.row, value, samples[1], samples[2]) : -1;
      // The table holds the least error itself where the search would stop at the bound;
      // either way the sum reaches the bound exactly when the search's would.
      error += rest >= 0 ? rest : BestError<Depth - 1>(packing, value, candidate.row, next, samples + 1, bound - error, nullptr);
    }
    if (error < bound) {
      bound = error;
      if (chosen) *chosen = candidate;
    }
  }
  return bound;
}

// The first code of the search over three samples, looked up: for every row and every three
// distances from the predictor to the samples, which of the first sample's codes the search
// chooses, and how far below and above the predictor the codes it weighs on the way can
// reach. Where the predictor lies far enough from 0 and 255 that none of them reaches past,
// the choice depends on the distances alone.
struct ChoiceTable {
  static constexpr int kReach = 15;
  static constexpr int kSpan = 2 * kReach + 1;
  // Places in the table by shifts alone: the look-up lies on the path from one sample's code
  // to the next sample's.
  static constexpr int kBits = 5;
  static_assert(kSpan <= 1 << kBits);
  // The chosen code as the decoder takes it, in four bytes so that more of the table stays
  // in the cache; the reach of 255 both ways marks a choice left to the search.
  struct Entry {
    int8_t delta = 0;
    uint8_t rowAndCode = 0;
    uint8_t below = 255, above = 255;
  };
  std::vector<Entry> entries;  // by row, then distance to each sample

  static size_t Index(int row, int toFirst, int toSecond, int toThird) {
    return size_t(row) << 3 * kBits | size_t(toFirst + kReach) << 2 * kBits | size_t(toSecond + kReach) << kBits |
           size_t(toThird + kReach);
  }

  // The code the search would choose, if the table holds it.
  std::optional<Candidate> Lookup(int row, int predictor, const uint8_t* samples) const {
    int toFirst = samples[0] - predictor, toSecond = samples[1] - predictor, toThird = samples[2] - predictor;
    if (unsigned(toFirst + kReach) >= unsigned(kSpan) || unsigned(toSecond + kReach) >= unsigned(kSpan) ||
        unsigned(toThird + kReach) >= unsigned(kSpan))
      return std::nullopt;
    const Entry& entry = entries[Index(row, toFirst, toSecond, toThird)];
    if (predictor < entry.below || predictor + entry.above > 255) return std::nullopt;
    return Candidate{entry.delta, int8_t(entry.rowAndCode >> 4), int8_t(entry.rowAndCode & 15)};
  }
};

// The table of the search from `slot`, made by running it about a predictor in the middle.
ChoiceTable MakeChoiceTable(const Packing& packing, int slot) {
  constexpr int kMiddle = 128, kReach = ChoiceTable::kReach;
  ChoiceTable table;
  table.entries.resize(size_t(packing.rows) << 3 * ChoiceTable::kBits);
  const int second = packing.next[size_t(slot)], third = packing.next[size_t(second)];
  for (int row = 0; row < packing.rows; row++) {
    for (int toFirst = -kReach; toFirst <= kReach; toFirst++) {
      const Candidates& firsts = packing.Weighed(slot, row, toFirst);
      for (int toSecond = -kReach; toSecond <= kReach; toSecond++) {
        for (int toThird = -kReach; toThird <= kReach; toThird++) {
          // Every move the search may weigh: each code of the first sample, each of the
          // second after it, and the nearest of the third after that.
          int lowest = 0, highest = 0;
          for (const Candidate& first : firsts) {
            if (first.code < 0) break;
            for (const Candidate& then : packing.Weighed(second, first.row, toSecond - first.delta)) {
              if (then.code < 0) break;
              int reached = first.delta + then.delta;
              int last = reached + packing.Weighed(third, then.row, toThird - reached)[0].delta;
              lowest = std::min({lowest, int(first.delta), reached, last});
              highest = std::max({highest, int(first.delta), reached, last});
            }
          }
          if (-lowest > kMiddle || highest > 255 - kMiddle) continue;
          const uint8_t samples[3] = {uint8_t(kMiddle + toFirst), uint8_t(kMiddle + toSecond),
                                      uint8_t(kMiddle + toThird)};
          Candidate chosen;
          BestError<3>(packing, kMiddle, row, slot, samples, INT_MAX, &chosen);
          if (chosen.delta != int8_t(chosen.delta)) continue;
          table.entries[ChoiceTable::Index(row, toFirst, toSecond, toThird)] = {
              int8_t(chosen.delta), uint8_t(chosen.row << 4 | chosen.code), uint8_t(-lowest), uint8_t(highest)};
        }
      }
    }
  }
  return table;
}

// A packing with the choice table of each slot; slots that weigh the same codes for the
// three samples share one.
Packing WithChoices(Packing packing, std::deque<ChoiceTable>& tables) {
  for (int slot = 0; slot < packing.slots; slot++) {
    auto sets = [&](int from) {
      int second = packing.next[size_t(from)];
      return std::array{packing.sets[size_t(from)], packing.sets[size_t(second)],
                        packing.sets[size_t(packing.next[size_t(second)])]};
    };
    for (int earlier = 0; earlier < slot && !packing.choices[size_t(slot)]; earlier++)
      if (sets(earlier) == sets(slot)) packing.choices[size_t(slot)] = packing.choices[size_t(earlier)];
    if (!packing.choices[size_t(slot)])
      packing.choices[size_t(slot)] = &tables.emplace_back(MakeChoiceTable(packing, slot));
  }
  return packing;
}

const Packing& PackingOf(pc::AdpcmKind kind) {
  switch (kind) {
    case pc::AdpcmKind::FourBit: {
      static std::deque<ChoiceTable> tables;
      static const Packing packing = WithChoices(MakeFourBit(), tables);
      return packing;
    }
    case pc::AdpcmKind::TwoSixBit: {
      static std::deque<ChoiceTable> tables;
      static const Packing packing = WithChoices(MakeTwoSixBit(), tables);
      return packing;
    }
    case pc::AdpcmKind::TwoBit: break;
  }
  static std::deque<ChoiceTable> tables;
  static const Packing packing = WithChoices(MakeTwoBit(), tables);
  return packing;
}

// The best code for samples[0], weighed over `count` samples up to the search depth, found
// by the search. Kept out of line so the coding loop stays small.
[[gnu::noinline]] Candidate SearchCode(const Packing& packing, int predictor, int row, int slot, const uint8_t* samples,
                                       size_t count) {
  static_assert(kAdpcmSearchDepth == 3, "a search of each depth up to it");
  Candidate chosen;
  if (count >= 3) {
    BestError<3>(packing, predictor, row, slot, samples, INT_MAX, &chosen);
  } else if (count == 2) {
    BestError<2>(packing, predictor, row, slot, samples, INT_MAX, &chosen);
  } else {
    BestError<1>(packing, predictor, row, slot, samples, INT_MAX, &chosen);
  }
  return chosen;
}

// The best code for samples[0]: from the table where it holds the choice, else searched.
inline Candidate ChooseCode(const Packing& packing, const AdpcmEncoderState& state, const uint8_t* samples,
                            size_t count) {
  int predictor = state.decoder.predictor, row = state.decoder.row, slot = state.pendingCodes;
  if (count >= 3)
    if (std::optional<Candidate> looked = packing.choices[size_t(slot)]->Lookup(row, predictor, samples))
      return *looked;
  return SearchCode(packing, predictor, row, slot, samples, count);
}

inline void PutCode(const Packing& packing, const Candidate& code, AdpcmEncoderState& state,
                    std::vector<uint8_t>& codes) {
  state.decoder.predictor = std::clamp(state.decoder.predictor + code.delta, 0, 255);
  state.decoder.row = code.row;
  state.pendingByte = uint8_t(state.pendingByte | code.code << packing.shifts[size_t(state.pendingCodes)]);
  if (++state.pendingCodes == packing.slots) {
    codes.push_back(state.pendingByte);
    state.pendingCodes = 0;
    state.pendingByte = 0;
  }
}

// Codes the first `count` samples, telling `byteDone` the decoder's state after each byte.
template <typename ByteDone>
void Code(pc::AdpcmKind kind, std::span<const uint8_t> samples, size_t count, AdpcmEncoderState& state,
          std::vector<uint8_t>& codes, ByteDone byteDone) {
  const Packing& packing = PackingOf(kind);
  count = std::min(count, samples.size());
  // Room grows by doubling, as callers come back a byte at a time.
  size_t needed = codes.size() + count / size_t(packing.slots) + 1;
  if (needed > codes.capacity()) codes.reserve(std::max(needed, 2 * codes.capacity()));
  // The state in a local the compiler can keep in registers.
  AdpcmEncoderState at = state;
  for (size_t i = 0; i < count; i++) {
    PutCode(packing, ChooseCode(packing, at, samples.data() + i, samples.size() - i), at, codes);
    if (at.pendingCodes == 0) byteDone(at.decoder);
  }
  state = at;
}

}  // namespace

AdpcmEncoderState AdpcmEncoderFrom(uint8_t referenceSample) {
  AdpcmEncoderState state;
  state.decoder = {referenceSample, 0};
  return state;
}

void EncodeAdpcm(pc::AdpcmKind kind, std::span<const uint8_t> samples, size_t count, AdpcmEncoderState& state,
                 std::vector<uint8_t>& codes) {
  Code(kind, samples, count, state, codes, [](const pc::AdpcmState&) {});
}

void EncodeAdpcmWatched(pc::AdpcmKind kind, std::span<const uint8_t> samples, size_t count, AdpcmEncoderState& state,
                        std::vector<uint8_t>& codes, std::vector<pc::AdpcmState>& afterByte, size_t watchedBytes) {
  Code(kind, samples, count, state, codes, [&](const pc::AdpcmState& decoder) {
    if (afterByte.size() < watchedBytes) afterByte.push_back(decoder);
  });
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
