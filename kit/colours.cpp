/*
 * Builds the default colour table, and reads and writes the current kit's table and colour
 * schemes.
 */
#include "kit/colours.h"

#include "kit/kit.h"
#include "kit/kit_state.h"

namespace kit {

ColourTable DefaultColourTable() {
  ColourTable table{};
  // Each entry starts as its index's low four bits, so entry 20 stands for colour 4.
  for (int i = 0; i < kColourTableSize; i++) table[size_t(i)] = uint8_t(i & 15);
  table[kColourLightEdge] = 15;
  table[kColourDarkEdge] = 8;
  table[kColourOutline] = 0;
  table[kColourCursorMark] = 0;
  return table;
}

int TableColour(int entry) {
  // Entries out of range read as colour 0.
  if (entry < 0 || entry >= kColourTableSize) return 0;
  return Kit().windows.colourTable[size_t(entry)] & 15;
}

ColourScheme SchemeColours(int scheme) {
  const auto& schemes = Kit().windows.schemes;
  auto found = schemes.find(scheme);
  // An undefined scheme yields a default ColourScheme.
  return found == schemes.end() ? ColourScheme{} : found->second;
}

}  // namespace kit

void SetColourTableEntry(int entry, int colour) {
  // Out-of-range entries are ignored, and the full value is stored unmasked.
  if (entry < 0 || entry >= kit::kColourTableSize) return;
  kit::Kit().windows.colourTable[size_t(entry)] = uint8_t(colour);
}

void DefineColourScheme(int scheme, int face, int text, int light, int dark, int focus) {
  // Redefining a scheme replaces it, with each colour cut to 0..15.
  kit::Kit().windows.schemes[scheme] =
      kit::ColourScheme{face & 15, text & 15, light & 15, dark & 15, focus & 15};
}
