#pragma once
// Insert: another sound put into the work file at a point, its rate converted to the work
// file's on the way.
#include <cstdint>
#include <string>
#include <vector>

#include "records/edit_outcome.h"
#include "util/progress.h"

// Nearest-sample resampling of whole stereo pairs, as ResampleChunk does it for bytes: the
// pairs at 1-based positions 1, 1 + step, ... (rounded down). An odd last byte is dropped.
std::vector<uint8_t> ResamplePairs(const std::vector<uint8_t>& bytes, float step);

// Writes `currentFile` into a new "$$EDIT.VOC" with the samples of `otherFile` put after
// its first `point` sample bytes (limited to its samples, on a pair in stereo). Each file's
// samples are taken from the end of its own lead. A sound of another rate is resampled in
// chunks of 4096 bytes (by pairs in stereo) with the step of its rate over the work file's,
// each as the card plays it.
// Nothing, with no file written, when JoiningRefusal refuses the two sounds.
EditOutcome InsertSound(const std::string& currentFile, const std::string& otherFile, int32_t point,
                        Progress& progress);
