#pragma once
// The 8237 DMA controller for channels 0 to 3 (ports 0x00 to 0x0F) and their page
// registers (0x87, 0x83, 0x81, 0x82). A device moves a byte through a channel with
// WriteToMemory; the controller does it only while the channel is unmasked and set up to
// write to memory.
#include <array>
#include <cstdint>

#include "pc/memory.h"
#include "pc/port_bus.h"

namespace pc {

struct DmaChannel {
  uint16_t baseAddress = 0;
  uint16_t address = 0;
  uint16_t baseCount = 0;
  uint16_t count = 0;  // bytes left minus one; 0xFFFF after the last
  uint8_t mode = 0;
  uint8_t page = 0;
  bool masked = true;
};

class Dma : public PortDevice {
 public:
  uint8_t In(uint16_t port) override;
  void Out(uint16_t port, uint8_t value) override;

  // A device's request on the channel: stores the byte at the channel's address and steps
  // it. False when the channel does not take it (masked, or not a write to memory).
  bool WriteToMemory(int channel, uint8_t value);

  std::array<DmaChannel, 4> channels{};
  bool flipFlopHigh = false;  // the next address or count byte is the high one
  uint8_t status = 0;         // bits 0 to 3: terminal count reached, cleared by a read
  Memory* memory = nullptr;
};

}  // namespace pc
