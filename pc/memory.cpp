/*
 * Byte and word access to the current machine's megabyte, with every address wrapped to 20 bits. A
 * read of the tick count or the keyboard flags first rewrites those bytes from the timer and the
 * keyboard, so a program polling the BIOS data area sees live values. Writes are stored as given.
 */
#include "pc/memory.h"

#include "pc/keyboard.h"
#include "pc/machine.h"
#include "pc/timer.h"

namespace pc {
namespace {

// The BIOS keeps these words current by itself; here they are filled in when read.
void RefreshBiosDataArea(PcMachine& m, uint32_t linear) {
  // Reading any of the four tick bytes rewrites all four, low byte first.
  if (linear >= kBiosTickCount && linear < kBiosTickCount + 4) {
    uint32_t ticks = TickCount();
    for (int i = 0; i < 4; i++) m.memory.bytes[kBiosTickCount + i] = uint8_t(ticks >> (8 * i));
  } else if (linear == kBiosKeyboardFlags) {
    m.memory.bytes[kBiosKeyboardFlags] = KeyboardFlags(m.keyboard);
  }
}

}  // namespace

uint8_t ReadMemory(uint32_t linear) {
  PcMachine& m = Machine();
  // An address past the first megabyte wraps around, e.g. 0x100005 reads byte 5.
  linear &= kMemorySize - 1;
  RefreshBiosDataArea(m, linear);
  return m.memory.bytes[linear];
}

void WriteMemory(uint32_t linear, uint8_t value) {
  Machine().memory.bytes[linear & (kMemorySize - 1)] = value;
}

uint16_t ReadMemoryWord(uint32_t linear) {
  // The word is little-endian, low byte first. Each half goes through ReadMemory, so the wrap and
  // the refresh apply to both bytes.
  return uint16_t(ReadMemory(linear) | (ReadMemory(linear + 1) << 8));
}

void WriteMemoryWord(uint32_t linear, uint16_t value) {
  WriteMemory(linear, uint8_t(value));
  WriteMemory(linear + 1, uint8_t(value >> 8));
}

}  // namespace pc
