#include "effects/reverse.h"

#include <algorithm>
#include <vector>

#include "effects/framework.h"
#include "soundfile/work_files.h"
#include "util/driver_loading.h"
#include "util/handle_library.h"

namespace {

const char* const kSoundTitle = "    Reversing Sound File    ";
const char* const kBlockTitle = "  Reversing Sound File  ";

// Writes the input's bytes `from` up to `to` - 1 in reversed order: read from the end
// backwards a chunk at a time, each chunk turned round. Stereo goes by pairs; an odd byte
// left over at the end of stereo data stays where it is. Progress counts `from` plus the
// bytes written. False when a write failed.
bool WriteReversed(int16_t input, int16_t output, int32_t from, int32_t to, bool pairs, Progress& progress) {
  int32_t lone = pairs ? (to - from) & 1 : 0;
  int32_t end = to - lone;
  std::vector<uint8_t> chunk;
  for (int32_t start = end; start > from;) {
    int32_t count = std::min(kCopyChunk, start - from);
    start -= count;
    // Silence stands in for whatever a short read leaves unread.
    chunk.assign(size_t(count), 128);
    SeekFile(input, start);
    ReadBytes(input, chunk);
    ReverseChunk(chunk, pairs);
    if (!WriteAll(output, chunk)) return false;
    progress.Update(from + (end - start));
  }
  if (lone != 0) {
    chunk.assign(1, 128);
    SeekFile(input, end);
    ReadBytes(input, chunk);
    if (!WriteAll(output, chunk)) return false;
    progress.Update(to);
  }
  return true;
}

}  // namespace

void ReverseChunk(std::span<uint8_t> bytes, bool pairs) {
  if (!pairs) {
    std::reverse(bytes.begin(), bytes.end());
    return;
  }
  size_t count = bytes.size() / 2;
  for (size_t i = 0; i < count / 2; i++) {
    std::swap(bytes[2 * i], bytes[2 * (count - 1 - i)]);
    std::swap(bytes[2 * i + 1], bytes[2 * (count - 1 - i) + 1]);
  }
}

EditOutcome ReverseSound(const std::string& currentFile, Progress& progress) {
  int16_t input = OpenForReading(currentFile);
  if (input == 0) return EditOutcome::WriteFailed;
  SoundLayout layout = ReadSoundLayout(input);
  int32_t header = layout.dataOffset;
  // The last byte is the terminator, never a sample.
  int32_t end = layout.length - 1;
  if (end < header) {
    CloseFile(input);
    return EditOutcome::TooShort;
  }
  int16_t output = CreateOutputFile();
  if (output < 0) return AbandonOutput(input, output, progress);

  std::vector<uint8_t> lead(size_t(header), 0);
  ReadBytes(input, lead);
  if (!WriteAll(output, lead)) return AbandonOutput(input, output, progress);
  progress.Begin(kSoundTitle, end);
  progress.Update(header);
  if (!WriteReversed(input, output, header, end, layout.Stereo(), progress) || !WriteAll(output, {0})) {
    return AbandonOutput(input, output, progress);
  }
  CloseFile(input);
  if (!CloseWritten(output)) return AbandonOutput(-1, -1, progress);
  progress.End();
  return EditOutcome::Written;
}

bool BlockReverse(int16_t input, int16_t output, int32_t markA, int32_t markB, Progress& progress) {
  progress.Retitle(kBlockTitle);
  return WriteReversed(input, output, markA, markB, ReadSoundLayout(input).Stereo(), progress);
}
