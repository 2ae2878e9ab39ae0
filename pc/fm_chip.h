#pragma once
// The card's FM chip as far as its registers and its two timers go: an index written to
// base + 8 chooses the register that base + 9 writes, and a read of base + 8 gives the
// status (bit 7 an enabled timer overflowed, bit 6 timer 1, bit 5 timer 2). Timer 1 counts
// in steps of 80 microseconds, timer 2 of 320, from the preset of register 2 or 3 up to
// 256 and again from the preset, on the machine's clock; register 4 starts (bits 0, 1) and masks (bits 6, 5) them,
// and its bit 7 clears the flags. Every register write also goes to the synthesiser that
// sounds it.
#include <array>
#include <cstdint>

#include "pc/fm_synth.h"
#include "pc/port_bus.h"

namespace pc {

constexpr uint8_t kFmStatusIrq = 0x80;
constexpr uint8_t kFmStatusTimer1 = 0x40;
constexpr uint8_t kFmStatusTimer2 = 0x20;

struct FmTimer {
  bool running = false;
  bool masked = false;
  uint64_t startMicros = 0;
  // Overflows after this moment set the flag: since the start, the unmasking or the last
  // clearing of the flags.
  uint64_t watchedSinceMicros = 0;
};

class FmChip : public PortDevice {
 public:
  uint8_t In(uint16_t port) override;
  void Out(uint16_t port, uint8_t value) override;

  uint16_t basePort = 0x220;  // the chip's index port is basePort + 8
  bool opl3 = false;          // the newer chip answers 0 in the status's low bits
  uint8_t index = 0;
  std::array<uint8_t, 256> registers{};
  std::array<FmTimer, 2> timers{};
  uint8_t status = 0;
  FmSynth* synth = nullptr;  // where the writes are heard

 private:
  // Sets the flags of the timers that have overflowed by now.
  void CatchUp();
};

}  // namespace pc
