#pragma once
// Sound into the host: an SDL2 capture device (the default one, or one named by its SDL
// name) delivering interleaved 16-bit stereo frames at kAudioRate.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace host {

class AudioCapture {
 public:
  virtual ~AudioCapture() = default;
  // Appends what the device captured since the last call. The device keeps a few seconds;
  // what is older than that when nobody takes it is dropped.
  virtual void Take(std::vector<int16_t>& out) = 0;
};

// Opens the capture device `deviceName` (empty: the system's default); null with the reason
// when there is none.
std::unique_ptr<AudioCapture> OpenAudioCapture(const std::string& deviceName, std::string* error);

}  // namespace host
