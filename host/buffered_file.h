#pragma once
// An open host file read and written at a position of its own, in large pieces: reads that
// follow one another are served from a read-ahead window, and writes that follow one another
// gather in a write-behind buffer. Both use one buffer of kPiece bytes, allocated on first
// need, so a file never holds more. The descriptor's own offset is never used: every
// transfer names its position.
//
// Whoever keeps several of these on one file keeps them coherent: before one reads, the
// others' buffered writes go out (Flush); before one writes, they go out and the others'
// read-ahead is forgotten (ForgetReadAhead).
//
// Writes fail late: a buffered write is taken at once and reaches the file only when the
// buffer goes out. A failure then (the disk filled, the file grew past its limit) is kept:
// every later write fails with it, and so do Flush and Close, so that a file which lost
// bytes is never taken for a whole one.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "host/files.h"

namespace host {

class BufferedFile {
 public:
  static constexpr size_t kPiece = size_t(1) << 20;

  // Takes over the descriptor.
  explicit BufferedFile(int fd) : fd_(fd) {}
  // Writes out and closes what is still open; a failure then has nobody to tell.
  ~BufferedFile();
  BufferedFile(const BufferedFile&) = delete;
  BufferedFile& operator=(const BufferedFile&) = delete;

  int Descriptor() const { return fd_; }
  int64_t Position() const { return position_; }
  void Seek(int64_t position) { position_ = position; }

  // Reads at the position and moves past what was read; the bytes read (fewer at the end of
  // the file), or -1.
  int64_t Read(void* buffer, size_t count, FsError& error);
  // Writes at the position and moves past what was taken; the bytes taken (fewer, or -1,
  // when the disk fills or an earlier write failed late).
  int64_t Write(const void* buffer, size_t count, FsError& error);
  // Writes out the buffered bytes; false when they, or any before them, did not all arrive.
  bool Flush(FsError& error);
  // What was read ahead may be out of date: another writer changed the file.
  void ForgetReadAhead();
  // The file's length once the buffered bytes are out, or -1.
  int64_t Length(FsError& error);
  // Cuts or extends the file at the position.
  bool Truncate(FsError& error);
  // Writes out, then closes; false when any write since opening failed.
  bool Close(FsError& error);

 private:
  bool Holds(int64_t position) const;
  void Allocate();

  int fd_;
  int64_t position_ = 0;
  std::unique_ptr<uint8_t[]> buffer_;
  int64_t bufferStart_ = 0;  // the file position of buffer_[0]
  size_t bufferLength_ = 0;
  bool dirty_ = false;       // buffer_ holds writes, not read-ahead
  int64_t nextRead_ = -1;    // where a read that follows the last one starts
  FsError lateError_ = FsError::None;
};

}  // namespace host
