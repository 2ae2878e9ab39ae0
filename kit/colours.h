#pragma once
// The kit's colour table: 256 entries, each a value 0..255 set with SetColourTableEntry.
// Where the kit draws with an entry it uses the value's low four bits as a colour 0..15.
// Entries the window drawing reads (the others are free for the controls and the program):
//
//   kColourLightEdge    the lit edge of the raised frames and of titles' plates (default 15)
//   kColourDarkEdge     the shaded edge of the raised frames (default 8)
//   kColourOutline      the outer line around raised frames (default 0)
//   kColourCursorMark   the window cursor's underline; 0 here means "the text colour"
//                       (default 0)
//   kColourChoiceLight  the lit and the shaded edge of AskTwoChoice's answers, which its
//   kColourChoiceDark   callers set for each question
#include <array>
#include <cstdint>

namespace kit {

constexpr int kColourLightEdge = 4;
constexpr int kColourDarkEdge = 5;
constexpr int kColourOutline = 6;
constexpr int kColourCursorMark = 7;
constexpr int kColourChoiceLight = 14;
constexpr int kColourChoiceDark = 15;

constexpr int kColourTableSize = 256;

using ColourTable = std::array<uint8_t, kColourTableSize>;

// The table as KitInit leaves it.
ColourTable DefaultColourTable();

// The colour 0..15 an entry of the current kit's table stands for.
int TableColour(int entry);

}  // namespace kit
