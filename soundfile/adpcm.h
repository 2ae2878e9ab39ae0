#pragma once
// The three ADPCM packings of a VOC file (pack bytes 1, 2 and 3) as byte streams: the
// encoders and the decoders. The decoders are the card's own (pc/adpcm); each encoder
// chooses its codes by running that same decoder, so what any reader decodes follows the
// sound. A packed stream is one uncoded reference sample, then codes for every following
// sample, first sample in the high bits of a byte, the last byte padded.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "pc/adpcm.h"

// What an encoder carries from one stretch of samples to the next: the decoder's state after
// the codes written so far, and the codes of a byte not yet full.
struct AdpcmEncoderState {
  pc::AdpcmState decoder;
  int pendingCodes = 0;
  uint8_t pendingByte = 0;
};

// The encoder's start: the reference sample seeds the predictor, the row is the smallest.
AdpcmEncoderState AdpcmEncoderFrom(uint8_t referenceSample);

// How many samples the encoder weighs when it chooses a code: the sample being coded and
// the ones after it.
constexpr int kAdpcmSearchDepth = 3;

// Codes the first `count` samples of `samples`, appending each byte to `codes` once it is
// full; the samples after them are weighed but not coded (they begin the next stretch).
// Each code is the one whose best continuation over the next samples, as the decoder would
// decode them, lies nearest the sound (least squared error).
void Encode4Bit(std::span<const uint8_t> samples, size_t count, AdpcmEncoderState& state,
                std::vector<uint8_t>& codes);
void Encode26Bit(std::span<const uint8_t> samples, size_t count, AdpcmEncoderState& state,
                 std::vector<uint8_t>& codes);
void Encode2Bit(std::span<const uint8_t> samples, size_t count, AdpcmEncoderState& state,
                std::vector<uint8_t>& codes);
// The encoder of a packing.
void EncodeAdpcm(pc::AdpcmKind kind, std::span<const uint8_t> samples, size_t count, AdpcmEncoderState& state,
                 std::vector<uint8_t>& codes);

// EncodeAdpcm that also notes the decoder's state after each byte made, for the first
// `watchedBytes` bytes.
void EncodeAdpcmWatched(pc::AdpcmKind kind, std::span<const uint8_t> samples, size_t count, AdpcmEncoderState& state,
                        std::vector<uint8_t>& codes, std::vector<pc::AdpcmState>& afterByte, size_t watchedBytes);

// Fills the byte not yet full with codes that hold the last sample decoded, and appends it.
// Its samples are extra: a reader decodes every code of a byte.
void FinishAdpcmCodes(pc::AdpcmKind kind, AdpcmEncoderState& state, std::vector<uint8_t>& codes);

// Decodes every byte of `codes` with the carried state, appending the samples to `samples`;
// the number of samples written (2, 3 or 4 per byte).
int32_t DecodeAdpcm(pc::AdpcmKind kind, std::span<const uint8_t> codes, pc::AdpcmState& state,
                    std::vector<uint8_t>& samples);
int32_t Decode4Bit(std::span<const uint8_t> codes, pc::AdpcmState& state, std::vector<uint8_t>& samples);
int32_t Decode26Bit(std::span<const uint8_t> codes, pc::AdpcmState& state, std::vector<uint8_t>& samples);
int32_t Decode2Bit(std::span<const uint8_t> codes, pc::AdpcmState& state, std::vector<uint8_t>& samples);

// The packing of a pack byte, or nothing for a byte that names none of the three.
std::optional<pc::AdpcmKind> AdpcmKindOf(uint8_t packByte);
