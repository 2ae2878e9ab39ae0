#pragma once
// The FM chip's sound: every register write the chip takes also reaches an emulated OPL3
// (Nuked OPL3, through libadplug), which this voice renders into the machine's mix. Only
// the chip's first register bank is reachable, so the OPL3's own features stay off and it
// sounds as the OPL2 of the older cards.
//
// Writes come from the program's thread and the rendering from the audio thread (or,
// headless, from the pump on the program's thread): the writes wait in a queue that the
// next rendering applies first. Headless, the clock moves only between two renderings, so
// every write lands at the frame of the moment it was made, on every run alike.
#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "pc/audio_mixer.h"

class CNemuopl;

namespace pc {

class FmSynth : public SoundVoice {
 public:
  FmSynth();
  ~FmSynth() override;
  FmSynth(const FmSynth&) = delete;
  FmSynth& operator=(const FmSynth&) = delete;

  // Safe to call while a device renders.
  void Write(uint8_t reg, uint8_t value);
  void MixInto(float* frames, size_t count) override;

 private:
  struct RegisterWrite {
    uint8_t reg;
    uint8_t value;
  };
  // True while a voice is keyed on.
  bool AnyKeyOn() const;

  std::mutex pendingMutex_;
  std::vector<RegisterWrite> pending_;

  // The audio side's own.
  std::unique_ptr<CNemuopl> opl_;
  std::vector<RegisterWrite> applying_;
  std::array<uint8_t, 256> registers_{};
  std::vector<int16_t> rendered_;
  // The emulation rests while it would only give silence: from its power-on, and once no
  // key is on and its output has stayed at zero for a while, until the next write.
  bool resting_ = true;
  size_t silentFrames_ = 0;
};

}  // namespace pc
