#pragma once
// A fresh emulated PC on a virtual clock, current for the life of the fixture.
#include <memory>
#include <string>

#include "host/virtual_frontend.h"
#include "pc/machine.h"

struct TestMachine {
  explicit TestMachine(pc::MachineSetup setup = {}) {
    setup.frontend = &frontend;
    setup.useHostEnvironment = false;
    machine = std::make_unique<pc::PcMachine>(setup);
    scope = std::make_unique<pc::MachineScope>(*machine);
  }
  host::VirtualFrontend frontend;
  std::unique_ptr<pc::PcMachine> machine;
  std::unique_ptr<pc::MachineScope> scope;
};
