#pragma once
// A fresh PC, program state and window kit, current for the life of the fixture.
#include "core_program.h"
#include "kit/kit_state.h"

struct TestProgram : CoreProgram {
  using CoreProgram::CoreProgram;
  kit::KitState kitState;
  kit::KitScope kitScope{kitState};
};
