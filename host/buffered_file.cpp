#include "host/buffered_file.h"

#include <algorithm>
#include <cstring>

namespace host {

BufferedFile::~BufferedFile() {
  FsError ignored;
  if (fd_ >= 0) Close(ignored);
}

bool BufferedFile::Holds(int64_t position) const {
  return !dirty_ && position >= bufferStart_ && position - bufferStart_ < int64_t(bufferLength_);
}

void BufferedFile::Allocate() {
  if (!buffer_) buffer_ = std::make_unique_for_overwrite<uint8_t[]>(kPiece);
}

int64_t BufferedFile::Read(void* buffer, size_t count, FsError& error) {
  // Own writes go out first; a failure stays for the next write and Close to report.
  Flush(error);
  error = FsError::None;
  auto* to = static_cast<uint8_t*>(buffer);
  size_t done = 0;
  // Only a read that carries on where the last one ended reads ahead: a reader that jumps
  // about (the waveform takes a byte here and there) would otherwise pay a piece per byte.
  bool sequential = position_ == nextRead_;
  while (done < count) {
    if (Holds(position_)) {
      size_t offset = size_t(position_ - bufferStart_);
      size_t piece = std::min(count - done, bufferLength_ - offset);
      std::memcpy(to + done, buffer_.get() + offset, piece);
      done += piece;
      position_ += int64_t(piece);
      continue;
    }
    size_t rest = count - done;
    if (!sequential || rest >= kPiece) {
      int64_t got = ReadFileAt(fd_, to + done, rest, position_, error);
      if (got < 0) return done > 0 ? int64_t(done) : -1;
      done += size_t(got);
      position_ += got;
      break;
    }
    Allocate();
    int64_t got = ReadFileAt(fd_, buffer_.get(), kPiece, position_, error);
    bufferStart_ = position_;
    bufferLength_ = size_t(std::max<int64_t>(got, 0));
    if (got < 0) return done > 0 ? int64_t(done) : -1;
    if (got == 0) break;
  }
  nextRead_ = position_;
  return int64_t(done);
}

int64_t BufferedFile::Write(const void* buffer, size_t count, FsError& error) {
  error = lateError_;
  if (error != FsError::None) return -1;
  // The write may change what was read ahead.
  if (!dirty_) bufferLength_ = 0;
  bool follows = dirty_ && position_ == bufferStart_ + int64_t(bufferLength_);
  if (dirty_ && (!follows || bufferLength_ + count > kPiece) && !Flush(error)) return -1;
  if (count >= kPiece) {
    int64_t put = WriteFileAt(fd_, buffer, count, position_, error);
    if (put != int64_t(count)) lateError_ = error;
    if (put > 0) position_ += put;
    return put;
  }
  Allocate();
  if (!dirty_) {
    dirty_ = true;
    bufferStart_ = position_;
    bufferLength_ = 0;
  }
  std::memcpy(buffer_.get() + bufferLength_, buffer, count);
  bufferLength_ += count;
  position_ += int64_t(count);
  return int64_t(count);
}

bool BufferedFile::Flush(FsError& error) {
  if (dirty_) {
    int64_t put = WriteFileAt(fd_, buffer_.get(), bufferLength_, bufferStart_, error);
    if (put != int64_t(bufferLength_) && lateError_ == FsError::None) lateError_ = error;
    // What did not arrive is lost either way; the kept failure says so.
    dirty_ = false;
    bufferLength_ = 0;
  }
  error = lateError_;
  return error == FsError::None;
}

void BufferedFile::ForgetReadAhead() {
  if (!dirty_) bufferLength_ = 0;
}

int64_t BufferedFile::Length(FsError& error) {
  Flush(error);
  FileStatus status;
  return StatFile(fd_, status, error) ? status.size : -1;
}

bool BufferedFile::Truncate(FsError& error) {
  Flush(error);
  bufferLength_ = 0;
  return TruncateFile(fd_, position_, error);
}

bool BufferedFile::Close(FsError& error) {
  bool written = Flush(error);
  // Some file systems only report a lost write when the file is closed.
  if (!CloseFile(fd_) && written) {
    error = FsError::Other;
    written = false;
  }
  fd_ = -1;
  buffer_.reset();
  return written;
}

}  // namespace host
