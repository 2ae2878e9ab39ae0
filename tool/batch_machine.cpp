/*
 * Builds the PC on this struct's frontend and executable path, then scopes it as current.
 */
#include "tool/batch_machine.h"

#include "host/process.h"

BatchMachine::BatchMachine() {
  pc::MachineSetup setup;
  setup.frontend = &frontend;
  setup.programPath = host::ExecutablePath();
  machine = std::make_unique<pc::PcMachine>(setup);
  scope = std::make_unique<pc::MachineScope>(*machine);
}
