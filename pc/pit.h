#pragma once
// The programmable interval timer (ports 0x40 to 0x43) and system control port B (0x61),
// whose bits 0 and 1 gate channel 2 and connect it to the PC speaker. Counters run at
// 1,193,182 Hz on the machine's clock.
#include <array>
#include <cstdint>

#include "pc/audio_mixer.h"
#include "pc/port_bus.h"

namespace pc {

constexpr uint32_t kPitHz = 1193182;

struct PitChannel {
  uint16_t reload = 0;        // 0 stands for 65536
  uint8_t mode = 0;
  uint8_t access = 3;         // 1 low byte, 2 high byte, 3 low then high
  bool writeHighNext = false;
  bool readHighNext = false;
  bool latched = false;
  uint16_t latch = 0;
  bool running = false;       // loaded and gated on
  uint64_t startMicros = 0;   // when the count began
  uint16_t frozen = 0;        // the count while stopped
};

class Pit : public PortDevice {
 public:
  uint8_t In(uint16_t port) override;
  void Out(uint16_t port, uint8_t value) override;

  std::array<PitChannel, 3> channels{};
  uint8_t controlPortB = 0;  // port 0x61
  AudioMixer* speaker = nullptr;  // where the speaker sounds

  // The count of a channel now.
  uint16_t Count(int channel) const;
  // The speaker's tone in Hz while it sounds a square wave, else 0.
  double SpeakerFrequency() const;

 private:
  void Load(int channel);
  void UpdateSpeaker();
  void SetGate(bool on);
};

}  // namespace pc
