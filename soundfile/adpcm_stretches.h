#pragma once
// Packing a long sound on several threads with the very codes a single pass chooses. Each
// code depends on the decoder's state before it, so the sound is cut into stretches, each
// coded from a guessed state, and then each stretch's start is coded again from the true
// state until the two agree after a byte: from there on both choose alike.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "soundfile/adpcm.h"

// Codes the first `count` samples of `samples` as EncodeAdpcm does, byte for byte, on up to
// `threads` threads (the caller's among them), in stretches of at least `shortestStretch`
// samples.
void EncodeAdpcmInStretches(pc::AdpcmKind kind, std::span<const uint8_t> samples, size_t count,
                            AdpcmEncoderState& state, std::vector<uint8_t>& codes, int threads,
                            size_t shortestStretch);

// How many threads packing uses on this machine.
int AdpcmPackingThreads();
