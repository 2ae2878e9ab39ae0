/*
 * Records each play as a span that maps clock frames to disc frames; Play, Stop and Resume append
 * or cut spans under the lock. TakeArrived, on the program's thread, follows the clock and reads
 * whatever spans covered the time since its last call, so older spans stay until it has passed
 * them. MixInto, on the audio thread, follows only the last span by the frames it has rendered,
 * restarting when playNumber_ changes. Disc reads run outside the lock, each caller into its own
 * buffers.
 */
#include "pc/cd_drive.h"

#include <algorithm>
#include <cstring>

#include "host/audio.h"

namespace pc {
namespace {

// Reads at most this many sectors at a time (about half a second).
constexpr uint32_t kSectorsPerRead = 40;
// Plays the recorder has not taken yet are kept, but never more than this many.
constexpr size_t kSpansKept = 64;

// Splits whole seconds from the rest so the multiply stays small; 1,500,000 µs gives one and a
// half seconds of frames.
int64_t ClockFrame(uint64_t nowMicros) {
  return int64_t(nowMicros / 1000000) * host::kAudioRate +
         int64_t(nowMicros % 1000000) * host::kAudioRate / 1000000;
}

int32_t SectorOf(int64_t frame) { return int32_t(frame / host::kCdFramesPerSector); }

}  // namespace

// Whichever comes first, the cut or the play running out: begun at clock 100 over 50 disc frames
// and uncut, it ends at 150.
int64_t CdDrive::Span::ClockEnd() const { return std::min(endClock, beginClock + (endFrame - firstFrame)); }

CdDrive::CdDrive(std::shared_ptr<host::CdDisc> disc) : disc_(std::move(disc)) {}

bool CdDrive::PlayingLocked(int64_t clock) const {
  return !spans_.empty() && spans_.back().endClock == INT64_MAX && clock < spans_.back().ClockEnd();
}

void CdDrive::CutLocked(int64_t clock) {
  if (spans_.empty() || spans_.back().endClock != INT64_MAX) return;
  Span& span = spans_.back();
  // Held between the start and the natural end, so a cut never lengthens a span nor gives it a
  // negative length.
  span.endClock = std::max(span.beginClock, std::min(clock, span.ClockEnd()));
}

void CdDrive::ForgetPassedSpansLocked() {
  // Everything but the current play goes once the recorder is past it (or does not listen).
  auto passed = [this](const Span& span) { return takenClock_ < 0 || span.ClockEnd() <= takenClock_; };
  // The range stops before the last span, so the current play stays even once passed.
  if (spans_.size() > 1)
    spans_.erase(std::remove_if(spans_.begin(), spans_.end() - 1, passed), spans_.end() - 1);
  if (spans_.size() > kSpansKept) spans_.erase(spans_.begin(), spans_.end() - kSpansKept);
}

bool CdDrive::Play(int32_t start, uint32_t count, uint64_t nowMicros) {
  // Checked in 64 bits, so start plus count cannot wrap.
  if (start < 0 || int64_t(start) + count > disc_->LeadOut()) return false;
  std::lock_guard<std::mutex> guard(lock_);
  int64_t clock = ClockFrame(nowMicros);
  // Ends the old play at this clock, so the recorder hears it up to now and the new one from now.
  CutLocked(clock);
  paused_ = false;
  int64_t first = int64_t(start) * host::kCdFramesPerSector;
  spans_.push_back({clock, INT64_MAX, first, first + int64_t(count) * host::kCdFramesPerSector});
  lastPlayStart_ = start;
  lastPlayEnd_ = int32_t(start + count);
  playNumber_++;
  ForgetPassedSpansLocked();
  return true;
}

void CdDrive::Stop(uint64_t nowMicros) {
  std::lock_guard<std::mutex> guard(lock_);
  int64_t clock = ClockFrame(nowMicros);
  if (PlayingLocked(clock)) {
    // The resume point is taken before the cut; a Stop on a play that already ended or was cut
    // clears paused_, so a second Stop ends it for good.
    resumeFrame_ = spans_.back().FrameAt(clock);
    resumeEnd_ = spans_.back().endFrame;
    paused_ = true;
  } else {
    paused_ = false;
  }
  CutLocked(clock);
}

bool CdDrive::Resume(uint64_t nowMicros) {
  std::lock_guard<std::mutex> guard(lock_);
  if (!paused_) return false;
  paused_ = false;
  spans_.push_back({ClockFrame(nowMicros), INT64_MAX, resumeFrame_, resumeEnd_});
  // The end sector stays the paused play's, so lastPlayEnd_ is left as is.
  lastPlayStart_ = SectorOf(resumeFrame_);
  playNumber_++;
  ForgetPassedSpansLocked();
  return true;
}

bool CdDrive::Playing(uint64_t nowMicros) {
  std::lock_guard<std::mutex> guard(lock_);
  return PlayingLocked(ClockFrame(nowMicros));
}

bool CdDrive::Paused() {
  std::lock_guard<std::mutex> guard(lock_);
  return paused_;
}

int32_t CdDrive::Position(uint64_t nowMicros) {
  std::lock_guard<std::mutex> guard(lock_);
  if (spans_.empty()) return disc_->TrackStart(disc_->FirstTrack());
  const Span& span = spans_.back();
  // Held at ClockEnd, so after a stop or the natural end the position stays where the play
  // stopped.
  return SectorOf(span.FrameAt(std::min(ClockFrame(nowMicros), span.ClockEnd())));
}

int32_t CdDrive::LastPlayStart() {
  std::lock_guard<std::mutex> guard(lock_);
  return lastPlayStart_;
}

int32_t CdDrive::LastPlayEnd() {
  std::lock_guard<std::mutex> guard(lock_);
  return lastPlayEnd_;
}

void CdDrive::ReadFrames(int64_t first, size_t count, int16_t* out, std::vector<uint8_t>& sectors) {
  while (count > 0) {
    int32_t sector = SectorOf(first);
    size_t skip = size_t(first % host::kCdFramesPerSector);
    // Sectors needed from this sector, rounded up: starting partway into a sector with count
    // spilling into the next asks for two.
    uint32_t wanted = uint32_t((skip + count + host::kCdFramesPerSector - 1) / host::kCdFramesPerSector);
    uint32_t reading = std::min(wanted, kSectorsPerRead);
    size_t frames = std::min(count, size_t(reading) * host::kCdFramesPerSector - skip);
    sectors.resize(size_t(reading) * host::kCdSectorBytes);
    if (disc_->ReadAudio(sector, reading, sectors.data()))
      std::memcpy(out, sectors.data() + skip * 4, frames * 4);
    else
      std::fill(out, out + frames * 2, int16_t(0));
    out += frames * 2;
    first += int64_t(frames);
    count -= frames;
  }
}

void CdDrive::TakeArrived(uint64_t nowMicros, std::vector<int16_t>& out) {
  struct Run {
    int64_t firstFrame;
    size_t count;
    size_t at;  // where in `out` its frames go
  };
  std::vector<Run> runs;
  size_t start = out.size();
  {
    std::lock_guard<std::mutex> guard(lock_);
    int64_t clock = ClockFrame(nowMicros);
    // The first call only starts the clock from -1 and returns nothing; a call with no time passed
    // also returns nothing.
    if (takenClock_ < 0 || clock <= takenClock_) {
      takenClock_ = std::max(takenClock_, clock);
      return;
    }
    // Prefilled with silence, so the gaps between spans stay zero.
    out.resize(start + size_t(clock - takenClock_) * 2, 0);
    for (const Span& span : spans_) {
      int64_t from = std::max(takenClock_, span.beginClock), to = std::min(clock, span.ClockEnd());
      if (from < to) runs.push_back({span.FrameAt(from), size_t(to - from), start + size_t(from - takenClock_) * 2});
    }
    takenClock_ = clock;
    ForgetPassedSpansLocked();
  }
  std::vector<uint8_t> sectors;
  // The reads run after the lock is released, from copies in runs, so disc reads never hold up the
  // audio thread.
  for (const Run& run : runs) ReadFrames(run.firstFrame, run.count, out.data() + run.at, sectors);
}

void CdDrive::MixInto(float* frames, size_t count) {
  int64_t end;
  {
    std::lock_guard<std::mutex> guard(lock_);
    // A cut play falls silent on the speakers at once.
    if (spans_.empty() || spans_.back().endClock != INT64_MAX) return;
    if (voicePlay_ != playNumber_) {
      voicePlay_ = playNumber_;
      voiceFrame_ = spans_.back().firstFrame;
    }
    end = spans_.back().endFrame;
  }
  // With 300 frames left and 512 asked, 300 sound and the rest stays as it was.
  size_t sounding = size_t(std::clamp<int64_t>(end - voiceFrame_, 0, int64_t(count)));
  if (sounding == 0) return;
  voiceFrames_.resize(sounding * 2);
  ReadFrames(voiceFrame_, sounding, voiceFrames_.data(), voiceSectors_);
  for (size_t i = 0; i < sounding * 2; i++) frames[i] += float(voiceFrames_[i]) / 32768.0f;
  voiceFrame_ += int64_t(sounding);
}

}  // namespace pc
