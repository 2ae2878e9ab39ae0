#pragma once
// The function keys that change the screen colours: each names one palette register and
// gives it the next colour of one counter shared by all keys.
#include <cstdint>

// For a colour key: advances the counter (back to 0 at the palette size), sets the key's
// register to it and returns it. Any other key returns the counter unchanged.
int16_t ColourKeys(int16_t counter, int paletteSize, int key);
