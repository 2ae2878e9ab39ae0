/*
 * Decodes a packed sound forward on demand. The first Read seeds the decoder from the reference
 * byte; after that, DecodeNextChunk reads up to 8192 code bytes at a time and appends their
 * samples to a held window, dropping the samples before the index asked for. HoldsSound and
 * FirstSampleOf map stored byte offsets to sample indexes.
 */
#include "soundfile/packed_sound_reader.h"

#include <algorithm>

#include "soundfile/adpcm.h"
#include "util/handle_library.h"

namespace {

constexpr int32_t kCodeChunk = 8192;

}  // namespace

// The factor is compared exactly, and any other value gives nothing.
std::optional<pc::AdpcmKind> AdpcmKindOfFactor(float packFactor) {
  if (packFactor == 2.0f) return pc::AdpcmKind::FourBit;
  if (packFactor == 3.0f) return pc::AdpcmKind::TwoSixBit;
  if (packFactor == 4.0f) return pc::AdpcmKind::TwoBit;
  return std::nullopt;
}

PackedSoundReader::PackedSoundReader(int16_t handle, pc::AdpcmKind kind, int32_t dataOffset, int32_t fileLength)
    : handle_(handle), kind_(kind), dataOffset_(dataOffset), codesEnd_(fileLength - 1), nextCode_(dataOffset + 1) {}

bool PackedSoundReader::HoldsSound(int64_t position) const {
  return position >= dataOffset_ && position < codesEnd_;
}

int64_t PackedSoundReader::FirstSampleOf(int64_t position) const {
  if (position <= dataOffset_) return 0;
  return 1 + (position - dataOffset_ - 1) * pc::AdpcmSamplesPerByte(kind_);
}

bool PackedSoundReader::Read(int64_t index, std::span<uint8_t> out) {
  if (!started_) {
    // The reference byte is the first sample and seeds the decoder.
    std::vector<uint8_t> reference(1);
    SeekFile(handle_, dataOffset_);
    if (HandleError != 0) return false;
    ReadBytes(handle_, reference);
    if (HandleError != 0) return false;
    state_ = {reference[0], 0};
    held_ = reference;
    started_ = true;
  }
  // Samples that have been dropped cannot be decoded again, so an index behind the window fails.
  if (index < firstHeld_) return false;
  int64_t end = index + int64_t(out.size());
  while (firstHeld_ + int64_t(held_.size()) < end) {
    if (!DecodeNextChunk(index)) return false;
  }
  std::copy_n(held_.begin() + (index - firstHeld_), out.size(), out.begin());
  return true;
}

bool PackedSoundReader::DecodeNextChunk(int64_t keepFrom) {
  if (nextCode_ >= codesEnd_) return false;
  // The clamp means an index past the window drops all held samples, and nothing beyond them.
  int64_t passed = std::clamp<int64_t>(keepFrom - firstHeld_, 0, int64_t(held_.size()));
  held_.erase(held_.begin(), held_.begin() + passed);
  firstHeld_ += passed;

  codes_.resize(size_t(std::min(kCodeChunk, codesEnd_ - nextCode_)));
  SeekFile(handle_, nextCode_);
  if (HandleError != 0) return false;
  ReadBytes(handle_, codes_);
  if (HandleError != 0) return false;
  DecodeAdpcm(kind_, codes_, state_, held_);
  nextCode_ += int32_t(codes_.size());
  return true;
}
