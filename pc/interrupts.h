#pragma once
// The processor's side of hardware interrupts: its interrupt flag, the interrupt vector table
// in the first kilobyte of memory (entry n at 0000:n x 4, offset then segment), and the
// routines the table can name. There is no x86 code here: a routine is a C++ function at a
// far address in the reserved segment kNativeCodeSegment, so a program saves a vector,
// installs its own routine and restores the old one on the real table. The table starts
// with the BIOS's routines: every hardware vector (8 to 15, 0x70 to 0x77) ends the interrupt
// at the controllers, every other vector returns at once.
#include <cstdint>
#include <vector>

#include "pc/memory.h"

namespace pc {

// An interrupt routine; it runs with interrupts disabled, as after the processor's entry.
using InterruptRoutine = void (*)();

struct FarAddress {
  uint16_t segment = 0;
  uint16_t offset = 0;
  bool operator==(const FarAddress&) const = default;
};

// Where the native routines live: routine i is at kNativeCodeSegment:i.
constexpr uint16_t kNativeCodeSegment = 0xF000;

struct Interrupts {
  bool enabled = true;  // the processor's interrupt flag
  std::vector<InterruptRoutine> routines;
};

// Fills the vector table with the BIOS's routines; the machine does this once at power-on.
void InstallBiosVectors(Interrupts& interrupts, Memory& memory);

// The current machine's processor.
void DisableInterrupts();
// Sets the flag and takes at once what the controllers have waiting.
void EnableInterrupts();
bool InterruptsEnabled();

// The far address of a routine, the same one at each call for the same routine.
FarAddress NativeRoutine(InterruptRoutine routine);
// The table's entry n as it stands in memory, and a store into it.
FarAddress VectorAt(uint8_t n);
void SetVectorAt(uint8_t n, FarAddress address);

// While interrupts are enabled, runs the routine the table names for each request the
// 8259s give; a vector that names no native routine is taken and nothing runs. The pump
// calls this.
void TakeInterrupts();

}  // namespace pc
