/*
 * SoundTarget creates a file and keeps ok_ false from the first failure on, so later writes, fills
 * and patches do nothing and Close reports the failure. SoundSource reads within its length and
 * pads with zeros. CopyTo moves 8192-byte chunks through an optional transform until it reaches
 * the end or the target fails.
 */
#include "soundfile/sound_stream.h"

#include <algorithm>

#include "util/handle_library.h"

SoundTarget::SoundTarget(const std::string& name) {
  CreateFile(name);
  // A failed create leaves handle_ at -1 and ok_ false, so every later call does nothing and Close
  // returns false.
  if (HandleError) return;
  handle_ = OpenFile(name);
  ok_ = handle_ > 0;
}

SoundTarget::~SoundTarget() { Close(); }

void SoundTarget::Write(const std::vector<uint8_t>& bytes) {
  if (!ok_) return;
  WriteBytes(handle_, bytes);
  if (HandleError) ok_ = false;
}

void SoundTarget::WriteFill(uint8_t value, int64_t count) {
  std::vector<uint8_t> chunk;
  while (count > 0 && ok_) {
    chunk.assign(size_t(std::min<int64_t>(count, kStreamChunk)), value);
    Write(chunk);
    count -= int64_t(chunk.size());
  }
}

void SoundTarget::Patch(int32_t position, const std::vector<uint8_t>& bytes) {
  if (!ok_) return;
  // The end is taken before seeking, so that after the patch later writes append again.
  int32_t end = HandleLength(handle_);
  SeekFile(handle_, position);
  Write(bytes);
  SeekFile(handle_, end);
  if (HandleError) ok_ = false;
}

bool SoundTarget::Close() {
  // Setting handle_ to -1 makes a second Close, such as the destructor's, only report ok_.
  if (handle_ > 0) {
    CloseFile(handle_);
    if (HandleError) ok_ = false;
    handle_ = -1;
  }
  return ok_;
}

std::vector<uint8_t> SoundSource::Read(int64_t position, int32_t count) {
  std::vector<uint8_t> bytes;
  ReadInto(position, count, bytes);
  return bytes;
}

void SoundSource::ReadInto(int64_t position, int32_t count, std::vector<uint8_t>& bytes) {
  bytes.assign(size_t(std::max(count, 0)), 0);
  // With length 100, position 95 and count 10, five bytes are read and five zeros follow them.
  int64_t present = std::clamp<int64_t>(length_ - position, 0, count);
  if (position < 0 || present == 0) return;
  // Only what the file holds is read; the zeros stay after it, and after a short read.
  bytes.resize(size_t(present));
  SeekFile(handle_, int32_t(position));
  ReadBytes(handle_, bytes);
  bytes.resize(size_t(count), 0);
}

void SoundSource::CopyTo(SoundTarget& target, int64_t position, int64_t count, Progress& progress,
                         const Transform& transform, int64_t progressBase) {
  int64_t end = std::min(position + std::max<int64_t>(count, 0), length_);
  std::vector<uint8_t> chunk;
  while (position < end && target.Ok()) {
    auto piece = int32_t(std::min<int64_t>(end - position, kStreamChunk));
    ReadInto(position, piece, chunk);
    target.Write(transform ? transform(chunk) : chunk);
    position += piece;
    progress.Update(int32_t(position - progressBase));
  }
}
