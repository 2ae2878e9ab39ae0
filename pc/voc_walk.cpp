/*
 * Streams a VOC file as a small state machine driven by Next, after Begin resets everything and
 * checks the header. In the Blocks phase, EnterBlock reads one block header and switches to
 * Samples or Silence, or stays in Blocks for marker, text, repeat and extended blocks. Samples
 * reads the block in chunks into buffer_ through ReadSamples, and Silence counts frames down; both
 * return to Blocks when the block is used up. The last sound block's rate, channels and packing
 * remain for a continuation block, and an extended block's values wait for the next sound block.
 * The repeat fields let a repeat end seek back.
 */
#include "pc/voc_walk.h"

#include <algorithm>
#include <cstring>

#include "pc/dos.h"

namespace pc {
namespace {

// Only its characters, not the terminator, are compared with the start of the header.
constexpr char kSignature[] = "Creative";
constexpr uint32_t kFileHeaderSize = 26;
// No card plays slower than this or faster than the fastest time constant.
constexpr double kLowestRate = 1000.0;
constexpr double kHighestRate = 1000000.0;
// A repeat count with this value repeats the blocks without end.
constexpr uint16_t kEndlessRepeat = 0xFFFF;

enum BlockType : uint8_t {
  kTerminator = 0, kSound = 1, kContinuation = 2, kSilence = 3, kMarker = 4, kText = 5,
  kRepeatStart = 6, kRepeatEnd = 7, kExtended = 8, kNewFormat = 9,
};

// A time constant of 156 gives 1000000 / 100 = 10000 samples per second, and 255 gives the fastest
// rate, 1000000.
double TimeConstantRate(uint8_t timeConstant) { return 1000000.0 / (256 - timeConstant); }

// Reads the least significant byte first, so bytes 0x10, 0x27, 0x00 give 10000.
uint32_t Little(const uint8_t* bytes, int count) {
  uint32_t value = 0;
  for (int i = count - 1; i >= 0; i--) value = value << 8 | bytes[i];
  return value;
}

}  // namespace

// Resetting the whole object first drops any buffer, repeat or pending extended block left from an
// earlier file. If the header check fails, phase_ stays Ended and Next returns only End.
bool VocWalk::Begin(uint16_t handle) {
  *this = VocWalk();
  handle_ = handle;
  uint8_t header[kFileHeaderSize];
  if (!Read(header, kFileHeaderSize) || std::memcmp(header, kSignature, std::strlen(kSignature)) != 0) return false;
  phase_ = Phase::Blocks;
  return true;
}

// Loops until a piece is ready: passing through Blocks, an exhausted block or an empty read goes
// round again. The samples span points into buffer_ and stays valid only until the next call,
// which erases it.
SoundPiece VocWalk::Next(uint32_t maxFrames) {
  for (;;) {
    switch (phase_) {
      case Phase::Ended:
        return End();
      case Phase::Blocks:
        if (!EnterBlock()) return End();
        break;
      case Phase::Samples: {
        if (left_ == 0) {
          phase_ = Phase::Blocks;
          break;
        }
        // What went out with the last piece goes; a half stereo frame stays for this one.
        buffer_.erase(buffer_.begin(), buffer_.begin() + std::ptrdiff_t(handedOut_));
        handedOut_ = 0;
        // A short read still hands out whatever arrived, and the next call then returns End.
        if (!ReadSamples(maxFrames)) phase_ = Phase::Ended;  // the block runs past the end of the file
        size_t frames = buffer_.size() / size_t(channels_);
        // With fewer bytes than one frame there is nothing to hand out yet, so the loop repeats.
        // Once left_ is spent, it moves on to the next block.
        if (frames == 0) break;
        handedOut_ = frames * size_t(channels_);
        framesThisPass_ += frames;
        SoundPiece piece;
        piece.kind = SoundPiece::Kind::Samples;
        piece.rate = rate_;
        piece.channels = channels_;
        piece.samples = std::span<const uint8_t>(buffer_.data(), handedOut_);
        return piece;
      }
      case Phase::Silence: {
        // Splits the silence into pieces of at most maxFrames. Counting them in framesThisPass_
        // keeps a repeat of pure silence from being taken as empty.
        uint32_t frames = uint32_t(std::min<uint64_t>(silentLeft_, maxFrames));
        silentLeft_ -= frames;
        if (silentLeft_ == 0) phase_ = Phase::Blocks;
        framesThisPass_ += frames;
        SoundPiece piece;
        piece.kind = SoundPiece::Kind::Silence;
        piece.rate = silenceRate_;
        piece.silentFrames = frames;
        return piece;
      }
    }
  }
}

bool VocWalk::Read(void* into, uint32_t count) {
  uint32_t done = 0;
  // Succeeds only when every byte asked for has arrived, so a short read at the end of the file
  // fails.
  return DosRead(handle_, into, count, done) == 0 && done == count;
}

bool VocWalk::Skip(uint32_t count) {
  int32_t at = 0;
  // Lengths come from three bytes, so they fit int32_t. A zero-length skip makes no DOS call.
  return count == 0 || DosSeek(handle_, int32_t(count), DosSeekFrom::Current, at) == 0;
}

bool VocWalk::Position(uint32_t& at) {
  int32_t position = 0;
  if (DosSeek(handle_, 0, DosSeekFrom::Current, position) != 0) return false;
  at = uint32_t(position);
  return true;
}

// Every block starts with a type byte and a 3-byte little-endian body length. A read failure or
// type 0 ends the walk.
bool VocWalk::EnterBlock() {
  uint8_t type = 0;
  if (!Read(&type, 1) || type == kTerminator) return false;
  uint8_t lengthBytes[3];
  if (!Read(lengthBytes, 3)) return false;
  uint32_t length = Little(lengthBytes, 3);
  uint8_t body[12];
  switch (type) {
    case kSound: {
      // The body starts with a time constant and a packing byte, followed by length - 2 sample
      // bytes. A pending extended block overrides both values and is used up by this one sound
      // block.
      if (length < 2 || !Read(body, 2)) return false;
      if (extended_) {
        extended_ = false;
        return EnterSound(length - 2, extendedRate_, extendedChannels_, extendedPacking_);
      }
      return EnterSound(length - 2, TimeConstantRate(body[0]), 1, body[1]);
    }
    case kContinuation:
      // Goes on as the sound block before it; without one it has no rate.
      if (rate_ == 0.0) return false;
      // continuation=true keeps the decoder state, so packed sound goes on from where the previous
      // block stopped.
      return EnterSound(length, rate_, channels_, packing_, true);
    case kSilence: {
      if (length < 3 || !Read(body, 3) || !Skip(length - 3)) return false;
      // The first two bytes hold the frame count minus one, so a stored 999 gives 1000 frames.
      return EnterSilence(uint64_t(Little(body, 2)) + 1, TimeConstantRate(body[2]));
    }
    case kMarker:
    case kText:
      return Skip(length);
    case kRepeatStart: {
      // The position is taken after skipping the rest of the body, so the seek back lands on the
      // first block after the repeat start.
      if (length < 2 || !Read(body, 2) || !Skip(length - 2) || !Position(repeatFrom_)) return false;
      uint16_t count = uint16_t(Little(body, 2));
      repeating_ = true;
      endless_ = count == kEndlessRepeat;
      repeatsLeft_ = count;  // the blocks play count + 1 times
      framesThisPass_ = 0;
      return true;
    }
    case kRepeatEnd:
      return Skip(length) && RepeatEnd();
    case kExtended: {
      if (length < 4 || !Read(body, 4) || !Skip(length - 4)) return false;
      // The card takes the high byte of the 16-bit time constant, which counts the
      // samples of both channels.
      extended_ = true;
      // body[0..1] is the 16-bit time constant, body[2] the packing and body[3] the channel mode.
      // For example, a high byte of 156 in stereo gives 10000 / 2 = 5000 frames per second.
      extendedChannels_ = body[3] == 1 ? 2 : 1;
      extendedRate_ = TimeConstantRate(body[1]) / extendedChannels_;
      extendedPacking_ = body[2];
      return true;
    }
    case kNewFormat: {
      if (length < 12 || !Read(body, 12)) return false;
      // The body holds a 4-byte rate, the bits, the channels and a 2-byte format, then four bytes
      // that are read but ignored. Requiring bits > 0 and channels ≥ 1 also keeps the division
      // below from being by zero.
      double rate = Little(body, 4);
      uint32_t bits = body[4], channels = body[5], format = Little(body + 6, 2);
      if (rate < kLowestRate || rate > kHighestRate || channels < 1 || channels > 2 || bits == 0) return false;
      if (format == 0 && bits == 8) return EnterSound(length - 12, rate, int(channels), 0);
      // Sound of another format passes as silence of its length.
      uint64_t frames = uint64_t(length - 12) * 8 / (bits * channels);
      return Skip(length - 12) && EnterSilence(frames, rate);
    }
    default:
      return false;
  }
}

// Rate, channels and packing are stored even when the sound is skipped, so a later continuation
// still has a rate. For ADPCM, a new block always seeds again, while a continuation keeps any seed
// still pending from a block that ended before its first byte was read.
bool VocWalk::EnterSound(uint32_t length, double rate, int channels, uint8_t packing, bool continuation) {
  rate_ = rate;
  channels_ = channels;
  packing_ = packing;
  // A stereo block of an odd length leaves half a frame, which is not played.
  buffer_.clear();
  handedOut_ = 0;
  adpcm_.reset();
  if (packing >= uint8_t(AdpcmKind::FourBit) && packing <= uint8_t(AdpcmKind::TwoBit)) {
    adpcm_ = AdpcmKind(packing);
    seedNext_ = seedNext_ || !continuation;
  }
  if (packing == 0 || adpcm_) {
    phase_ = Phase::Samples;
    left_ = length;
    return true;
  }
  // Packings that are neither plain nor ADPCM become silence: for example, 3000 stereo bytes give
  // 1500 frames.
  return Skip(length) && EnterSilence(uint64_t(length) / uint32_t(channels), rate);
}

bool VocWalk::ReadSamples(uint32_t maxFrames) {
  // Converts the frames asked for into bytes, less the half frame still held in buffer_.
  uint32_t wanted = maxFrames * uint32_t(channels_) - uint32_t(buffer_.size());
  if (!adpcm_) {
    uint32_t want = std::min(left_, wanted);
    size_t from = buffer_.size();
    buffer_.resize(from + want);
    uint32_t got = 0;
    DosRead(handle_, buffer_.data() + from, want, got);
    buffer_.resize(from + got);
    // left_ drops by the amount asked for, not the amount that arrived, so a short read also ends
    // the block.
    left_ -= want;
    return got == want;
  }
  uint32_t perByte = uint32_t(AdpcmSamplesPerByte(*adpcm_));
  // Rounds up to whole code bytes, with at least one. At 2 samples per byte, 1001 wanted samples
  // read 501 bytes.
  uint32_t want = std::min(left_, std::max<uint32_t>(1, (wanted + perByte - 1) / perByte));
  codes_.resize(want);
  uint32_t got = 0;
  DosRead(handle_, codes_.data(), want, got);
  left_ -= want;
  std::span<const uint8_t> codes(codes_.data(), got);
  // The block's first byte is a plain sample: it goes out as it is and also starts the decoder.
  if (seedNext_ && !codes.empty()) {
    decoder_ = AdpcmState{codes[0], 0};
    buffer_.push_back(codes[0]);
    codes = codes.subspan(1);
    seedNext_ = false;
  }
  AdpcmDecode(*adpcm_, codes, decoder_, buffer_);
  return got == want;
}

bool VocWalk::EnterSilence(uint64_t frames, double rate) {
  phase_ = Phase::Silence;
  silentLeft_ = frames;
  silenceRate_ = rate;
  // A zero-length silence goes straight back to Blocks, so Next never hands out an empty silence
  // piece.
  if (frames == 0) phase_ = Phase::Blocks;
  return true;
}

bool VocWalk::RepeatEnd() {
  // A repeat end without its start passes; a repeat of nothing would never end.
  if (!repeating_ || framesThisPass_ == 0) {
    repeating_ = false;
    return true;
  }
  // A count of 2 plays the blocks three times. The first two ends take repeatsLeft_ from 2 to 1
  // and 1 to 0, each seeking back; the third end finds 0 and carries on.
  if (!endless_ && repeatsLeft_ == 0) {
    repeating_ = false;
    return true;
  }
  if (!endless_) repeatsLeft_--;
  framesThisPass_ = 0;
  int32_t at = 0;
  // Seeking to the saved position rereads the blocks from the repeat start; a failed seek ends the
  // walk.
  return DosSeek(handle_, int32_t(repeatFrom_), DosSeekFrom::Start, at) == 0;
}

// Every later call of Next also returns an End piece.
SoundPiece VocWalk::End() {
  phase_ = Phase::Ended;
  return SoundPiece{};
}

}  // namespace pc
