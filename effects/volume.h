#pragma once
// Loudness: the volume transfer of sample bytes, and the whole-file and block volume
// operations built on it.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "records/edit_outcome.h"
#include "util/progress.h"

// The sample byte v scaled by `factor` about silence: 127, 128 and 129 stay as they are,
// every other byte becomes round((v - 128) x factor) + 128, limited to 0..255.
uint8_t VolumeTransfer(uint8_t v, float factor);

// The transfer applied to every byte of a chunk, in place.
void VolumeChunk(std::span<uint8_t> chunk, float factor);

// One sample byte with gain g, with no exception near silence: round((v - 128) x g) + 128,
// limited to 0..255. The fades use it.
uint8_t GainTransfer(uint8_t v, float gain);

// The factor for a direction letter and a percentage: "I" P gives 1 + P / 100, "D" P gives
// P / 100, which must stay below 1. Empty for a decrease of 100 or more, or another letter.
std::optional<float> VolumeFactor(char direction, int percent);

// The factor carried by a block volume parameter text ("6", the direction letter, then the
// factor as text): the number after the first two characters, 0 when there is none.
float BlockVolumeFactor(const std::string& parameters);

// The whole-file volume change: every sample byte of `currentFile` through the transfer,
// into a new "$$EDIT.VOC" (header and terminator unchanged). A factor of 1 or more is
// shown as an increase, below 1 as a decrease: the direction letters give no other factors.
// Nothing, with no file written, for a factor that is not a finite number.
EditOutcome AdjustVolume(const std::string& currentFile, float factor, Progress& progress);

// The block tool Volume: the block's bytes through the transfer with `factor`, exactly as
// many bytes as the block holds. False when a write failed.
bool BlockVolume(float factor, int16_t input, int16_t output, int32_t markA, int32_t markB, Progress& progress);
