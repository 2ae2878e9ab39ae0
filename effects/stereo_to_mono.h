#pragma once
// From a stereo sound to a mono one: the difference of the two channels (what was
// recorded equally in both, typically a singer in the centre, cancels), their sum, or one
// of them alone.
#include <cstdint>
#include <string>
#include <vector>

#include "records/edit_outcome.h"
#include "util/progress.h"

enum class StereoToMonoMode { RemoveVocals, Mix, Left, Right };

// One output sample from the pair (a, b), with A = a - 128 and B = b - 128: B - A (remove
// vocals), A + B (mix, a sum, not an average), A or B, each plus 128 and limited to 1..255.
uint8_t MonoSample(uint8_t a, uint8_t b, StereoToMonoMode mode);

// The 32-byte mono header and lead for a stereo sound whose first 40 bytes are `header`:
// the time constant plays one sample per stereo frame, 2 x T - 256 for the stereo time
// constant T (234 becomes 212), so the sound keeps its speed and pitch. A frame slower
// than any mono time constant names gets the slowest, 0.
std::vector<uint8_t> MonoHeaderFor(const std::vector<uint8_t>& header);

// The stereo sound of `currentFile` as a mono sound in a new "$$EDIT.VOC": the mono header,
// one sample for every whole pair (a stray last byte has no partner and is left out), the
// terminator. Nothing, with no file written, for a sound that is not stereo or cannot be
// read; TooShort for a stereo sound without a whole pair.
EditOutcome StereoToMono(const std::string& currentFile, StereoToMonoMode mode, Progress& progress);
