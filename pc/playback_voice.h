#pragma once
// The card's digital sound as the mixer hears it: frames at host::kAudioRate that the card
// driver queues on the program's thread and the audio thread takes, gated by the DSP's
// speaker. One producer (the driver), one consumer (MixInto); neither ever waits for the
// other.
#include <atomic>
#include <cstdint>
#include <limits>
#include <memory>

#include "pc/audio_mixer.h"

namespace pc {

class PlaybackVoice : public SoundVoice {
 public:
  // Room for a second of sound: the driver keeps half of it filled.
  static constexpr size_t kCapacityFrames = host::kAudioRate;

  PlaybackVoice();

  // Consumer side (the audio thread, or the pump headless).
  void MixInto(float* frames, size_t count) override;

  // Producer side (the program's thread).
  // A new stream begins; whatever an earlier one left is dropped.
  void BeginStream();
  // Queues up to `count` stereo frames; returns how many fitted.
  size_t Push(const float* frames, size_t count);
  // Nothing more comes: the stream ends once the queued frames have been heard.
  void EndStream();
  // Ends the stream at once: what is queued is never heard.
  void Silence();
  // Frames queued and not yet heard.
  size_t Queued() const;
  // The stream has ended and its last frame has been heard.
  bool Drained() const;
  void SetSpeaker(bool on) { speaker_.store(on, std::memory_order_relaxed); }

  // Frames taken by the consumer since the voice was made.
  uint64_t FramesHeard() const { return read_.load(std::memory_order_acquire); }
  // Times the consumer found the queue empty while a stream was still running.
  uint64_t Underruns() const { return underruns_.load(std::memory_order_relaxed); }

 private:
  static constexpr uint64_t kOpen = std::numeric_limits<uint64_t>::max();

  std::unique_ptr<float[]> ring_;
  std::atomic<uint64_t> written_{0};
  std::atomic<uint64_t> read_{0};
  // The consumer jumps its read position up to here: frames dropped by Silence.
  std::atomic<uint64_t> skipTo_{0};
  // Where the current stream ends, or kOpen while more may come.
  std::atomic<uint64_t> end_{0};
  std::atomic<bool> speaker_{false};
  std::atomic<uint64_t> underruns_{0};
  bool opening_ = false;  // the producer's: begun, no frame queued yet
};

}  // namespace pc
