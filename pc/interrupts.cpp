/*
 * Keeps the real-mode vector table in memory and dispatches native C++ routines through it.
 * AddressOf gives each routine a fixed slot in Interrupts::routines, and that index becomes its
 * offset in kNativeCodeSegment; StoreVector writes the far address into entry n. CallRoutineAt and
 * TakeInterrupts map a far address back to a routine only when it lies in that segment and within
 * the list, and they run the routine with the flag cleared. Functions without an Interrupts
 * argument act on Machine().
 */
#include "pc/interrupts.h"

#include <algorithm>

#include "pc/machine.h"
#include "pc/port_bus.h"

namespace pc {
namespace {

constexpr uint8_t kEndOfInterrupt = 0x20;
constexpr uint8_t kMasterVectors = 0x08;
constexpr uint8_t kSlaveVectors = 0x70;

void ReturnAtOnce() {}

// The BIOS's routines for a line nobody else took: they end the interrupt at the
// controller(s) the line went through.
void EndMasterLine() { OutPort(0x20, kEndOfInterrupt); }
void EndSlaveLine() {
  OutPort(0xA0, kEndOfInterrupt);
  OutPort(0x20, kEndOfInterrupt);
}

// A linear search returns the same address for a routine that is registered twice. A new routine
// is appended, so the offsets already handed out never move.
FarAddress AddressOf(Interrupts& interrupts, InterruptRoutine routine) {
  auto found = std::find(interrupts.routines.begin(), interrupts.routines.end(), routine);
  if (found == interrupts.routines.end()) {
    interrupts.routines.push_back(routine);
    found = interrupts.routines.end() - 1;
  }
  return {kNativeCodeSegment, uint16_t(found - interrupts.routines.begin())};
}

// Entries are little-endian, offset word first: vector 9 set to F000:0002 writes 02 00 00 F0 at
// bytes 0x24 to 0x27.
void StoreVector(Memory& memory, uint8_t n, FarAddress address) {
  uint32_t entry = uint32_t(n) * 4;
  memory.bytes[entry] = uint8_t(address.offset);
  memory.bytes[entry + 1] = uint8_t(address.offset >> 8);
  memory.bytes[entry + 2] = uint8_t(address.segment);
  memory.bytes[entry + 3] = uint8_t(address.segment >> 8);
}

}  // namespace

void InstallBiosVectors(Interrupts& interrupts, Memory& memory) {
  FarAddress plain = AddressOf(interrupts, ReturnAtOnce);
  FarAddress master = AddressOf(interrupts, EndMasterLine);
  FarAddress slave = AddressOf(interrupts, EndSlaveLine);
  for (int n = 0; n < 256; n++) {
    // Vectors 8 to 15 carry the master's lines and 0x70 to 0x77 the slave's; every other vector
    // gets the plain return.
    bool onMaster = n >= kMasterVectors && n < kMasterVectors + 8;
    bool onSlave = n >= kSlaveVectors && n < kSlaveVectors + 8;
    StoreVector(memory, uint8_t(n), onMaster ? master : onSlave ? slave : plain);
  }
}

FarAddress InstallVector(Interrupts& interrupts, Memory& memory, uint8_t n, InterruptRoutine routine) {
  uint32_t entry = uint32_t(n) * 4;
  // Read straight from the given memory because VectorAt goes through Machine(), which is not
  // current yet while the machine is being built.
  FarAddress previous{uint16_t(memory.bytes[entry + 2] | memory.bytes[entry + 3] << 8),
                      uint16_t(memory.bytes[entry] | memory.bytes[entry + 1] << 8)};
  StoreVector(memory, n, AddressOf(interrupts, routine));
  return previous;
}

void DisableInterrupts() { Machine().interrupts.enabled = false; }

void EnableInterrupts() {
  Machine().interrupts.enabled = true;
  TakeInterrupts();
}

bool InterruptsEnabled() { return Machine().interrupts.enabled; }

FarAddress NativeRoutine(InterruptRoutine routine) { return AddressOf(Machine().interrupts, routine); }

FarAddress VectorAt(uint8_t n) {
  uint32_t entry = uint32_t(n) * 4;
  return {ReadMemoryWord(entry + 2), ReadMemoryWord(entry)};
}

void SetVectorAt(uint8_t n, FarAddress address) { StoreVector(Machine().memory, n, address); }

void CallInterrupt(uint8_t n, CpuRegisters& registers) { CallRoutineAt(VectorAt(n), registers); }

void CallRoutineAt(FarAddress address, CpuRegisters& registers) {
  PcMachine& m = Machine();
  // A foreign or out-of-range address runs nothing and leaves the caller's registers unchanged.
  if (address.segment != kNativeCodeSegment || address.offset >= m.interrupts.routines.size()) return;
  // The routine may call on to another (a chained vector): the registers of the outer call
  // come back afterwards, and so does the interrupt flag.
  CpuRegisters outer = m.interrupts.registers;
  bool wasEnabled = m.interrupts.enabled;
  m.interrupts.registers = registers;
  m.interrupts.enabled = false;
  // The routine works on m.interrupts.registers, which is why the caller's copy goes in before
  // this call and is read back after it.
  m.interrupts.routines[address.offset]();
  registers = m.interrupts.registers;
  m.interrupts.registers = outer;
  m.interrupts.enabled = wasEnabled;
}

void TakeInterrupts() {
  PcMachine& m = Machine();
  while (m.interrupts.enabled) {
    std::optional<uint8_t> vector = m.pic.Acknowledge();
    // Stops when the controllers have nothing pending.
    if (!vector) return;
    FarAddress address = VectorAt(*vector);
    // A request whose vector names no native routine has already been acknowledged, so it is
    // dropped and the loop goes on to the next.
    if (address.segment != kNativeCodeSegment || address.offset >= m.interrupts.routines.size()) continue;
    // The processor clears the flag on the way in; the return restores it.
    m.interrupts.enabled = false;
    m.interrupts.routines[address.offset]();
    // Setting the flag back to true is enough, because the loop only runs while the flag is set.
    m.interrupts.enabled = true;
  }
}

}  // namespace pc
