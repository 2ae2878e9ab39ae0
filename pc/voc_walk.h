#pragma once
// The card driver's reading of a VOC file from a DOS handle: block by block, in pieces of
// sound a few thousand frames long, so that a file of any size streams. Blocks 1, 2 and 9
// give 8-bit samples, block 3 silence, blocks 6 and 7 repeat what lies between them, an
// extended block (8) sets the rate, channels and packing of the sound block after it. A
// packed block (4, 2.6 or 2-bit ADPCM) begins with one plain sample that seeds the
// decoder; every later byte is codes, decoded as it is read, and a continuation goes on
// with the decoder where its block left it. Packings the card cannot decode (a-law, u-law)
// pass as silence of their length. A damaged file (a truncated block, a length or rate no
// sound can have, an unknown block) ends the walk as its terminator would.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "pc/adpcm.h"

namespace pc {

struct SoundPiece {
  enum class Kind { Samples, Silence, End };
  Kind kind = Kind::End;
  double rate = 0.0;  // frames per second
  int channels = 1;   // 1 mono, 2 stereo (left first)
  std::span<const uint8_t> samples;  // Samples: 8-bit unsigned, 128 silent
  uint32_t silentFrames = 0;         // Silence: how many frames at `rate`
};

class VocWalk {
 public:
  // Reads the file header at the handle's position; false when it is not a VOC file.
  bool Begin(uint16_t handle);
  // The next piece, of about maxFrames frames (packed sound may give a byte's worth more).
  SoundPiece Next(uint32_t maxFrames);

 private:
  enum class Phase { Blocks, Samples, Silence, Ended };
  bool Read(void* into, uint32_t count);
  bool Skip(uint32_t count);
  bool Position(uint32_t& at);
  // Reads one block header and sets up what it holds; false when the walk ends there.
  bool EnterBlock();
  bool EnterSound(uint32_t length, double rate, int channels, uint8_t packing, bool continuation = false);
  // Appends the block's next samples to buffer_, about maxFrames frames; false when the
  // file ends inside the block.
  bool ReadSamples(uint32_t maxFrames);
  bool EnterSilence(uint64_t frames, double rate);
  bool RepeatEnd();
  SoundPiece End();

  uint16_t handle_ = 0;
  Phase phase_ = Phase::Ended;
  uint32_t left_ = 0;         // sample bytes of the current block still to read
  uint64_t silentLeft_ = 0;   // frames of the current silence
  double rate_ = 0.0, silenceRate_ = 0.0;
  int channels_ = 1;
  uint8_t packing_ = 0;
  std::optional<AdpcmKind> adpcm_;  // set while the block's sound is packed
  AdpcmState decoder_;
  bool seedNext_ = false;  // the next byte read is the block's plain first sample
  // An extended block's rate and channels, for the sound block that follows it.
  bool extended_ = false;
  double extendedRate_ = 0.0;
  int extendedChannels_ = 1;
  uint8_t extendedPacking_ = 0;
  // The repeat between blocks 6 and 7: where it starts, the passes still to come.
  bool repeating_ = false;
  bool endless_ = false;
  uint32_t repeatFrom_ = 0;
  uint32_t repeatsLeft_ = 0;
  uint64_t framesThisPass_ = 0;
  std::vector<uint8_t> buffer_;  // samples; the first `handedOut_` went out with the last piece
  size_t handedOut_ = 0;
  std::vector<uint8_t> codes_;
};

}  // namespace pc
