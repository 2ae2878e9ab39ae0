/*
 * Shared steps for sound-file edits: copying bytes between handles, reading header facts,
 * resampling chunks, and two drivers that write a new edit file. ProcessWholeFile streams every
 * sample of a file through a chunk transform. RunBlockOperation copies the head unchanged, lets an
 * operation replace the block, then copies the tail. Both drivers write a terminator of their own
 * and close the output. Any failure goes through AbandonOutput, which closes the handles, deletes
 * the edit file and reports WriteFailed. Input handles count as failed when 0, output handles when
 * negative.
 */
#include "effects/framework.h"

#include <algorithm>

#include "soundfile/voc.h"
#include "soundfile/work_files.h"
#include "util/directory_library.h"
#include "util/driver_loading.h"
#include "util/handle_library.h"

// Reads `count` bytes from the current input position in pieces of at most kCopyChunk and writes
// each before reading the next. Progress is reported as `base` plus the bytes copied so far. A
// count of zero or less writes nothing and returns true.
bool CopyBytes(int16_t input, int16_t output, int32_t count, int32_t base, Progress& progress) {
  std::vector<uint8_t> chunk;
  int32_t copied = 0;
  while (copied < count) {
    chunk.assign(size_t(std::min(kCopyChunk, count - copied)), 0);
    ReadBytes(input, chunk);
    if (!WriteAll(output, chunk)) return false;
    copied += int32_t(chunk.size());
    progress.Update(base + copied);
  }
  return true;
}

// A negative handle is skipped, so callers pass -1 for a handle that was never opened or is
// already closed. Whether the deletion succeeds is ignored.
EditOutcome AbandonOutput(int16_t input, int16_t output, Progress& progress) {
  if (input >= 0) CloseFile(input);
  if (output >= 0) CloseFile(output);
  int16_t ignored;
  DeleteFiles(kEditFile, ignored);
  progress.End();
  return EditOutcome::WriteFailed;
}

bool SoundLayout::Stereo() const { return fileTypeCode == kTypeVocExtendedStereo; }

// The position is saved and restored, so a caller already partway through the file can read the
// header without losing its place. Plain files get the plain data offset, and every other type
// gets the extended one.
SoundLayout ReadSoundLayout(int16_t handle) {
  int32_t position = TellFile(handle);
  SeekFile(handle, 0);
  std::vector<uint8_t> header(size_t(kCarriedHeader), 0);
  ReadBytes(handle, header);
  SeekFile(handle, position);
  SoundLayout layout;
  layout.length = HandleLength(handle);
  layout.fileTypeCode = QueryHeader(header, kAskFileType);
  layout.dataOffset = layout.fileTypeCode != kTypeVocPlain ? kExtendedDataOffset : kPlainDataOffset;
  return layout;
}

// A handle of 0 means the file could not be opened. The facts are listed in the order rate, file
// type code, file length.
std::optional<SoundFacts> ReadSoundFacts(const std::string& file) {
  int16_t handle = OpenForReading(file);
  if (handle == 0) return std::nullopt;
  std::vector<uint8_t> header(size_t(kCarriedHeader), 0);
  ReadBytes(handle, header);
  SoundFacts facts{QueryHeader(header, kAskSampleRate), QueryHeader(header, kAskFileType), HandleLength(handle)};
  CloseFile(handle);
  return facts;
}

// Picks the bytes at 1-based positions 1, 1 + step, 1 + 2·step and so on, truncated, while they
// stay within the size. With 5 bytes and a step of 2 it takes bytes 0, 2 and 4. With 2 bytes and a
// step of 0.5 it takes bytes 0, 0 and 1.
std::vector<uint8_t> ResampleChunk(const std::vector<uint8_t>& bytes, float step) {
  std::vector<uint8_t> out;
  // A step of nothing would never reach the end.
  if (!(step > 0.0f)) return out;
  float limit = float(bytes.size());
  out.reserve(size_t(limit / step) + 1);
  for (float x = 1.0f; x <= limit; x += step) out.push_back(bytes[size_t(x) - 1]);
  return out;
}

// Picks whole frames of `width` bytes the same way, then appends unchanged any bytes that do not
// fill a frame. With 5 bytes, a width of 2 and a step of 2, it keeps frame 0 and byte 4: three
// bytes.
std::vector<uint8_t> ResampleFrames(const std::vector<uint8_t>& bytes, float step, int width) {
  if (width == 1) return ResampleChunk(bytes, step);
  std::vector<uint8_t> out;
  if (!(step > 0.0f)) return out;
  size_t frames = bytes.size() / size_t(width);
  float limit = float(frames);
  out.reserve((size_t(limit / step) + 1) * size_t(width) + 1);
  for (float x = 1.0f; x <= limit; x += step) {
    const uint8_t* sample = bytes.data() + (size_t(x) - 1) * size_t(width);
    for (int b = 0; b < width; b++) out.push_back(sample[b]);
  }
  out.insert(out.end(), bytes.begin() + std::ptrdiff_t(frames * size_t(width)), bytes.end());
  return out;
}

std::optional<std::vector<uint8_t>> ReadCarriedHeader(const std::string& file) {
  int16_t handle = OpenForReading(file);
  if (handle == 0) return std::nullopt;
  std::vector<uint8_t> header(size_t(kCarriedHeader), 0);
  ReadBytes(handle, header);
  CloseFile(handle);
  return header;
}

// The header is read, optionally changed, and written first. The chunks then run from the end of
// the carried header up to the terminator. Each chunk is passed to the transform with the file
// offset of its first byte.
EditOutcome ProcessWholeFile(const std::string& input, const std::string& title, int32_t chunkSize,
                             const ChunkTransform& transform, Progress& progress,
                             const HeaderTransform& changeHeader) {
  int16_t output = CreateOutputFile();
  if (output < 0) return AbandonOutput(-1, output, progress);
  int16_t source = OpenForReading(input);
  if (source == 0) return AbandonOutput(-1, output, progress);

  int32_t length = HandleLength(source);
  std::vector<uint8_t> header(size_t(kCarriedHeader), 0);
  ReadBytes(source, header);
  if (changeHeader) changeHeader(header);
  if (!WriteAll(output, header)) return AbandonOutput(source, output, progress);
  progress.Begin(title, length);

  // The input's last byte is its terminator, never a sample.
  int32_t end = std::max(kCarriedHeader, length - 1);
  std::vector<uint8_t> chunk;
  for (int32_t offset = kCarriedHeader; offset < end; offset += chunkSize) {
    chunk.assign(size_t(std::min(chunkSize, end - offset)), 0);
    ReadBytes(source, chunk);
    // The transform may resize the chunk: what is written follows its new size, while reading
    // still moves on by the bytes that were read.
    transform(chunk, offset);
    if (!WriteAll(output, chunk)) return AbandonOutput(source, output, progress);
    progress.Update(std::min(offset + chunkSize, end));
  }
  // A terminator of its own even after a last sample of 0, which finishing the file would
  // otherwise take for the terminator. An input no longer than the carried header brought
  // its terminator along with it.
  if (length > kCarriedHeader && !WriteAll(output, {0})) return AbandonOutput(source, output, progress);
  CloseFile(source);
  // Both handles are closed by now, so nothing is left for AbandonOutput to close.
  if (!CloseWritten(output)) return AbandonOutput(-1, -1, progress);
  progress.End();
  return EditOutcome::Written;
}

// A start at or before the data offset moves to the first byte after it. A block shorter than
// `leastLength` is lengthened, then cut back to end before the terminator. If that leaves nothing,
// the block collapses to markA. For stereo, the start moves up to an even byte and the length is
// made even. For example, 41..50 becomes 42..50, and 42..49 becomes 42..48.
void LimitBlock(int32_t& markA, int32_t& markB, int32_t dataOffset, int32_t fileLength, int32_t fileTypeCode,
                int32_t leastLength) {
  if (markA <= dataOffset) markA = dataOffset + 1;
  if (markB - markA < leastLength) markB = markA + leastLength;
  markB = std::min(markB, fileLength - 1);
  if (markB <= markA) {
    markB = markA;
    return;
  }
  if (fileTypeCode == kTypeVocExtendedStereo) {
    markA += markA & 1;
    markB -= (markB - markA) & 1;
  }
}

// The first markA bytes are copied, header included, so the operation starts reading at markA. It
// may write more or fewer bytes than the block held, as an echo tail does.
EditOutcome RunBlockOperation(const std::string& currentFile, int32_t markA, int32_t markB,
                              const BlockOperation& operation, Progress& progress) {
  int16_t input = OpenForReading(currentFile);
  if (input == 0) return AbandonOutput(-1, -1, progress);
  int16_t output = CreateOutputFile();
  if (output < 0) return AbandonOutput(input, output, progress);

  int32_t length = HandleLength(input);
  // The terminator is never part of a block, whatever a grown block reached for.
  markB = std::clamp(markB, markA, std::max(markA, length - 1));
  progress.Begin(kProcessingTitle, length);
  progress.Update(0);
  if (!CopyBytes(input, output, markA, 0, progress)) return AbandonOutput(input, output, progress);

  if (!operation(input, output, markA, markB, progress)) return AbandonOutput(input, output, progress);
  progress.Update(markB);
  progress.Retitle(kProcessingTitle);

  // These are the bytes between the block's end and the terminator. A file of 1000 bytes with
  // markB at 999 leaves none.
  int32_t rest = length - 1 - markB;
  if (rest > 0) {
    // The operation's own reads may have left the input anywhere, so the tail is read from markB
    // explicitly.
    SeekFile(input, markB);
    if (!CopyBytes(input, output, rest, markB, progress)) return AbandonOutput(input, output, progress);
  }
  // A terminator of its own, so that finishing the file does not take the last sample for it.
  if (!WriteAll(output, {0})) return AbandonOutput(input, output, progress);
  CloseFile(input);
  if (!CloseWritten(output)) return AbandonOutput(-1, -1, progress);
  progress.Update(length);
  progress.End();
  // Only now that the new file is whole does the old undo copy go.
  int16_t ignored;
  DeleteFiles(kUndoFile, ignored);
  return EditOutcome::Written;
}
