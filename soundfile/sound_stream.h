#pragma once
// Streaming sound bytes between two DOS files in fixed chunks, for the routines that
// rewrite a whole file (flattening, format conversion, export). A source never reads past
// its end: what lies beyond reads as 0 or is simply not there. A target remembers the
// first failed write so that the caller can tell a complete file from a broken one.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "util/progress.h"

constexpr int32_t kStreamChunk = 8192;

class SoundTarget {
 public:
  // Creates the file anew (an existing one is emptied) and opens it.
  explicit SoundTarget(const std::string& name);
  ~SoundTarget();
  SoundTarget(const SoundTarget&) = delete;
  SoundTarget& operator=(const SoundTarget&) = delete;

  // False once the file could not be created or a write came up short.
  bool Ok() const { return ok_; }
  int16_t Handle() const { return handle_; }
  void Write(const std::vector<uint8_t>& bytes);
  // `count` bytes of `value`, in chunks.
  void WriteFill(uint8_t value, int64_t count);
  // Writes `bytes` at `position`, then goes back to the end.
  void Patch(int32_t position, const std::vector<uint8_t>& bytes);
  // Closes the file; true when every write arrived.
  bool Close();

 private:
  int16_t handle_ = -1;
  bool ok_ = false;
};

class SoundSource {
 public:
  SoundSource(int16_t handle, int64_t length) : handle_(handle), length_(length) {}
  int64_t Length() const { return length_; }
  // `count` bytes from `position`; those past the end of the file are 0.
  std::vector<uint8_t> Read(int64_t position, int32_t count);
  uint8_t ByteAt(int64_t position) { return Read(position, 1)[0]; }
  // Copies `count` bytes from `position` to `target`, as many of them as the file holds,
  // each chunk through `transform` when one is given. After each chunk the progress is
  // told the source position reached less `progressBase`.
  using Transform = std::function<std::vector<uint8_t>(const std::vector<uint8_t>&)>;
  void CopyTo(SoundTarget& target, int64_t position, int64_t count, Progress& progress,
              const Transform& transform = {}, int64_t progressBase = 0);

 private:
  // Read into a buffer kept from chunk to chunk.
  void ReadInto(int64_t position, int32_t count, std::vector<uint8_t>& bytes);

  int16_t handle_;
  int64_t length_;
};
