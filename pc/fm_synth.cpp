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
// Some 90 milliseconds of zeros after the last key went off: what is left of a release
// then lies below the output's last bit.
constexpr size_t kRestAfterSilentFrames = 4096;
constexpr float kSampleScale = 1.0f / 32768.0f;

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
  bool silent = true;
  for (size_t i = 0; i < count * 2; i++) {
    frames[i] += float(rendered_[i]) * kSampleScale;
    if (rendered_[i] != 0) silent = false;
  }
  silentFrames_ = silent ? silentFrames_ + count : 0;
  if (silentFrames_ >= kRestAfterSilentFrames && !AnyKeyOn()) resting_ = true;
}

}  // namespace pc
