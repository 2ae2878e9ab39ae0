/*
 * Maps each colour function key to one palette register and steps one counter shared by all the
 * keys on every press. The whole palette can also be read out, or written back, in register order.
 */
#include "ui/colour_keys.h"

#include "ui/window_kit.h"

namespace {

struct ColourKey {
  int key;
  int paletteRegister;
};

// Each key appears once, so the loop below stops at the first match; the eleven keys share one
// counter.
constexpr ColourKey kColourKeys[] = {
    {0x3F00, 1},  {0x3B00, 3},  {0x3C00, 4},  {0x3D00, 7},  // F5, F1, F2, F3
    {0x3E00, 15}, {0x4000, 9},  {0x4100, 11}, {0x4200, 14},  // F4, F6, F7, F8
    {0x4300, 12}, {0x4400, 5},  {0x5F00, 10},               // F9, F10, Ctrl-F2
};

}  // namespace

int16_t ColourKeys(int16_t counter, int paletteSize, int key) {
  for (const ColourKey& entry : kColourKeys) {
    if (entry.key != key) continue;
    counter++;
    // A counter of 15 with a palette size of 16 wraps to 0 before the register is set.
    if (counter == paletteSize) counter = 0;
    SetPaletteRegister(entry.paletteRegister, counter);
    return counter;
  }
  return counter;
}

std::array<uint16_t, kPaletteWords> PaletteColours() {
  std::array<uint16_t, kPaletteWords> colours{};
  for (int reg = 0; reg < kPaletteWords; reg++) colours[size_t(reg)] = uint16_t(GetPaletteRegister(reg));
  return colours;
}

void SetPaletteColours(const std::array<uint16_t, kPaletteWords>& colours) {
  for (int reg = 0; reg < kPaletteWords; reg++) SetPaletteRegister(reg, colours[size_t(reg)]);
}
