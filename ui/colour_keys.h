#pragma once
// The function keys that change the screen colours: each names one palette register and
// gives it the next colour of one counter shared by all keys.
#include <array>
#include <cstdint>

#include "util/player_config.h"

// For a colour key: advances the counter (back to 0 at the palette size), sets the key's
// register to it and returns it. Any other key returns the counter unchanged.
int16_t ColourKeys(int16_t counter, int paletteSize, int key);

// The sixteen palette registers as they stand, as the configuration file keeps them.
std::array<uint16_t, kPaletteWords> PaletteColours();
void SetPaletteColours(const std::array<uint16_t, kPaletteWords>& colours);
