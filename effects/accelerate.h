#pragma once
// The block tools Accelerate ("7") and Decelerate ("8"): the block resampled with a step
// that grows from 1 towards 1.5, or shrinks from 1 towards 0.5, along the block.
#include <cstdint>

#include "util/progress.h"

// The step r starts at 1 and changes by 0.5 / L (L the block's samples; minus for
// decelerate) after every sample written, in double precision; each 4096-byte chunk is
// resampled with the value r had when the chunk began, so a block of at most 4096 bytes
// comes out as it was. A stereo sound's pairs count as one sample each. The block must
// hold at least one sample. False when a write failed.
bool BlockAccelerate(bool faster, int16_t input, int16_t output, int32_t markA, int32_t markB, Progress& progress);
