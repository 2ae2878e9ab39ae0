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

// The registers a software interrupt passes in and out.
struct CpuRegisters {
  uint16_t ax = 0, bx = 0, cx = 0, dx = 0, si = 0, di = 0, es = 0;
  bool carry = false;
};

struct Interrupts {
  bool enabled = true;  // the processor's interrupt flag
  std::vector<InterruptRoutine> routines;
  // The registers while a routine that CallInterrupt started runs: it reads and sets them.
  CpuRegisters registers;
};

// Fills the vector table with the BIOS's routines; the machine does this once at power-on.
void InstallBiosVectors(Interrupts& interrupts, Memory& memory);

// Points vector n at a native routine while the machine is being built (no machine is
// current yet) and gives the address the vector held before.
FarAddress InstallVector(Interrupts& interrupts, Memory& memory, uint8_t n, InterruptRoutine routine);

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

// INT n: runs the routine the table names with the registers and gives back the registers
// as it left them. A vector that names no native routine returns them unchanged.
void CallInterrupt(uint8_t n, CpuRegisters& registers);
// The same for the routine at a far address: how a routine calls the vector it took over.
void CallRoutineAt(FarAddress address, CpuRegisters& registers);

// While interrupts are enabled, runs the routine the table names for each request the
// 8259s give; a vector that names no native routine is taken and nothing runs. The pump
// calls this.
void TakeInterrupts();

}  // namespace pc
