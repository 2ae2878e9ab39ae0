/*
 * Writes an edited copy of a sound file by splitting the input into byte ranges and writing them
 * in a new order. BlockLanding checks and clamps the destination, and Pieces lists the ranges for
 * copy or move. PlaceBlock copies each range into a new output file and then appends a terminator
 * byte.
 */
#include "effects/block_copy.h"

#include <algorithm>
#include <vector>

#include "effects/framework.h"
#include "soundfile/voc.h"
#include "util/driver_loading.h"
#include "util/handle_library.h"

namespace {

// A stretch of the input, the bytes `from` up to `to` - 1.
struct Range {
  int32_t from = 0, to = 0;
};

// The input's ranges in the order the output takes them (the terminator not among them).
std::vector<Range> Pieces(int32_t markA, int32_t markB, int32_t landing, int32_t end, BlockPlacing placing) {
  Range block{markA, markB};
  // With Copy the block bytes appear twice, at their place and at the landing.
  if (placing == BlockPlacing::Copy) return {{0, landing}, block, {landing, end}};
  // For marks 100..200, landing 50 and end 1000, the ranges are 0..50, 100..200, 50..100 and
  // 200..1000.
  if (landing <= markA) return {{0, landing}, block, {landing, markA}, {markB, end}};
  // With landing 500 the ranges are 0..100, 200..500, 100..200 and 500..1000.
  return {{0, markA}, {markB, landing}, block, {landing, end}};
}

}  // namespace

std::optional<int32_t> BlockLanding(int32_t markA, int32_t markB, int32_t target, int32_t dataOffset,
                                    int32_t length, bool stereo) {
  if (target < dataOffset) return std::nullopt;
  // Clamps to the terminator at length - 1, but never below dataOffset.
  int32_t landing = std::min(target, std::max(dataOffset, length - 1));
  // The landing snaps to an even distance from dataOffset: 1007 with dataOffset 1000 becomes 1006.
  if (stereo) landing -= (landing - dataOffset) & 1;
  // A landing equal to markA or markB is accepted, since nothing is written twice.
  if (landing > markA && landing < markB) return std::nullopt;
  return landing;
}

EditOutcome PlaceBlock(const std::string& currentFile, int32_t markA, int32_t markB, int32_t target,
                       BlockPlacing placing, Progress& progress) {
  int16_t input = OpenForReading(currentFile);
  if (input == 0) return EditOutcome::WriteFailed;
  SoundLayout layout = ReadSoundLayout(input);
  LimitBlock(markA, markB, layout.dataOffset, layout.length, layout.fileTypeCode);
  std::optional<int32_t> landing = BlockLanding(markA, markB, target, layout.dataOffset, layout.length, layout.Stereo());
  if (markB == markA || !landing) {
    CloseFile(input);
    return markB == markA ? EditOutcome::TooShort : EditOutcome::Nothing;
  }
  int16_t output = CreateOutputFile();
  if (output < 0) return AbandonOutput(input, output, progress);

  std::string word = placing == BlockPlacing::Copy ? "Copy" : "Move";
  progress.Begin("   Processing Block " + word + "  ", layout.length);
  progress.Update(kCarriedHeader);
  int32_t done = 0;
  // The end is length - 1, so the old terminator is never copied; the write below adds a new one.
  for (const Range& range : Pieces(markA, markB, *landing, layout.length - 1, placing)) {
    // Empty ranges are skipped, such as 0..0 for a landing at 0.
    if (range.to <= range.from) continue;
    SeekFile(input, range.from);
    if (!CopyBytes(input, output, range.to - range.from, done, progress)) {
      return AbandonOutput(input, output, progress);
    }
    done += range.to - range.from;
  }
  if (!WriteAll(output, {0})) return AbandonOutput(input, output, progress);
  CloseFile(input);
  if (!CloseWritten(output)) return AbandonOutput(-1, -1, progress);
  progress.End();
  return EditOutcome::Written;
}
