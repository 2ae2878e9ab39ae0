#pragma once
// The user's standing choices, kept in the environment variable TMDEFS as free text of
// keywords found anywhere in it ("ROMD", "MIC", "S", "LO", "22", "MORE", "NOFM"...).
#include <array>
#include <cstdint>
#include <string>

#include "records/program_state.h"

using DefaultsTableType = std::array<int16_t, kDefaultsTableBound + 1>;

// TMDEFS upper-cased ("" when it is not set).
std::string DefaultsText();

// Sets the entries of the table whose keywords TMDEFS holds and leaves the others alone:
// 0 and 6 the CD-ROM drive (3 = C: .. 7 = G:), 1 the recording source (1 CD, 2 microphone,
// 3 line), 2 the channels (1 stereo, 2 mono), 3 the filter (1 low, 2 high), 4 the rate in
// kHz (4..44), 5 the editor's sound bar starting on page 2.
void ReadDefaults(DefaultsTableType& table);
