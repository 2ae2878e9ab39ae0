#pragma once
// The sound of a packed file as the screens draw it: the file's stored bytes are codes, so
// its samples come from decoding it forward from the reference byte, with the decoder's
// state carried from one chunk to the next. Each stored byte stands for the samples its
// codes give; the reference byte stands for itself.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "pc/adpcm.h"

// The packing behind a file's samples-per-byte factor (2, 3 or 4), or nothing for
// unpacked sound.
std::optional<pc::AdpcmKind> AdpcmKindOfFactor(float packFactor);

class PackedSoundReader {
 public:
  // The sound of the file open as `handle`: the reference byte at `dataOffset`, then codes
  // up to the last byte of the file, which is the terminator.
  PackedSoundReader(int16_t handle, pc::AdpcmKind kind, int32_t dataOffset, int32_t fileLength);

  // Whether the stored byte at `position` is part of the sound (the reference or a code).
  bool HoldsSound(int64_t position) const;
  // The index of the first sample the stored byte at `position` stands for (0 for the
  // reference byte).
  int64_t FirstSampleOf(int64_t position) const;
  // Fills `out` with the samples from `index` on. The indexes asked for must not go back
  // from one call to the next: the decoding only moves forward. False when the sound ends
  // before the last of them or the file cannot be read.
  bool Read(int64_t index, std::span<uint8_t> out);

 private:
  // Decodes the next chunk of codes, forgetting the samples before `keepFrom`.
  bool DecodeNextChunk(int64_t keepFrom);

  int16_t handle_;
  pc::AdpcmKind kind_;
  int32_t dataOffset_;
  int32_t codesEnd_;   // the offset after the last code byte
  int32_t nextCode_;   // the offset of the first code byte not decoded yet
  bool started_ = false;
  pc::AdpcmState state_;
  int64_t firstHeld_ = 0;      // the index of held_[0]
  std::vector<uint8_t> held_;  // decoded samples not yet passed
  std::vector<uint8_t> codes_;
};
