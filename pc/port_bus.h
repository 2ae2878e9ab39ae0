#pragma once
// The I/O port bus. Devices claim a range of ports; a read of an unclaimed port gives 0xFF
// and a write to one goes nowhere, as on a real bus.
#include <cstdint>
#include <vector>

namespace pc {

class PortDevice {
 public:
  virtual ~PortDevice() = default;
  virtual uint8_t In(uint16_t port) = 0;
  virtual void Out(uint16_t port, uint8_t value) = 0;
};

struct PortRange {
  uint16_t first = 0;
  uint16_t last = 0;
  PortDevice* device = nullptr;
};

struct PortBus {
  std::vector<PortRange> ranges;
};

// Claims ports first..last for the device; a later claim of the same ports wins.
void AttachDevice(PortBus& bus, uint16_t first, uint16_t last, PortDevice* device);
void DetachDevice(PortBus& bus, PortDevice* device);
uint8_t PortIn(PortBus& bus, uint16_t port);
void PortOut(PortBus& bus, uint16_t port, uint8_t value);

// The same on the current machine's bus.
uint8_t InPort(uint16_t port);
void OutPort(uint16_t port, uint8_t value);

}  // namespace pc
