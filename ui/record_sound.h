#pragma once
// A recording through the card driver into an open file: the driver records until Esc,
// while a small window asks for Esc and the dialog beneath shows the file's size and the
// seconds so far. Afterwards the handle is closed and the file's sound block gets its
// length. True when the driver recorded; false (after a notice saying why) when it refused.
#include <cstdint>
#include <string>

// `bytesPerSecond` is the rate with both channels' samples counted. NUL characters are
// taken out of `name`. With `fromCd` a paused disc plays on into the recording, and the
// disc stops when the recording ends.
bool RecordSound(std::string& name, int32_t bytesPerSecond, int16_t handle, bool fromCd);
