#include "host/audio.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include "host/wav_file.h"

namespace host {
namespace {

constexpr size_t kChunkFrames = 1024;

// Renders as many frames as the clock has moved on since the last call.
class ClockedRendering {
 public:
  explicit ClockedRendering(AudioSource& source) : source_(source) {}

  void CatchUp(uint64_t nowMicros, WavWriter& file) {
    uint64_t target = nowMicros * kAudioRate / 1000000;
    while (rendered_ < target) {
      size_t count = size_t(std::min<uint64_t>(target - rendered_, kChunkFrames));
      source_.Render(buffer_.data(), count);
      if (file.IsOpen()) file.Append(buffer_.data(), count);
      rendered_ += count;
    }
  }

 private:
  AudioSource& source_;
  uint64_t rendered_ = 0;
  std::vector<int16_t> buffer_ = std::vector<int16_t>(kChunkFrames * kAudioChannels);
};

// The device is opened on a thread of its own: asking the sound system for it takes tens of
// milliseconds, and a tenth of a second more when there is none, which the window need not
// wait for. Until a sound starts (AwaitDevice) nothing is lost by the delay.
class DeviceOutput : public AudioOutput {
 public:
  DeviceOutput(AudioSource& source) : source_(source), clocked_(source) {}
  ~DeviceOutput() override {
    if (opening_.joinable()) opening_.join();
    if (device_) SDL_CloseAudioDevice(device_);
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  bool Start(const std::string& copyPath, std::string* error) {
    if (!copyPath.empty() && !copy_.Open(copyPath, kAudioRate, kAudioChannels, error)) return false;
    opening_ = std::thread([this] { Open(); });
    return true;
  }

  void CatchUp(uint64_t nowMicros) override {
    if (!opened_.load(std::memory_order_acquire) || device_) return;
    // Without a device the speakers are silent, but the sound still passes at its pace (a
    // play ends when it would have been heard) and the copy is still written.
    clocked_.CatchUp(nowMicros, copy_);
  }

  void AwaitDevice(uint64_t nowMicros) override {
    if (opening_.joinable()) opening_.join();
    CatchUp(nowMicros);
  }

  bool CarriesSound(uint64_t nowMicros) override {
    AwaitDevice(nowMicros);
    return device_ != 0 || copy_.IsOpen();
  }

 private:
  void Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
      SDL_AudioSpec want{}, have{};
      want.freq = kAudioRate;
      want.format = AUDIO_S16SYS;
      want.channels = kAudioChannels;
      want.samples = 1024;
      want.callback = &DeviceOutput::Callback;
      want.userdata = this;
      device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
      if (device_) {
        subsystem_ = true;
        SDL_PauseAudioDevice(device_, 0);
      } else {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
      }
    }
    opened_.store(true, std::memory_order_release);
    // SDL frees what it keeps for a thread (its error text) only on threads of its own.
    SDL_TLSCleanup();
  }

  static void Callback(void* self, Uint8* stream, int length) {
    auto* out = static_cast<DeviceOutput*>(self);
    auto* frames = reinterpret_cast<int16_t*>(stream);
    size_t count = size_t(length) / (sizeof(int16_t) * kAudioChannels);
    out->source_.Render(frames, count);
    if (out->copy_.IsOpen()) out->copy_.Append(frames, count);
  }

  AudioSource& source_;
  std::thread opening_;
  std::atomic<bool> opened_{false};
  SDL_AudioDeviceID device_ = 0;
  bool subsystem_ = false;
  WavWriter copy_;
  ClockedRendering clocked_;
};

// Renders exactly as many frames as the virtual clock has moved on, so the file is the same
// on every run.
class ClockedOutput : public AudioOutput {
 public:
  ClockedOutput(AudioSource& source) : clocked_(source) {}

  bool Open(const std::string& path, std::string* error) {
    return path.empty() || file_.Open(path, kAudioRate, kAudioChannels, error);
  }

  void CatchUp(uint64_t nowMicros) override { clocked_.CatchUp(nowMicros, file_); }
  // A sound that starts now begins after everything up to now.
  void AwaitDevice(uint64_t nowMicros) override { CatchUp(nowMicros); }

 private:
  WavWriter file_;
  ClockedRendering clocked_;
};

}  // namespace

std::unique_ptr<AudioOutput> OpenAudioDevice(AudioSource& source, const std::string& copyPath,
                                             std::string* error) {
  auto out = std::make_unique<DeviceOutput>(source);
  if (!out->Start(copyPath, error)) return nullptr;
  return out;
}

std::unique_ptr<AudioOutput> OpenClockedAudio(AudioSource& source, const std::string& path,
                                              std::string* error) {
  auto out = std::make_unique<ClockedOutput>(source);
  if (!out->Open(path, error)) return nullptr;
  return out;
}

}  // namespace host
