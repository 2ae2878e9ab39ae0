#pragma once
// The block tool Mute ("2"): the block becomes silence of the same length.
#include <cstdint>

#include "util/progress.h"

// Writes as many bytes of 128 as the block holds; the block's own bytes are never read.
// False when a write failed.
bool BlockMute(int16_t input, int16_t output, int32_t markA, int32_t markB, Progress& progress);
