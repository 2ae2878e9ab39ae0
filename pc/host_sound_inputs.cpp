/*
 * Gives the card's input the sound arriving from one of two sources. CaptureInput opens the host
 * capture device on its first Connected or TakeArrived call and then drains whatever the device
 * has gathered. FileSoundInput converts a WAV once, in Load, to interleaved stereo 16-bit samples
 * at host::kAudioRate. Each later TakeArrived hands out the frames that are due by the machine
 * clock since the first call, and pads with zeros once the file has run out.
 */
#include "pc/host_sound_inputs.h"

#include <algorithm>
#include <cmath>

#include "pc/stream_resampler.h"

namespace pc {

bool CaptureInput::Connected() {
  // Only the first call tries to open the device; a failure is not retried, so capture_ stays null
  // and failure_ keeps the reason.
  if (!tried_) {
    tried_ = true;
    capture_ = host::OpenAudioCapture(deviceName_, &failure_);
  }
  return capture_ != nullptr;
}

void CaptureInput::TakeArrived(uint64_t, std::vector<int16_t>& out) {
  // The device's own thread keeps pace with the real clock; what it captured is what arrived.
  if (Connected()) capture_->Take(out);
}

bool FileSoundInput::Load(const host::WavSound& sound) {
  if (sound.channels < 1 || sound.rate <= 0) return false;
  size_t count = sound.samples.size() / size_t(sound.channels);
  std::vector<float> input(count * 2);
  for (size_t i = 0; i < count; i++) {
    const int16_t* frame = &sound.samples[i * size_t(sound.channels)];
    input[2 * i] = frame[0] / 32768.0f;
    // A mono file copies its one channel to both sides.
    input[2 * i + 1] = frame[sound.channels > 1 ? 1 : 0] / 32768.0f;
  }
  std::vector<float> converted;
  if (sound.rate == host::kAudioRate) {
    converted = std::move(input);
  } else {
    StreamResampler resampler;
    if (!resampler.Start(sound.rate)) return false;
    resampler.Convert(input.data(), count, converted);
    resampler.Finish(converted);
  }
  frames_.resize(converted.size());
  for (size_t i = 0; i < converted.size(); i++)
    frames_[i] = int16_t(std::clamp(std::nearbyint(converted[i] * 32768.0f), -32768.0f, 32767.0f));
  return true;
}

void FileSoundInput::TakeArrived(uint64_t nowMicros, std::vector<int16_t>& out) {
  if (!started_) {
    started_ = true;
    startMicros_ = nowMicros;
  }
  // Frames are due by the elapsed time since the first listen, rounded down; at a rate of 44100,
  // 1000 µs gives 44 frames.
  uint64_t due = (nowMicros - startMicros_) * host::kAudioRate / 1000000;
  if (due <= framesGiven_) return;
  uint64_t fileFrames = frames_.size() / 2;
  // Takes the file frames up to min(due, file length) that have not been given yet; past the end
  // this is 0 and the rest of due is silence.
  uint64_t fromFile = framesGiven_ < fileFrames ? std::min(due, fileFrames) - framesGiven_ : 0;
  if (fromFile > 0)
    out.insert(out.end(), frames_.begin() + std::ptrdiff_t(framesGiven_ * 2),
               frames_.begin() + std::ptrdiff_t((framesGiven_ + fromFile) * 2));
  out.resize(out.size() + size_t(due - framesGiven_ - fromFile) * 2, 0);
  framesGiven_ = due;
}

}  // namespace pc
