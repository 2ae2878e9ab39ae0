#pragma once
// Sound coming into the card from outside (the microphone and line sockets, the CD drive's
// audio cable): what the card records and what the DSP's direct input reads. Frames are
// interleaved 16-bit stereo at host::kAudioRate.
#include <cstdint>
#include <vector>

namespace pc {

class SoundInput {
 public:
  virtual ~SoundInput() = default;
  // Appends to `out` the frames that arrived since the previous call, up to nowMicros
  // (pc::NowMicros): as many frames as that time holds, silence while nothing sounds.
  virtual void TakeArrived(uint64_t nowMicros, std::vector<int16_t>& out) = 0;
  // Whether anything stands behind the input (a capture device that opened); a recording
  // from an input that is not connected is refused.
  virtual bool Connected() { return true; }
};

}  // namespace pc
