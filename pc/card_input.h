#pragma once
// The card's input stage: the recording source chooses between the microphone and line
// sockets (both the host's capture) and the CD input; what it delivers passes the input
// filter and is kept for the DSP's direct reads (command 0x20) and, while a recording runs,
// queued for the card driver. Frames are stereo at host::kAudioRate.
#include <cstdint>
#include <vector>

#include "pc/audio_mixer.h"
#include "pc/sound_input.h"

namespace pc {

// Where the input stage takes its sound from and how it filters it (the card driver's
// recording settings).
struct InputSelection {
  SoundInput* source = nullptr;  // null: nothing is plugged in, the input hears silence
  bool filterBypassed = true;
  bool highFilter = false;       // 8.8 kHz rather than 3.2 kHz
};

class CardInput {
 public:
  // Takes what the source delivered up to nowMicros, through the filter.
  void CatchUp(uint64_t nowMicros, const InputSelection& selection);
  // A recording starts: from here on what arrives is queued for TakeRecorded.
  void BeginRecording();
  void EndRecording();
  // Moves the queued frames (interleaved stereo floats, -1 to 1) to the end of `out`.
  void TakeRecorded(std::vector<float>& out);
  // The DSP's direct input: one 8-bit sample per read (a mono read mixes both sides; a
  // stereo pair of reads gives left, then right). Reads that follow each other at once move
  // through the input one frame per read, as the DSP's round trips pace them on a real
  // card; after a pause the next read starts again just behind the newest frame.
  uint8_t DirectRead(uint64_t nowMicros, bool stereo);

 private:
  void Keep(const int16_t* frames, size_t count);
  void FollowFilter(const InputSelection& selection);

  SoundInput* source_ = nullptr;
  uint64_t lastMicros_ = 0;
  bool clockKnown_ = false;
  std::vector<int16_t> arrived_;
  std::vector<float> recent_;      // the newest frames, a ring
  uint64_t framesKept_ = 0;        // frames that ever arrived
  bool recording_ = false;
  std::vector<float> recorded_;
  bool filterOn_ = false;
  bool filterHigh_ = false;
  ToneShelf filter_[2];            // left, right
  bool directStarted_ = false;
  uint64_t directFrame_ = 0;
  bool rightNext_ = false;
  uint64_t lastDirectMicros_ = 0;
};

// One low-pass section (Butterworth, second order) at `cutoffHz` for sound at host::kAudioRate.
ToneShelf::Coefficients LowPassCoefficients(double cutoffHz);

}  // namespace pc
