#pragma once
// The mixer chip of the Sound Blaster Pro and 16: an index written to base + 4 chooses the
// register that base + 5 reads and writes. Writing register 0 resets every register to the
// card's power-on values. It only stores: what the volumes do to the sound is the audio
// side's business.
#include <array>
#include <cstdint>

#include "pc/card_setup.h"
#include "pc/port_bus.h"

namespace pc {

constexpr uint8_t kMixerReset = 0x00;

class MixerChip : public PortDevice {
 public:
  uint8_t In(uint16_t port) override;
  void Out(uint16_t port, uint8_t value) override;

  // Back to the power-on values of the card's kind.
  void Reset();

  CardKind kind = CardKind::Sb16;
  uint16_t basePort = 0x220;
  uint8_t index = 0;
  std::array<uint8_t, 256> registers{};
};

}  // namespace pc
