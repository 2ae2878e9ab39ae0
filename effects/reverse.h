#pragma once
// Reverse: the sound or the block played backwards. Stereo sound is reversed by left-right
// pairs, so the channels keep their sides.
#include <cstdint>
#include <span>
#include <string>

#include "records/edit_outcome.h"
#include "util/progress.h"

// Reverses the order of the bytes, or of the byte pairs when `pairs` is set (an odd last
// byte then stays last).
void ReverseChunk(std::span<uint8_t> bytes, bool pairs);

// The whole sound of `currentFile` reversed into a new "$$EDIT.VOC": its own header (32
// bytes for a plain lead, 40 for an extended one) unchanged, then the samples from the last
// to the first, then the terminator. A sound without samples comes out as it was;
// TooShort for a file shorter than its header.
EditOutcome ReverseSound(const std::string& currentFile, Progress& progress);

// The block tool Reverse ("3"): the block's bytes in reversed order, as many as it holds.
// False when a write failed.
bool BlockReverse(int16_t input, int16_t output, int32_t markA, int32_t markB, Progress& progress);
