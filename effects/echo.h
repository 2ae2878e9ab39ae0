#pragma once
// Echo: a delayed, scaled copy of the sound added to itself. The whole sound's echo
// repeats (each echo echoes again, taken from the output) or sounds once (taken from the
// input); the block tool's echo sounds once and lets its tail ring on past the block.
#include <cstdint>
#include <optional>
#include <string>

#include "records/edit_outcome.h"
#include "util/progress.h"

// The whole sound's delay range in milliseconds: from 60 to 400, or for an extended mono
// lead to 200 above 35000 Hz and to 300 otherwise.
constexpr int32_t kLeastEchoMilliseconds = 60;
int32_t EchoMostMilliseconds(int32_t fileTypeCode, int32_t rate);
// The same for the sound in `file`; nothing when it cannot be read.
std::optional<int32_t> EchoMostMilliseconds(const std::string& file);

// The delay in sample bytes: rate x milliseconds / 1000, rounded; for stereo sound made
// even, so that an echo lands on the channel it came from.
int32_t EchoDelayBytes(int32_t rate, int32_t milliseconds, bool stereo);

// One sample byte x with its echo source s: (x - 128) + (s - 128) x volume + 128, rounded;
// above 255 it is 255, below 1 it is 2.
uint8_t EchoSample(uint8_t x, uint8_t source, float volume);

// The whole sound's echo into a new "$$EDIT.VOC": every sample gets the one `milliseconds`
// earlier (silence before the start) scaled by `volume` added to it, taken from the output
// when `repeating`, else from the input. The delay is brought into the range above and the
// volume to at most 1, so that repeating echoes die away; the last piece lets the echo ring
// on into silence when it is shorter than the delay. The first 40 bytes are carried over
// and the terminator is written anew. TooShort, with no file written, when no sample lies
// a delay after the start; Nothing when the sound cannot be read or the volume is no
// positive number.
EditOutcome EchoSoundFile(const std::string& currentFile, int32_t milliseconds, float volume, bool repeating,
                          Progress& progress);

// The block tool's echo: one echo of the block at `milliseconds` (brought into 60 to 400)
// and `volume`, its source always the block as it was, silence before it. A block shorter
// than twice the delay is followed by the echo's tail: it ends at the block's length plus
// the delay, or at twice the delay when that comes first. The rate and lead come from the
// input's header. A volume that is no positive number, or a delay of no byte, leaves the
// block as it was. False when a write failed.
bool BlockEcho(int32_t milliseconds, float volume, int16_t input, int16_t output, int32_t markA, int32_t markB,
               Progress& progress);
