#pragma once
// The PC's CD-ROM drive with an audio disc in it: it plays a stretch of sectors in real
// time on the machine's clock, pauses (keeping where to resume) and reports where it
// stands. Its audio leaves through two outlets that read the disc on their own, so that
// neither takes sound from the other: the card's CD input as the recorder hears it
// (SoundInput, on the program's thread, by the clock) and as the speakers sound it
// (SoundVoice, on the audio thread, by the frames rendered).
//
// Positions are sectors as libcdio counts them: sector 0 is the disc's time 00:02:00.
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "host/cd_disc.h"
#include "pc/audio_mixer.h"
#include "pc/sound_input.h"

namespace pc {

class CdDrive : public SoundInput, public SoundVoice {
 public:
  explicit CdDrive(std::shared_ptr<host::CdDisc> disc);

  host::CdDisc& Disc() { return *disc_; }

  // Plays `count` sectors from `start`, ending whatever played before. False (and nothing
  // changes) when the stretch is not on the disc.
  bool Play(int32_t start, uint32_t count, uint64_t nowMicros);
  // A play that runs is paused, keeping its resume point; a paused one is ended for good.
  void Stop(uint64_t nowMicros);
  // Plays on from the resume point; false when nothing is paused.
  bool Resume(uint64_t nowMicros);

  bool Playing(uint64_t nowMicros);
  bool Paused();
  // Where the play stands now, or where it stood when it last stopped (the first track's
  // start before any play).
  int32_t Position(uint64_t nowMicros);
  // The first and end sector of the last play or resume; both 0 before the first play.
  int32_t LastPlayStart();
  int32_t LastPlayEnd();

  // The CD input as the card records it: from the first call on, every frame the clock
  // passes, the disc's sound while it plays and silence otherwise.
  void TakeArrived(uint64_t nowMicros, std::vector<int16_t>& out) override;
  // The CD input as the speakers sound it.
  void MixInto(float* frames, size_t count) override;

 private:
  // One play as the clock saw it, in frames of the clock (host::kAudioRate from its zero)
  // and of the disc (kCdFramesPerSector a sector).
  struct Span {
    int64_t beginClock = 0;
    int64_t endClock = INT64_MAX;  // where a stop cut it; INT64_MAX while it runs
    int64_t firstFrame = 0;
    int64_t endFrame = 0;          // the disc frame after the play's last
    int64_t ClockEnd() const;      // where the play ends by itself or was cut
    int64_t FrameAt(int64_t clock) const { return firstFrame + (clock - beginClock); }
  };
  // The disc frames [first, first + count) as 16-bit stereo, silence where unreadable.
  void ReadFrames(int64_t first, size_t count, int16_t* out, std::vector<uint8_t>& sectors);
  bool PlayingLocked(int64_t clock) const;
  void CutLocked(int64_t clock);
  void ForgetPassedSpansLocked();

  std::shared_ptr<host::CdDisc> disc_;
  std::mutex lock_;  // the play's state, read by the audio thread
  std::vector<Span> spans_;  // the current play last; older ones until the recorder took them
  bool paused_ = false;
  int64_t resumeFrame_ = 0, resumeEnd_ = 0;
  int32_t lastPlayStart_ = 0, lastPlayEnd_ = 0;
  uint64_t playNumber_ = 0;   // counts plays, so the speakers notice a new one
  // The recorder's progress on the clock; -1 before its first call.
  int64_t takenClock_ = -1;

  // The audio thread's own: the play it sounds and where it stands in it.
  uint64_t voicePlay_ = 0;
  int64_t voiceFrame_ = 0;
  std::vector<int16_t> voiceFrames_;
  std::vector<uint8_t> voiceSectors_;
};

}  // namespace pc
