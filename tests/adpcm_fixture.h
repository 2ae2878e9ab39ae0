#pragma once
// Packed sound for tests: a greedy coder that picks, sample by sample, the code whose
// decoded value lands nearest, so that a test knows both the packed bytes and the exact
// samples a decoder must give back.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "pc/adpcm.h"

namespace adpcm_fixture {

struct Packed {
  std::vector<uint8_t> bytes;    // the plain first sample, then the code bytes
  std::vector<uint8_t> decoded;  // what decoding them gives, the first sample included
};

// Code widths of one byte, first sample first.
inline std::vector<int> CodeBits(pc::AdpcmKind kind) {
  switch (kind) {
    case pc::AdpcmKind::FourBit: return {4, 4};
    case pc::AdpcmKind::TwoSixBit: return {3, 3, 2};
    case pc::AdpcmKind::TwoBit: return {2, 2, 2, 2};
  }
  return {};
}

// Packs samples[0] plain and every later sample as a code; the last byte is filled with
// codes that aim at the last sample.
inline Packed GreedyPack(pc::AdpcmKind kind, const std::vector<uint8_t>& samples) {
  Packed out;
  if (samples.empty()) return out;
  out.bytes.push_back(samples[0]);
  out.decoded.push_back(samples[0]);
  pc::AdpcmState state{samples[0], 0};
  std::vector<int> widths = CodeBits(kind);
  size_t next = 1;
  while (next < samples.size()) {
    uint8_t byte = 0;
    int shift = 8;
    for (size_t slot = 0; slot < widths.size(); slot++) {
      int target = samples[std::min(next, samples.size() - 1)];
      bool shortCode = kind == pc::AdpcmKind::TwoSixBit && slot == 2;
      int best = 0, bestError = 1 << 30;
      for (int code = 0; code < 1 << widths[slot]; code++) {
        pc::AdpcmState trial = state;
        int error = std::abs(pc::AdpcmDecodeCode(kind, trial, code, shortCode) - target);
        if (error < bestError) best = code, bestError = error;
      }
      out.decoded.push_back(pc::AdpcmDecodeCode(kind, state, best, shortCode));
      shift -= widths[slot];
      byte = uint8_t(byte | best << shift);
      next++;
    }
    out.bytes.push_back(byte);
  }
  return out;
}

}  // namespace adpcm_fixture
