#pragma once
// What the card's microphone and line sockets hear on this PC: the host's capture device,
// or (headless) a WAV file played on the machine's clock.
#include <memory>
#include <string>
#include <vector>

#include "host/audio_capture.h"
#include "host/wav_file.h"
#include "pc/sound_input.h"

namespace pc {

// The host's capture device, opened the first time the card listens, so that a run that
// never records leaves the microphone alone.
class CaptureInput : public SoundInput {
 public:
  explicit CaptureInput(std::string deviceName) : deviceName_(std::move(deviceName)) {}
  void TakeArrived(uint64_t nowMicros, std::vector<int16_t>& out) override;
  bool Connected() override;
  // Why the device did not open; empty while it did or was not asked for yet.
  const std::string& Failure() const { return failure_; }

 private:
  std::string deviceName_;
  bool tried_ = false;
  std::string failure_;
  std::unique_ptr<host::AudioCapture> capture_;
};

// A sound file that starts playing into the input the first time the card listens, and is
// followed by silence.
class FileSoundInput : public SoundInput {
 public:
  // The sound is converted to the input's format once, here; false when its rate cannot be.
  bool Load(const host::WavSound& sound);
  void TakeArrived(uint64_t nowMicros, std::vector<int16_t>& out) override;

 private:
  std::vector<int16_t> frames_;  // stereo at host::kAudioRate
  bool started_ = false;
  uint64_t startMicros_ = 0;
  uint64_t framesGiven_ = 0;
};

}  // namespace pc
