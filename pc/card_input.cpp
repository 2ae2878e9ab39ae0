/*
 * Turns the chosen source's 16-bit stereo frames into floats, passes them through the optional
 * low-pass, keeps the newest in a ring for the DSP's direct reads and, while a recording runs,
 * also appends them to a queue that TakeRecorded drains. CatchUp has to run regularly: it first
 * follows the filter setting, restarts the clock when the source changes, then takes what arrived
 * (or silence for the time passed when nothing is plugged in) and hands it to Keep. DirectRead
 * walks the ring by its own frame counter, apart from the recording queue.
 */
#include "pc/card_input.h"

#include <algorithm>
#include <cmath>

#include "host/audio.h"

namespace pc {
namespace {

constexpr size_t kRecentFrames = 8192;
// A run of direct reads starts this far behind the newest frame, so that a whole sweep of
// the scope (two reads a frame for 323 points) finds frames that have arrived.
constexpr uint64_t kDirectLagFrames = 1024;
// Reads closer together than this belong to one run.
constexpr uint64_t kDirectPauseMicros = 2000;
// The card's input filter: a low-pass at 3.2 kHz, or at 8.8 kHz for the high setting.
constexpr double kLowFilterHz = 3200.0;
constexpr double kHighFilterHz = 8800.0;
constexpr float kFullScale = 32768.0f;

// Rounds down, but CatchUp subtracts two such counts, so the rounding never drops or repeats a
// frame across calls.
uint64_t FramesAt(uint64_t micros) { return micros * host::kAudioRate / 1000000; }

uint8_t ToByte(float value) {
  float scaled = std::nearbyint(value * 128.0f) + 128.0f;
  return uint8_t(std::clamp(scaled, 0.0f, 255.0f));
}

}  // namespace

ToneShelf::Coefficients LowPassCoefficients(double cutoffHz) {
  const double pi = std::acos(-1.0);
  double w = 2.0 * pi * cutoffHz / host::kAudioRate;
  // Q is sqrt(0.5), the Butterworth value; every term below is divided by a0 so the section runs
  // with a0 taken as 1.
  double alpha = std::sin(w) / (2.0 * std::sqrt(0.5));
  double cosw = std::cos(w);
  double a0 = 1.0 + alpha;
  ToneShelf::Coefficients k;
  k.b0 = float((1.0 - cosw) / 2.0 / a0);
  k.b1 = float((1.0 - cosw) / a0);
  k.b2 = k.b0;
  k.a1 = float(-2.0 * cosw / a0);
  k.a2 = float((1.0 - alpha) / a0);
  return k;
}

void CardInput::FollowFilter(const InputSelection& selection) {
  bool on = !selection.filterBypassed;
  // Rebuilds only on a change, since a fresh ToneShelf replaces the running one on each side.
  if (on == filterOn_ && selection.highFilter == filterHigh_) return;
  filterOn_ = on;
  filterHigh_ = selection.highFilter;
  for (ToneShelf& side : filter_) side = ToneShelf{LowPassCoefficients(filterHigh_ ? kHighFilterHz : kLowFilterHz)};
}

void CardInput::CatchUp(uint64_t nowMicros, const InputSelection& selection) {
  FollowFilter(selection);
  // A new source starts its clock at now, so the silence for a missing source is counted only from
  // the switch.
  if (!clockKnown_ || selection.source != source_) {
    source_ = selection.source;
    lastMicros_ = nowMicros;
    clockKnown_ = true;
  }
  arrived_.clear();
  if (source_) {
    source_->TakeArrived(nowMicros, arrived_);
  } else if (nowMicros > lastMicros_) {
    arrived_.assign(size_t(FramesAt(nowMicros) - FramesAt(lastMicros_)) * 2, 0);
  }
  // Keeps the clock from moving back when a call comes with an earlier time.
  lastMicros_ = std::max(lastMicros_, nowMicros);
  Keep(arrived_.data(), arrived_.size() / 2);
}

void CardInput::Keep(const int16_t* frames, size_t count) {
  if (recent_.empty()) recent_.assign(kRecentFrames * 2, 0.0f);
  size_t recordedAt = recorded_.size();
  // Grows the queue once for the whole batch; the loop fills the new slots.
  if (recording_) recorded_.resize(recordedAt + count * 2);
  for (size_t i = 0; i < count; i++) {
    float left = frames[2 * i] / kFullScale;
    float right = frames[2 * i + 1] / kFullScale;
    if (filterOn_) {
      left = filter_[0].Run(left);
      right = filter_[1].Run(right);
    }
    size_t slot = size_t(framesKept_ % kRecentFrames) * 2;
    recent_[slot] = left;
    recent_[slot + 1] = right;
    framesKept_++;
    if (recording_) {
      recorded_[recordedAt + 2 * i] = left;
      recorded_[recordedAt + 2 * i + 1] = right;
    }
  }
}

void CardInput::BeginRecording() {
  recorded_.clear();
  recording_ = true;
}

void CardInput::EndRecording() {
  recording_ = false;
  recorded_.clear();
}

void CardInput::TakeRecorded(std::vector<float>& out) {
  out.insert(out.end(), recorded_.begin(), recorded_.end());
  recorded_.clear();
}

uint8_t CardInput::DirectRead(uint64_t nowMicros, bool stereo) {
  bool pause = !directStarted_ || nowMicros - lastDirectMicros_ > kDirectPauseMicros;
  // Outrun: the reads caught up with the newest frame, or fell more than the ring behind, where
  // slots are already overwritten.
  bool outrun = directFrame_ >= framesKept_ || framesKept_ - directFrame_ > kRecentFrames;
  if (pause || outrun) {
    // With 5000 frames kept a run restarts at frame 3976; with 1024 or fewer, at frame 0.
    directFrame_ = framesKept_ > kDirectLagFrames ? framesKept_ - kDirectLagFrames : 0;
    rightNext_ = false;
    directStarted_ = true;
  }
  lastDirectMicros_ = nowMicros;
  // Before any frame has arrived each read gives the midpoint, 128.
  if (directFrame_ >= framesKept_) return ToByte(0.0f);
  const float* frame = &recent_[size_t(directFrame_ % kRecentFrames) * 2];
  float value;
  if (!stereo) {
    value = (frame[0] + frame[1]) / 2.0f;
    directFrame_++;
  } else {
    value = frame[rightNext_ ? 1 : 0];
    // A left read stays on the frame; only the right read moves to the next.
    if (rightNext_) directFrame_++;
    rightNext_ = !rightNext_;
  }
  return ToByte(value);
}

}  // namespace pc
