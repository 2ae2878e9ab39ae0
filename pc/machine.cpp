#include "pc/machine.h"

#include <stdexcept>

#include "host/process.h"

namespace pc {
namespace {
PcMachine* current = nullptr;
}

PcMachine::PcMachine(const MachineSetup& setup) : frontend(setup.frontend) {
  if (!frontend) throw std::invalid_argument("a machine needs a front end");
  pit.speaker = &audio;
  AttachDevice(ports, 0x40, 0x43, &pit);
  AttachDevice(ports, 0x61, 0x61, &pit);
  DosSetup dosSetup{setup.drives, setup.startDirectory, setup.environment, setup.programPath};
  if (setup.useHostEnvironment) dosSetup.environment = host::Environment();
  DosInitialise(dos, memory, dosSetup);
}

PcMachine::~PcMachine() = default;

PcMachine& Machine() {
  if (!current) throw std::logic_error("no machine is current");
  return *current;
}

bool HasMachine() { return current != nullptr; }

MachineScope::MachineScope(PcMachine& machine) : previous_(current) { current = &machine; }
MachineScope::~MachineScope() { current = previous_; }

uint64_t NowMicros() { return Machine().frontend->NowMicros(); }

}  // namespace pc
