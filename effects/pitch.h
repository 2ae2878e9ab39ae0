#pragma once
// Pitch: the whole sound plays faster or slower under a new rate in its header, every sample
// kept; a block is made faster or slower by dropping or repeating samples at a fixed spacing.
#include <cstdint>
#include <optional>
#include <string>

#include "records/edit_outcome.h"
#include "util/progress.h"

// The pitch slider: position p stands for p x 1000 + 3000 Hz, up to 19 (22000 Hz), or 41
// (44000 Hz) for an extended mono lead.
constexpr int32_t kPitchRateBase = 3000;
constexpr int32_t kPitchRateStep = 1000;
int32_t PitchSliderMost(int32_t fileTypeCode);
// Where the slider starts for the sound's rate: rate div 1000 - 3, within 1 and the most.
int32_t PitchSliderStart(int32_t rate, int32_t most);
int32_t PitchSliderRate(int32_t position);
// Whether the sound takes `rate` (Hz per channel): from 3000 up to the slider's highest rate,
// and one its time constant can express (mono below 3892 Hz has none).
bool PitchRateAccepted(int32_t fileTypeCode, int32_t rate);

// The time constant goes at offset 30 for a plain lead; at 38, and at 31 (the high byte of
// the extended block's own), for an extended one.
// When `currentFile` is the untitled work file of the current directory only its header is
// rewritten, in place: HeaderChanged. Otherwise "$$EDIT.VOC" is a copy with the new time
// constant: Written. Nothing for a rate the sound does not take; WriteFailed when the
// sound cannot be read or a write fails (a new copy is then deleted).
EditOutcome ChangePitch(const std::string& currentFile, int32_t rate, Progress& progress);

// The spacing of the block tools' step digit: every s-th sample is repeated (1 to 4) or
// dropped (6 to 9). Nothing for 5 (unchanged) or any other digit.
struct PitchSpacing {
  int32_t Every = 1;
  bool Repeat = true;
};
std::optional<PitchSpacing> PitchSpacingOf(int32_t step);

// The block tool Pitch ("4" + step): the block in 4096-byte chunks, the samples of each
// numbered from 1 again, repeated or dropped at the step's spacing. A stereo sound's pairs
// count as one sample each, so left and right are never mixed. A step without a spacing
// copies the block as it is. False when a write failed.
bool BlockPitch(int32_t step, int16_t input, int16_t output, int32_t markA, int32_t markB, Progress& progress);
