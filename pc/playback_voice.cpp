/*
 * A single-producer, single-consumer ring of stereo float frames whose positions are 64-bit frame
 * counts that only ever grow; only the ring index takes them modulo the capacity. The producer
 * copies frames in and advances written_. The consumer mixes from the larger of read_ and skipTo_
 * up to the lesser of written_ and end_, then stores read_. BeginStream and Silence drop queued
 * frames by raising skipTo_ to written_, because only the consumer stores read_. end_ marks where
 * the stream stops, or holds kOpen while Push may still add frames.
 */
#include "pc/playback_voice.h"

#include <algorithm>

namespace pc {

// Frame slot s occupies floats 2*s (left) and 2*s+1 (right).
PlaybackVoice::PlaybackVoice() : ring_(new float[kCapacityFrames * 2]) {}

void PlaybackVoice::MixInto(float* frames, size_t count) {
  // End, then written, then skip: each is stored after the ones loaded after it, so an
  // opened stream comes with its first frames, and frames with the skip before them.
  uint64_t end = end_.load(std::memory_order_acquire);
  uint64_t written = written_.load(std::memory_order_acquire);
  // After BeginStream or Silence, skipTo_ lies past read_, and taking the larger position jumps
  // the consumer over the dropped frames.
  uint64_t read = std::max(read_.load(std::memory_order_relaxed), skipTo_.load(std::memory_order_acquire));
  uint64_t limit = std::min(written, end);
  // Example: read 100, written 180, end kOpen. A count of 64 takes 64, while a count of 128 takes
  // 80 and counts an underrun, because read stays below kOpen.
  size_t take = limit > read ? size_t(std::min<uint64_t>(count, limit - read)) : 0;
  // With the speaker off, frames are still taken and read advances, so a muted stream keeps its
  // timing.
  if (speaker_.load(std::memory_order_relaxed)) {
    for (size_t i = 0; i < take; i++) {
      size_t slot = size_t((read + i) % kCapacityFrames);
      frames[2 * i] += ring_[2 * slot];
      frames[2 * i + 1] += ring_[2 * slot + 1];
    }
  }
  read += take;
  read_.store(read, std::memory_order_release);
  // No underrun is counted once read has reached end, whether after EndStream or while a begun
  // stream has no frame yet.
  if (take < count && read < end) underruns_.fetch_add(1, std::memory_order_relaxed);
}

void PlaybackVoice::BeginStream() {
  uint64_t written = written_.load(std::memory_order_relaxed);
  skipTo_.store(written, std::memory_order_release);
  // Not open before its first frames: a device asking in between is no underrun.
  end_.store(written, std::memory_order_release);
  opening_ = true;
}

size_t PlaybackVoice::Push(const float* frames, size_t count) {
  uint64_t written = written_.load(std::memory_order_relaxed);
  uint64_t read = read_.load(std::memory_order_acquire);
  // Room is measured from read_, not skipTo_, so frames dropped by Silence keep their slots until
  // the consumer's next MixInto jumps past them.
  size_t room = kCapacityFrames - size_t(written - read);
  size_t n = std::min(count, room);
  for (size_t i = 0; i < n; i++) {
    size_t slot = size_t((written + i) % kCapacityFrames);
    ring_[2 * slot] = frames[2 * i];
    ring_[2 * slot + 1] = frames[2 * i + 1];
  }
  // The release store publishes the copied slots to MixInto's acquire load of written_.
  written_.store(written + n, std::memory_order_release);
  if (opening_ && n > 0) {
    end_.store(kOpen, std::memory_order_release);
    opening_ = false;
  }
  return n;
}

void PlaybackVoice::EndStream() {
  // The stream is then heard up to the current written position, and Drained turns true once read
  // reaches it.
  end_.store(written_.load(std::memory_order_relaxed), std::memory_order_release);
  opening_ = false;
}

void PlaybackVoice::Silence() {
  uint64_t written = written_.load(std::memory_order_relaxed);
  skipTo_.store(written, std::memory_order_release);
  end_.store(written, std::memory_order_release);
  opening_ = false;
}

size_t PlaybackVoice::Queued() const {
  // Counting from the skip position leaves out dropped frames even before the consumer has jumped
  // over them.
  uint64_t read = std::max(read_.load(std::memory_order_acquire), skipTo_.load(std::memory_order_relaxed));
  return size_t(written_.load(std::memory_order_relaxed) - read);
}

bool PlaybackVoice::Drained() const {
  uint64_t end = end_.load(std::memory_order_relaxed);
  uint64_t read = std::max(read_.load(std::memory_order_acquire), skipTo_.load(std::memory_order_relaxed));
  // While end_ is kOpen the voice is never drained, even with nothing queued.
  return end != kOpen && read >= end;
}

}  // namespace pc
