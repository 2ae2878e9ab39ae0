/*
 * Tracks the current program record; each ProgramScope makes its record current and restores the
 * previous one when destroyed, so scopes nest.
 */
#include "records/program_state.h"

#include <stdexcept>

namespace {
// Null whenever no scope is open.
ProgramState* current = nullptr;
}

ProgramState& Program() {
  if (!current) throw std::logic_error("no program state is current");
  return *current;
}

bool HasProgram() { return current != nullptr; }

ProgramScope::ProgramScope(ProgramState& program) : previous_(current) { current = &program; }
ProgramScope::~ProgramScope() { current = previous_; }
