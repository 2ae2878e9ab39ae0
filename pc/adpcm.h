#pragma once
// Creative's ADPCM, as the card's DSP decodes it: each stored byte holds two 4-bit codes,
// three codes of 3, 3 and 2 bits ("2.6-bit") or four 2-bit codes, first sample in the high
// bits. A code moves the predictor by a delta that depends on the decoder's row (its step
// size) and then moves the row. The packed sound's first byte is an uncoded sample that
// seeds the predictor.
#include <cstdint>
#include <span>
#include <vector>

namespace pc {

// The VOC pack byte of each packing.
enum class AdpcmKind : uint8_t { FourBit = 1, TwoSixBit = 2, TwoBit = 3 };

// The decoder's state, carried from one stretch of codes to the next.
struct AdpcmState {
  int predictor = 128;  // the last sample, 0..255
  int row = 0;          // 0 is the smallest step
};

// What one code does in a row: the predictor's change and the row's (-1, 0 or +1).
struct AdpcmMove {
  int delta = 0;
  int rowChange = 0;
};

// The move of `code` in `row`. For 2.6-bit the third code of a byte is a 2-bit code and
// `shortCode` is set: it reads as the 3-bit code twice its value.
AdpcmMove AdpcmCodeMove(AdpcmKind kind, int row, int code, bool shortCode = false);

// Applies one code to the state and returns the sample it gives.
uint8_t AdpcmDecodeCode(AdpcmKind kind, AdpcmState& state, int code, bool shortCode = false);

// Samples that one stored byte gives: 2, 3 or 4.
int AdpcmSamplesPerByte(AdpcmKind kind);

// Decodes every byte of `codes`, appending its samples to `samples`.
void AdpcmDecode(AdpcmKind kind, std::span<const uint8_t> codes, AdpcmState& state, std::vector<uint8_t>& samples);

}  // namespace pc
