#pragma once
// Insert silence: a number of seconds of silence put into the work file at a point.
#include <cstdint>
#include <string>

#include "records/edit_outcome.h"
#include "util/progress.h"

// The longest silence the dialog's four places can ask for.
constexpr float kMostSilenceSeconds = 9999.0f;

// Bytes of silence for `seconds` at `rate`: rate x seconds rounded, doubled for stereo.
int32_t SilenceBytes(int32_t rate, float seconds, bool stereo);

// Writes `currentFile` into a new "$$EDIT.VOC" with silence (bytes of 128) put after its
// first `point` sample bytes (limited to its samples, on a pair in stereo); the header is
// the file's own lead. Nothing when the file cannot be read; TooShort when it is shorter
// than its lead; WriteFailed when the result would pass 2 GB.
EditOutcome InsertSilence(const std::string& currentFile, int32_t point, float seconds, Progress& progress);
