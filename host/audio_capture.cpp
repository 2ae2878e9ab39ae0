/*
 * Opens an SDL capture device asking for 16-bit stereo at kAudioRate, and keeps what its callback
 * delivers in a queue until Take moves it out. The callback runs on SDL's audio thread, so the
 * queue is shared with Take under mutex_. When nobody takes it, the oldest samples beyond four
 * seconds are dropped in whole frames. The destructor closes the device, then the subsystem that
 * Open started.
 */
#include "host/audio_capture.h"

#include <SDL.h>

#include <algorithm>
#include <deque>
#include <mutex>

#include "host/audio.h"

namespace host {
namespace {

// What the device holds for a reader that is slow to come: four seconds.
constexpr size_t kHeldSamples = size_t(kAudioRate) * kAudioChannels * 4;

class SdlCapture : public AudioCapture {
 public:
  ~SdlCapture() override {
    // The device is closed in the destructor's body, before mutex_ and held_ are destroyed, so no
    // callback runs on them once they are gone.
    if (device_) SDL_CloseAudioDevice(device_);
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  bool Open(const std::string& deviceName, std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      if (error) *error = SDL_GetError();
      return false;
    }
    // Set before the device opens, so a failed open still has its subsystem quit by the
    // destructor.
    subsystem_ = true;
    SDL_AudioSpec want{}, have{};
    want.freq = kAudioRate;
    want.format = AUDIO_S16SYS;
    want.channels = kAudioChannels;
    want.samples = 1024;
    want.callback = &SdlCapture::Callback;
    want.userdata = this;
    // SDL converts whatever the device captures to this format.
    device_ = SDL_OpenAudioDevice(deviceName.empty() ? nullptr : deviceName.c_str(), 1, &want, &have, 0);
    if (!device_) {
      if (error) *error = SDL_GetError();
      return false;
    }
    SDL_PauseAudioDevice(device_, 0);
    return true;
  }

  void Take(std::vector<int16_t>& out) override {
    std::lock_guard<std::mutex> lock(mutex_);
    // Appends to whatever out already holds; the queue is then empty until the next callback.
    out.insert(out.end(), held_.begin(), held_.end());
    held_.clear();
  }

 private:
  static void Callback(void* self, Uint8* stream, int length) {
    auto* capture = static_cast<SdlCapture*>(self);
    auto* samples = reinterpret_cast<const int16_t*>(stream);
    // length counts bytes, so 4096 bytes give 2048 samples, which is 1024 stereo frames.
    size_t count = size_t(length) / sizeof(int16_t);
    std::lock_guard<std::mutex> lock(capture->mutex_);
    capture->held_.insert(capture->held_.end(), samples, samples + count);
    if (capture->held_.size() > kHeldSamples) {
      size_t excess = capture->held_.size() - kHeldSamples;
      // Rounded down to whole frames so left and right stay paired: an excess of 5 drops only 4
      // samples, leaving the queue one sample over the limit.
      excess -= excess % kAudioChannels;
      capture->held_.erase(capture->held_.begin(), capture->held_.begin() + std::ptrdiff_t(excess));
    }
  }

  SDL_AudioDeviceID device_ = 0;
  bool subsystem_ = false;
  std::mutex mutex_;
  std::deque<int16_t> held_;
};

}  // namespace

std::unique_ptr<AudioCapture> OpenAudioCapture(const std::string& deviceName, std::string* error) {
  auto capture = std::make_unique<SdlCapture>();
  if (!capture->Open(deviceName, error)) return nullptr;
  return capture;
}

}  // namespace host
