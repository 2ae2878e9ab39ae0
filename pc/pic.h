#pragma once
// The two 8259 interrupt controllers of an AT: the master at ports 0x20/0x21 takes lines 0
// to 7, the slave at 0xA0/0xA1 lines 8 to 15 and reaches the master through line 2. A card
// jumpered to IRQ 2 raises the master's line 2 itself, the way the BIOS's redirection of
// line 9 makes it look to a program. Requests are edge-triggered: a raised line stays
// requested until the processor acknowledges it, or until the line falls again before that
// (the 8259 needs the line still high when the processor acknowledges).
#include <array>
#include <cstdint>
#include <optional>

#include "pc/port_bus.h"

namespace pc {

struct PicChip {
  uint8_t vectorBase = 0;
  uint8_t mask = 0xFF;      // interrupt mask register, a set bit blocks its line
  uint8_t requests = 0;     // interrupt request register
  uint8_t inService = 0;    // in-service register
  bool readInService = false;  // OCW3 chose the in-service register for reads of the base port
  int initialisationStep = 0;  // 0 when running; 2 to 4 while ICW2 to ICW4 are awaited
  bool expectsIcw4 = false;
};

class Pic : public PortDevice {
 public:
  Pic();
  uint8_t In(uint16_t port) override;
  void Out(uint16_t port, uint8_t value) override;

  // A device raises interrupt line 0 to 15.
  void Raise(int line);
  // The device lowers the line again.
  void Lower(int line);
  // The processor's acknowledge: the vector of the highest-priority request that is
  // neither masked nor held back by one in service, which moves into service; nothing
  // when no request may interrupt.
  std::optional<uint8_t> Acknowledge();

  std::array<PicChip, 2> chips{};  // master, slave
};

}  // namespace pc
