#pragma once
// A headless PC on a virtual clock for batch work without a screen: the tool's commands
// run the program's own code on it. It sees the host's environment, starts in the
// process's current directory, and C: is the host's root, so every host path has a DOS
// path. It is the current machine for as long as it lives.
#include <memory>

#include "host/virtual_frontend.h"
#include "pc/machine.h"

struct BatchMachine {
  BatchMachine();
  host::VirtualFrontend frontend;
  std::unique_ptr<pc::PcMachine> machine;
  std::unique_ptr<pc::MachineScope> scope;
};
