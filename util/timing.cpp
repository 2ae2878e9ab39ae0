#include "util/timing.h"

#include "pc/memory.h"
#include "pc/port_bus.h"
#include "pc/pump.h"
#include "pc/timer.h"

void WaitTicks(int n) {
  for (int i = 0; i < n; i++) {
    uint8_t start = pc::ReadMemory(pc::kBiosTickCount);
    while (pc::ReadMemory(pc::kBiosTickCount) == start) pc::Pump(pc::MicrosToNextTick());
  }
}

void DelayMicroseconds(int n) {
  if (n > 27500) return;
  uint16_t count = uint16_t(n * 25 / 21);
  pc::OutPort(0x61, pc::InPort(0x61) & 0xFE);  // gate off while channel 2 is loaded
  pc::OutPort(0x43, 0xB0);                     // channel 2, low then high byte, mode 0
  pc::OutPort(0x42, uint8_t(count));
  pc::OutPort(0x42, uint8_t(count >> 8));
  pc::OutPort(0x43, 0x36);  // channel 0 back to its standard rate
  pc::OutPort(0x40, 0);
  pc::OutPort(0x40, 0);
  pc::OutPort(0x61, pc::InPort(0x61) | 0x01);  // gate on: the count starts
  for (;;) {
    pc::OutPort(0x43, 0x80);  // latch channel 2
    uint8_t low = pc::InPort(0x42);
    int16_t value = int16_t(low | (pc::InPort(0x42) << 8));
    if (value < 0) break;
    // What is left, in microseconds; the pump waits no longer than that.
    pc::Pump(uint32_t(value) * 21 / 25 + 1);
  }
}
