// The processor's interrupts: the flag, the vector table with the BIOS's routines, native
// routines installed on it, and delivery from the pump.
#include "pc/interrupts.h"

#include <gtest/gtest.h>

#include "pc/port_bus.h"
#include "pc/pump.h"
#include "test_machine.h"

namespace {

using pc::FarAddress;
using pc::InPort;
using pc::OutPort;

// Reads a controller's in-service register. Command 0x0B selects it for the next read, and 0x0A
// afterwards sets reads back to the request register.
uint8_t InService(uint16_t controller) {
  OutPort(controller, 0x0B);
  uint8_t value = InPort(controller);
  OutPort(controller, 0x0A);
  return value;
}

void Unmask(int line) {
  uint16_t port = line < 8 ? 0x21 : 0xA1;
  OutPort(port, uint8_t(InPort(port) & ~(1 << (line % 8))));
}

// These are globals because a native routine takes no arguments. The fixture's SetUp resets the
// count, and BusyLine resets it itself.
int routineRuns = 0;
bool flagDuringRoutine = true;
void CountingRoutine() {
  routineRuns++;
  flagDuringRoutine = pc::InterruptsEnabled();
  // Writing 0x20 to port 0x20 is the non-specific end of interrupt, which clears the master's
  // in-service bit before the routine returns.
  OutPort(0x20, 0x20);
}
void OtherRoutine() {}

class InterruptsTest : public ::testing::Test {
 protected:
  void SetUp() override { routineRuns = 0; }
  TestMachine t;
};

TEST_F(InterruptsTest, TheBiosRoutinesEndEveryHardwareInterruptTheyTake) {
  for (int line : {3, 5, 7, 10, 15}) {
    uint8_t vector = uint8_t(line < 8 ? 8 + line : 0x68 + line);
    EXPECT_EQ(pc::VectorAt(vector).segment, pc::kNativeCodeSegment) << line;
    Unmask(line);
    t.machine->pic.Raise(line);
    pc::Pump(100);
    EXPECT_EQ(InService(0x20), 0) << "the master's interrupt ended, line " << line;
    EXPECT_EQ(InService(0xA0), 0) << "and the slave's, line " << line;
    EXPECT_EQ(t.machine->pic.Acknowledge(), std::nullopt) << "nothing left waiting, line " << line;
  }
  EXPECT_NE(pc::VectorAt(0x0D), pc::VectorAt(0x75)) << "a slave line's routine also ends at the slave";
  EXPECT_NE(pc::VectorAt(0x0D), pc::VectorAt(0x21)) << "a software vector only returns";
}

TEST_F(InterruptsTest, AnInstalledRoutineRunsFromThePumpAndTheOldVectorComesBack) {
  FarAddress bios = pc::VectorAt(0x0D);
  FarAddress mine = pc::NativeRoutine(CountingRoutine);
  EXPECT_EQ(mine, pc::NativeRoutine(CountingRoutine)) << "one address per routine";
  EXPECT_NE(mine, pc::NativeRoutine(OtherRoutine));
  pc::SetVectorAt(0x0D, mine);
  // Each vector occupies four bytes at vector * 4, offset word first, then segment.
  EXPECT_EQ(pc::ReadMemoryWord(0x0D * 4), mine.offset) << "the table in memory";
  EXPECT_EQ(pc::ReadMemoryWord(0x0D * 4 + 2), mine.segment);
  Unmask(5);
  t.machine->pic.Raise(5);
  EXPECT_EQ(routineRuns, 0) << "only the processor takes it";
  pc::Pump(100);
  EXPECT_EQ(routineRuns, 1);
  EXPECT_FALSE(flagDuringRoutine) << "a routine runs with interrupts disabled";
  EXPECT_TRUE(pc::InterruptsEnabled()) << "and the return enables them again";
  pc::SetVectorAt(0x0D, bios);
  t.machine->pic.Raise(5);
  pc::Pump(100);
  EXPECT_EQ(routineRuns, 1) << "the BIOS's routine again";
  EXPECT_EQ(InService(0x20), 0);
}

TEST_F(InterruptsTest, WithInterruptsDisabledARequestWaitsUntilTheyAreEnabled) {
  pc::SetVectorAt(0x0F, pc::NativeRoutine(CountingRoutine));
  Unmask(7);
  pc::DisableInterrupts();
  t.machine->pic.Raise(7);
  pc::Pump(1000);
  EXPECT_EQ(routineRuns, 0);
  pc::EnableInterrupts();
  EXPECT_EQ(routineRuns, 1) << "taken as the flag is set";
}

TEST_F(InterruptsTest, AVectorThatNamesNoRoutineIsTakenAndNothingRuns) {
  // An address that no NativeRoutine call returned.
  pc::SetVectorAt(0x0D, {0x1234, 0x0010});
  Unmask(5);
  t.machine->pic.Raise(5);
  pc::Pump(100);
  EXPECT_EQ(InService(0x20), 0x20) << "taken, never ended";
  EXPECT_EQ(t.machine->pic.Acknowledge(), std::nullopt);
}

TEST(BusyLine, AnotherDeviceKeepsRaisingItsLine) {
  pc::MachineSetup setup;
  setup.busyIrq = 7;
  TestMachine t(setup);
  pc::SetVectorAt(0x0F, pc::NativeRoutine(CountingRoutine));
  routineRuns = 0;
  pc::Pump(100);
  EXPECT_EQ(routineRuns, 0) << "masked, as the BIOS leaves line 7";
  Unmask(7);
  pc::Pump(100);
  EXPECT_EQ(routineRuns, 1) << "the request waited";
  for (int i = 0; i < 10; i++) pc::PumpFor(pc::kBusyLineMicros);
  EXPECT_EQ(routineRuns, 11);
}

TEST(PumpFor, LetsAtLeastTheTimePass) {
  TestMachine t;
  uint64_t start = pc::NowMicros();
  pc::PumpFor(120);
  // Exactly the time asked passes, and a zero request passes none.
  EXPECT_EQ(pc::NowMicros() - start, 120u);
  pc::PumpFor(0);
  EXPECT_EQ(pc::NowMicros() - start, 120u);
}

}  // namespace
