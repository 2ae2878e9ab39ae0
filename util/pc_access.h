#pragma once
// Direct looks at the PC: its memory and the BIOS keyboard flags.
#include <cstdint>

uint8_t PeekByte(uint16_t segment, uint16_t offset);
// Stores the low byte of value at segment:offset.
void PokeByte(int value, uint16_t offset, uint16_t segment);
// -1 while either Shift key is held, else 0.
int16_t ShiftPressed();
