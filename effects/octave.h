#pragma once
// Octave doubling: a copy of the sound one octave lower or higher mixed into it. Each chunk
// of about 76 ms is stretched to twice its length or squeezed to half by splicing pieces
// of it with 100-byte crossfades, without filters, and the result is added to the chunk.
#include <cstdint>
#include <span>
#include <string>

#include "records/edit_outcome.h"
#include "util/progress.h"

// The mix the slider offers: position / 10, positions 1 to 15 (10 to 150 percent).
constexpr int32_t kLeastOctavePercent = 10;
constexpr int32_t kMostOctavePercent = 150;

// The chunk length W in samples of one channel: rate x 76 / 1000, rounded, made even.
int32_t OctaveChunkLength(int32_t rate);

// Whether a piece of `length` samples of one channel is shifted: one of 150 or fewer (the
// last piece of a sound) is not, nor one too short for its crossfade (under 200 down, whose
// quarter plus 50 must hold 100 bytes; under 100 up). Such a piece passes unchanged.
bool OctaveShiftable(int32_t length, bool up);

// One chunk of one channel with its shifted copy, scaled by `mix`, added in place.
void OctaveChunk(std::span<uint8_t> chunk, float mix, bool up);

// The whole sound of `currentFile` with its octave added into a new "$$EDIT.VOC" (the first
// 40 bytes carried over, the terminator written anew). The chunk length comes from the
// header's rate; each channel of a stereo sound is shifted on its own, so left stays with
// left. TooShort, with no file written, when no piece of the sound can be shifted; Nothing
// when it cannot be read.
EditOutcome Octavia(const std::string& currentFile, float mix, bool up, Progress& progress);
