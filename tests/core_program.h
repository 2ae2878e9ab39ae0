#pragma once
// A fresh PC and program state, current for the life of the fixture: all the processing
// core needs, without the window kit.
#include "records/program_state.h"
#include "test_machine.h"

struct CoreProgram {
  explicit CoreProgram(pc::MachineSetup setup = {}) : machine(std::move(setup)) {}
  TestMachine machine;
  ProgramState programState;
  ProgramScope programScope{programState};
};
