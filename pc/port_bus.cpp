/*
 * Device claims are kept as inclusive port ranges in attach order. Each read or write goes to the
 * most recently attached range containing the port.
 */
#include "pc/port_bus.h"

#include <algorithm>

#include "pc/machine.h"

namespace pc {
namespace {

PortDevice* Find(PortBus& bus, uint16_t port) {
  // The newest claim wins, so search from the back.
  for (auto it = bus.ranges.rbegin(); it != bus.ranges.rend(); ++it)
    if (port >= it->first && port <= it->last) return it->device;
  return nullptr;
}

}  // namespace

void AttachDevice(PortBus& bus, uint16_t first, uint16_t last, PortDevice* device) {
  // Ranges are neither merged nor checked for overlap; a later overlapping claim hides an earlier
  // one only while it stays attached.
  bus.ranges.push_back({first, last, device});
}

void DetachDevice(PortBus& bus, PortDevice* device) {
  // Every range of the device is removed, so an earlier claim beneath it becomes visible again.
  std::erase_if(bus.ranges, [device](const PortRange& r) { return r.device == device; });
}

uint8_t PortIn(PortBus& bus, uint16_t port) {
  PortDevice* device = Find(bus, port);
  return device ? device->In(port) : 0xFF;
}

void PortOut(PortBus& bus, uint16_t port, uint8_t value) {
  if (PortDevice* device = Find(bus, port)) device->Out(port, value);
}

uint8_t InPort(uint16_t port) { return PortIn(Machine().ports, port); }
void OutPort(uint16_t port, uint8_t value) { PortOut(Machine().ports, port, value); }

}  // namespace pc
