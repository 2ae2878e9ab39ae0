#pragma once
// The mixer chip of the Sound Blaster Pro and 16: an index written to base + 4 chooses the
// register that base + 5 reads and writes. Writing register 0 resets every register to the
// card's power-on values. The master, voice and FM volumes (0x22, 0x04, 0x26: left level in
// the high nibble, right in the low) set the gains of what the machine's audio mixer plays;
// so does the CD volume (0x28 on the Pro; on the 16 its five-bit 0x36 and 0x37, which a
// write to 0x28 sets too).
#include <array>
#include <cstdint>

#include "pc/audio_mixer.h"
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

  // The gain of a volume nibble: 15 is full, 0 silent, and the steps between follow the
  // ear (the square of the level).
  static float NibbleGain(int nibble);

  CardKind kind = CardKind::Sb16;
  AudioMixer* audio = nullptr;  // told of every volume change
  uint16_t basePort = 0x220;
  uint8_t index = 0;
  std::array<uint8_t, 256> registers{};

 private:
  void ApplyVolumes();
};

}  // namespace pc
