#include "host/audio.h"

#include <SDL.h>

#include <mutex>
#include <vector>

#include "host/wav_file.h"

namespace host {
namespace {

constexpr size_t kChunkFrames = 1024;

class DeviceOutput : public AudioOutput {
 public:
  DeviceOutput(AudioSource& source) : source_(source) {}
  ~DeviceOutput() override {
    if (device_) SDL_CloseAudioDevice(device_);
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  bool Open(const std::string& copyPath, std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      if (error) *error = SDL_GetError();
      return false;
    }
    subsystem_ = true;
    SDL_AudioSpec want{}, have{};
    want.freq = kAudioRate;
    want.format = AUDIO_S16SYS;
    want.channels = kAudioChannels;
    want.samples = 1024;
    want.callback = &DeviceOutput::Callback;
    want.userdata = this;
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
      if (error) *error = SDL_GetError();
      return false;
    }
    if (!copyPath.empty() && !copy_.Open(copyPath, kAudioRate, kAudioChannels, error)) return false;
    SDL_PauseAudioDevice(device_, 0);
    return true;
  }

  void CatchUp(uint64_t) override {}

 private:
  static void Callback(void* self, Uint8* stream, int length) {
    auto* out = static_cast<DeviceOutput*>(self);
    auto* frames = reinterpret_cast<int16_t*>(stream);
    size_t count = size_t(length) / (sizeof(int16_t) * kAudioChannels);
    out->source_.Render(frames, count);
    if (out->copy_.IsOpen()) out->copy_.Append(frames, count);
  }

  AudioSource& source_;
  SDL_AudioDeviceID device_ = 0;
  bool subsystem_ = false;
  WavWriter copy_;
};

// Renders exactly as many frames as the virtual clock has moved on, so the file is the same
// on every run.
class ClockedOutput : public AudioOutput {
 public:
  ClockedOutput(AudioSource& source) : source_(source) {}

  bool Open(const std::string& path, std::string* error) {
    return path.empty() || file_.Open(path, kAudioRate, kAudioChannels, error);
  }

  void CatchUp(uint64_t nowMicros) override {
    uint64_t target = nowMicros * kAudioRate / 1000000;
    while (rendered_ < target) {
      size_t count = size_t(std::min<uint64_t>(target - rendered_, kChunkFrames));
      source_.Render(buffer_.data(), count);
      if (file_.IsOpen()) file_.Append(buffer_.data(), count);
      rendered_ += count;
    }
  }

 private:
  AudioSource& source_;
  WavWriter file_;
  uint64_t rendered_ = 0;
  std::vector<int16_t> buffer_ = std::vector<int16_t>(kChunkFrames * kAudioChannels);
};

}  // namespace

std::unique_ptr<AudioOutput> OpenAudioDevice(AudioSource& source, const std::string& copyPath,
                                             std::string* error) {
  auto out = std::make_unique<DeviceOutput>(source);
  if (!out->Open(copyPath, error)) return nullptr;
  return out;
}

std::unique_ptr<AudioOutput> OpenClockedAudio(AudioSource& source, const std::string& path,
                                              std::string* error) {
  auto out = std::make_unique<ClockedOutput>(source);
  if (!out->Open(path, error)) return nullptr;
  return out;
}

}  // namespace host
