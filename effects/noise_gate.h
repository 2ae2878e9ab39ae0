#pragma once
// The noise gate: every run of more than 200 quiet sample bytes becomes exact silence;
// louder sound and short quiet gaps stay as they are.
#include <cstdint>
#include <span>
#include <string>

#include "records/edit_outcome.h"
#include "util/progress.h"

// Quiet runs are judged within chunks of this many bytes and end at a chunk's end.
constexpr int32_t kGateChunk = 16384;
// A quiet run longer than this is silenced.
constexpr int32_t kLongestKeptQuietRun = 200;
// The thresholds the slider offers: 3 x its position, 1 to 12.
constexpr int32_t kGateThresholdStep = 3;
constexpr int32_t kMostGatePositions = 12;

// Silences the quiet runs of one chunk in place. A byte v is quiet when it lies within
// `threshold` of 128, both ends included. Stereo bytes are judged one by one, not by pairs.
void GateChunk(std::span<uint8_t> chunk, int32_t threshold);

// The whole sound of `currentFile` gated into a new "$$EDIT.VOC" (the first 40 bytes
// carried over, every sample kept in place, the terminator written anew). Nothing when the
// sound cannot be read.
EditOutcome NoiseGate(const std::string& currentFile, int32_t threshold, Progress& progress);
