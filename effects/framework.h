#pragma once
// The steps every sound operation shares: the output work file, its finishing step,
// nearest-sample resampling, the loop over the whole file and the driver of the block
// operations, which copies what lies around the block.
//
// Failed writes: every write and create is checked. When one fails (disk full, no right to
// write in the current directory) the half-written "$$EDIT.VOC" is deleted, the current
// sound and its undo copy stay as they were, and the result is EditOutcome::WriteFailed,
// which the caller shows as a notice instead of adopting anything.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "records/edit_outcome.h"
#include "soundfile/work_files.h"
#include "util/progress.h"

// Pieces of resampling.
constexpr int32_t kResampleChunk = 4096;
// Whole-file operations carry this many bytes over as the header, whatever the lead.
constexpr int32_t kCarriedHeader = 40;

// What an operation needs to know of a sound before it starts: the rate and the kind its
// first 40 bytes give, and the file's length.
struct SoundFacts {
  int32_t rate = 0;
  int32_t fileTypeCode = 0;
  int32_t length = 0;
};
// Nothing when the file cannot be opened.
std::optional<SoundFacts> ReadSoundFacts(const std::string& file);

// Nearest-sample resampling of one chunk: bytes at 1-based positions 1, 1 + step, ...
// (rounded down) up to the chunk's length. The position is a float sum, on purpose.
std::vector<uint8_t> ResampleChunk(const std::vector<uint8_t>& bytes, float step);

// Copies `count` bytes from the input's position to the output's, a chunk at a time,
// reporting `base` plus the count copied after each chunk. False when a write failed.
bool CopyBytes(int16_t input, int16_t output, int32_t count, int32_t base, Progress& progress);

// After a failed write: closes what is open (a negative handle is none), deletes the broken
// "$$EDIT.VOC", ends the progress and returns WriteFailed.
EditOutcome AbandonOutput(int16_t input, int16_t output, Progress& progress);

// What an operation needs to know of the sound behind an open handle: its length, its
// FileTypeCode and where its samples start (32 for a plain lead, 40 for an extended one).
struct SoundLayout {
  int32_t length = 0;
  int32_t fileTypeCode = 0;
  int32_t dataOffset = 0;
  bool Stereo() const;
};
// Reads the layout from the first 40 bytes; the handle's position is kept.
SoundLayout ReadSoundLayout(int16_t handle);

// The same on sample frames of `width` bytes (2: a stereo pair, whose left and right stay
// together); a byte left over after the last whole frame is kept as it is.
std::vector<uint8_t> ResampleFrames(const std::vector<uint8_t>& bytes, float step, int width);

// Transforms one chunk of sample bytes in place; it may change the chunk's length. `offset`
// is the file offset of the chunk's first byte in the input.
using ChunkTransform = std::function<void(std::vector<uint8_t>& bytes, int32_t offset)>;
// Changes the carried header before it is written; it may shorten it to another lead.
using HeaderTransform = std::function<void(std::vector<uint8_t>& header)>;

// The first 40 bytes of `file` (0 where it is shorter); nothing when it cannot be opened.
std::optional<std::vector<uint8_t>> ReadCarriedHeader(const std::string& file);

// The loop of the whole-file operations: copies the first 40 bytes of `input` (opened for
// reading only) to a new "$$EDIT.VOC", through `header` when one is given, then passes the
// sample bytes (not the input's terminator) through `transform` in chunks of `chunkSize`,
// and ends the output with a terminator of its own. Returns Written, or WriteFailed (the output is then
// deleted).
EditOutcome ProcessWholeFile(const std::string& input, const std::string& title,
                             int32_t chunkSize, const ChunkTransform& transform,
                             Progress& progress, const HeaderTransform& header = nullptr);

// Reads the block from `input` (positioned at markA) and writes its replacement to
// `output` (positioned after the bytes copied so far); it may write more or fewer bytes
// than the block holds and writes no terminator. A block tool names itself through
// progress.Retitle. Returns false when one of its writes failed (HandleError after a
// write); a short read is no failure.
using BlockOperation = std::function<bool(int16_t input, int16_t output, int32_t markA,
                                          int32_t markB, Progress& progress)>;

// The limits every block goes through before a block operation gets it, in the editor and
// in the tool alike: MarkA past the header (at least the data offset + 1), MarkB grown to
// MarkA + `leastLength` when the block is shorter, then no further than the terminator;
// a stereo block starts on a pair and holds whole pairs, so that taking it out keeps left
// and right where they are. A block with no byte left has MarkB = MarkA.
void LimitBlock(int32_t& markA, int32_t& markB, int32_t dataOffset, int32_t fileLength, int32_t fileTypeCode,
                int32_t leastLength = 0);

// The block driver: copies `currentFile` before markA, runs `operation` for the block,
// copies the rest without the input's terminator, ends with a terminator of its own and on success deletes "$$UNDO" (the
// undo copy is made again when the new file is adopted). Returns Written, for the caller to
// adopt like any other, or WriteFailed with every work file as it was. `currentFile` is
// opened for reading only.
EditOutcome RunBlockOperation(const std::string& currentFile, int32_t markA, int32_t markB,
                              const BlockOperation& operation, Progress& progress);
