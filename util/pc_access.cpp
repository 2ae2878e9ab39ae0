/*
 * Maps segment:offset pairs to linear addresses for single-byte reads and writes, and reads the
 * BIOS keyboard flags for the Shift test.
 */
#include "util/pc_access.h"

#include "pc/keyboard.h"
#include "pc/memory.h"

uint8_t PeekByte(uint16_t segment, uint16_t offset) {
  return pc::ReadMemory(pc::LinearAddress(segment, offset));
}

void PokeByte(int value, uint16_t offset, uint16_t segment) {
  pc::WriteMemory(pc::LinearAddress(segment, offset), uint8_t(value));
}

int16_t ShiftPressed() {
  uint8_t flags = pc::ReadKeyboardFlags();
  return (flags & (pc::kFlagLeftShift | pc::kFlagRightShift)) ? -1 : 0;
}
