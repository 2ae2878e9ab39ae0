#pragma once
// A fresh PC, window kit and program state, current for the life of the fixture.
#include "kit/kit_state.h"
#include "records/program_state.h"
#include "test_machine.h"

struct TestProgram {
  explicit TestProgram(pc::MachineSetup setup = {}) : machine(std::move(setup)) {}
  TestMachine machine;
  kit::KitState kitState;
  kit::KitScope kitScope{kitState};
  ProgramState programState;
  ProgramScope programScope{programState};
};
