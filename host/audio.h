#pragma once
// Sound out of the host: an SDL2 audio device that pulls from a source, or (headless) a WAV
// file rendered as the virtual clock moves. Both run at one fixed format.
#include <cstdint>
#include <memory>
#include <string>

namespace host {

constexpr int kAudioRate = 44100;
constexpr int kAudioChannels = 2;

// Produces interleaved 16-bit stereo frames. An audio device calls it from its own thread.
class AudioSource {
 public:
  virtual ~AudioSource() = default;
  virtual void Render(int16_t* frames, size_t count) = 0;
};

class WavWriter;

class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  // Headless outputs render everything up to this moment of the virtual clock; a device
  // ignores it (its own thread keeps pace with the real clock).
  virtual void CatchUp(uint64_t nowMicros) = 0;
  // Called before a sound starts: returns once the output takes sound, so that the start of
  // the sound is heard.
  virtual void AwaitDevice(uint64_t) {}
  // Whether what is rendered reaches anyone: a device or a file. Waits for the device.
  virtual bool CarriesSound(uint64_t nowMicros) {
    AwaitDevice(nowMicros);
    return true;
  }
};

// The host's default audio device, copying what it plays into copyPath when that is not
// empty. The device opens in the background; without one the speakers stay silent and the
// copy is still written. Returns null (with the reason) only when the copy cannot be
// created.
std::unique_ptr<AudioOutput> OpenAudioDevice(AudioSource& source, const std::string& copyPath,
                                             std::string* error);
// Renders into a WAV file (or nowhere, for an empty path) on the virtual clock.
std::unique_ptr<AudioOutput> OpenClockedAudio(AudioSource& source, const std::string& path,
                                              std::string* error);

}  // namespace host
