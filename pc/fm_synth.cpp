#include "pc/fm_synth.h"

#include <adplug/nemuopl.h>

#include <algorithm>

namespace pc {
namespace {

constexpr uint8_t kFirstKeyRegister = 0xB0;
constexpr uint8_t kLastKeyRegister = 0xB8;
constexpr uint8_t kKeyOn = 0x20;
constexpr uint8_t kRhythmRegister = 0xBD;
constexpr uint8_t kRhythmMode = 0x20;
constexpr uint8_t kRhythmKeys = 0x1F;
// Some 90 milliseconds at rest after the last key went off: what is left of a release then
// lies below the output's last bits.
constexpr size_t kRestAfterSilentFrames = 4096;
// A voice at rest gives its sine table's negative zero, -1, as often as 0, so the resting
// chip's output wanders between 0 and minus its number of voices.
constexpr int16_t kRestingFloor = -18;
// The emulation leaves room for all eighteen voices of an OPL3 at full level, so one voice
// peaks at an eighth of full scale; the card's output stage brings it up to about the
// speaker's loudness. Many loud voices at once clip in the mix.
constexpr float kSampleScale = 4.0f / 32768.0f;

}  // namespace

FmSynth::FmSynth() : opl_(std::make_unique<CNemuopl>(host::kAudioRate)) { opl_->init(); }

FmSynth::~FmSynth() = default;

void FmSynth::Write(uint8_t reg, uint8_t value) {
  std::lock_guard<std::mutex> lock(pendingMutex_);
  pending_.push_back({reg, value});
}

bool FmSynth::AnyKeyOn() const {
  for (int reg = kFirstKeyRegister; reg <= kLastKeyRegister; reg++)
    if (registers_[reg] & kKeyOn) return true;
  uint8_t rhythm = registers_[kRhythmRegister];
  return (rhythm & kRhythmMode) && (rhythm & kRhythmKeys);
}

void FmSynth::MixInto(float* frames, size_t count) {
  {
    std::lock_guard<std::mutex> lock(pendingMutex_);
    applying_.swap(pending_);
  }
  for (const RegisterWrite& w : applying_) {
    opl_->write(w.reg, w.value);
    registers_[w.reg] = w.value;
    resting_ = false;
    silentFrames_ = 0;
  }
  applying_.clear();
  if (resting_) return;

  rendered_.resize(count * 2);
  opl_->update(rendered_.data(), int(count));
  auto resting = [](int16_t sample) { return sample <= 0 && sample >= kRestingFloor; };
  for (size_t i = 0; i < count; i++) {
    int16_t left = rendered_[2 * i], right = rendered_[2 * i + 1];
    frames[2 * i] += float(left) * kSampleScale;
    frames[2 * i + 1] += float(right) * kSampleScale;
    silentFrames_ = resting(left) && resting(right) ? silentFrames_ + 1 : 0;
  }
  if (silentFrames_ >= kRestAfterSilentFrames && !AnyKeyOn()) resting_ = true;
}

}  // namespace pc
