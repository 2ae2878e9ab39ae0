/*
 * InsertSilence splits the work file's data at a bounded point and writes the lead with the first
 * part, then a run of 128 bytes, then the rest, then a 0 terminator. All of this runs under one
 * progress bar whose base advances with each part. SilenceBytes turns seconds into bytes, and
 * WriteSilence writes them in chunks.
 */
#include "effects/silence.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "effects/framework.h"
#include "effects/sound_point.h"
#include "soundfile/work_files.h"
#include "util/driver_loading.h"
#include "util/handle_library.h"

namespace {

const char* const kProcessingText = "   Processing Sound File  ";

// base is the number of output bytes written before the silence, so the bar keeps rising across
// the parts.
bool WriteSilence(int16_t output, int32_t count, int32_t base, Progress& progress) {
  std::vector<uint8_t> chunk;
  for (int32_t done = 0; done < count;) {
    chunk.assign(size_t(std::min(kCopyChunk, count - done)), 128);
    if (!WriteAll(output, chunk)) return false;
    done += int32_t(chunk.size());
    progress.Update(base + done);
  }
  return true;
}

}  // namespace

int32_t SilenceBytes(int32_t rate, float seconds, bool stereo) {
  // Clamping makes negative seconds give no silence. For example, 22050 Hz x 1.5 s gives 33075
  // frames, which is 66150 bytes in stereo.
  float frames = std::nearbyint(float(rate) * std::clamp(seconds, 0.0f, kMostSilenceSeconds));
  return int32_t(frames) * (stereo ? 2 : 1);
}

EditOutcome InsertSilence(const std::string& currentFile, int32_t point, float seconds, Progress& progress) {
  std::optional<PlacedSound> work = ReadPlacedSound(currentFile);
  if (!work) return EditOutcome::Nothing;
  int16_t input = OpenForReading(currentFile);
  if (input == 0) return EditOutcome::WriteFailed;
  // A file no longer than its lead has no samples among which to place the silence.
  if (HandleLength(input) <= work->dataOffset) {
    CloseFile(input);
    return EditOutcome::TooShort;
  }
  int32_t before = BoundPoint(point, *work);
  int64_t silence = SilenceBytes(work->rate, seconds, work->Stereo());
  // The total is counted in 64 bits because lead, data and silence together may pass 2^31 - 1.
  int64_t total = int64_t(work->dataOffset) + work->dataLength + silence;
  // The +1 is for the terminator. NoProgress is passed because no bar has begun yet.
  if (total + 1 > std::numeric_limits<int32_t>::max()) {
    NoProgress quiet;
    return AbandonOutput(input, -1, quiet);
  }
  int16_t output = CreateOutputFile();
  if (output < 0) return AbandonOutput(input, output, progress);

  // head is every byte before the silence, lead included, and it is also where the silence starts
  // in the output.
  int32_t head = work->dataOffset + before;
  progress.Begin(kProcessingText, int32_t(total));
  // Each part's progress starts where the previous part ends: at 0, at head, and at head +
  // silence.
  if (!CopyBytes(input, output, head, 0, progress) ||
      !WriteSilence(output, int32_t(silence), head, progress) ||
      !CopyBytes(input, output, work->dataLength - before, head + int32_t(silence), progress) ||
      !WriteAll(output, {0})) {
    return AbandonOutput(input, output, progress);
  }
  CloseFile(input);
  if (!CloseWritten(output)) return AbandonOutput(-1, -1, progress);
  progress.End();
  return EditOutcome::Written;
}
