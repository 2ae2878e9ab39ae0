#pragma once
// Mix: another sound added onto the work file from a point on, scaled by a mix volume.
#include <cstdint>
#include <string>

#include "records/edit_outcome.h"
#include "util/progress.h"

// The mix volume as the dialog takes it: 10 to 200 percent.
constexpr int32_t kLeastMixPercent = 10;
constexpr int32_t kMostMixPercent = 200;

// One mixed byte: (o - 128) + (i - 128) x volume + 128, limited to 1..255 and rounded.
uint8_t MixedByte(uint8_t own, uint8_t added, float volume);
// A byte of the other sound past the end of the work file: (i - 128) x volume + 128
// rounded down and limited to 1..255; at volume 1 the byte as it is.
uint8_t AppendedByte(uint8_t added, float volume);

// Writes `currentFile` into a new "$$EDIT.VOC" with the samples of `otherFile` mixed onto
// it after its first `point` sample bytes (limited to its samples, on a pair in stereo):
// where both have samples they are mixed, a longer other sound goes on past the work
// file's end, a longer work file keeps its own samples. Each file's samples are taken from
// the end of its own lead. Nothing, with no file written, when JoiningRefusal refuses the
// two sounds.
EditOutcome MixSound(const std::string& currentFile, const std::string& otherFile, int32_t point, float volume,
                     Progress& progress);
