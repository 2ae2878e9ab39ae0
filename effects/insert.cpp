/*
 * Builds the Insert result in a new "$$EDIT.VOC" in four steps: the current file's lead and
 * samples up to the point, then the other sound's samples (copied, or resampled to the work file's
 * rate), then the current sound's remaining samples, then one 0 terminator. Both inputs are read
 * in order, so each handle's position carries over from one step to the next. Any failed write
 * goes through the abandon lambda, which closes the other sound before AbandonOutput closes the
 * rest and deletes the output.
 */
#include "effects/insert.h"

#include <algorithm>

#include "effects/framework.h"
#include "effects/sound_point.h"
#include "soundfile/work_files.h"
#include "util/driver_loading.h"
#include "util/handle_library.h"

namespace {

const char* const kProcessingText = "   Processing Sound File  ";
const char* const kInsertingText = "   Inserting Sound File   ";
const char* const kAdjustingText = "   Adjusting Sample Rate  ";

// The other sound's samples resampled to the work file's rate, a chunk at a time. False
// when a write failed.
bool WriteResampled(int16_t input, int16_t output, int32_t count, float step, bool stereo, int32_t base,
                    Progress& progress) {
  std::vector<uint8_t> chunk;
  for (int32_t done = 0; done < count;) {
    // Each chunk is filled with 128, the silence value, before the read. Progress counts input
    // bytes, which matches the total InsertSound gives even when resampling changes the output
    // length.
    chunk.assign(size_t(std::min(kResampleChunk, count - done)), 128);
    ReadBytes(input, chunk);
    done += int32_t(chunk.size());
    if (!WriteAll(output, stereo ? ResamplePairs(chunk, step) : ResampleChunk(chunk, step))) return false;
    progress.Update(base + done);
  }
  return true;
}

}  // namespace

std::vector<uint8_t> ResamplePairs(const std::vector<uint8_t>& bytes, float step) {
  std::vector<uint8_t> out;
  // With a step of 0, a negative step or NaN, x would never pass the limit, so such a step yields
  // nothing.
  if (!(step > 0.0f)) return out;
  float limit = float(bytes.size() / 2);
  for (float x = 1.0f; x <= limit; x += step) {
    // Example: 8 bytes (4 pairs) with step 1.5 give x = 1, 2.5 and 4, which take pairs 0, 1 and 3
    // (bytes 0-1, 2-3 and 6-7); x = 5.5 passes the limit.
    size_t pair = (size_t(x) - 1) * 2;
    out.push_back(bytes[pair]);
    out.push_back(bytes[pair + 1]);
  }
  return out;
}

EditOutcome InsertSound(const std::string& currentFile, const std::string& otherFile, int32_t point,
                        Progress& progress) {
  if (!JoiningRefusal(currentFile, otherFile, Joining::Insert).empty()) return EditOutcome::Nothing;
  std::optional<PlacedSound> work = ReadPlacedSound(currentFile), other = ReadPlacedSound(otherFile);
  if (!work || !other) return EditOutcome::Nothing;
  int32_t before = BoundPoint(point, *work);

  int16_t input = OpenForReading(currentFile);
  if (input == 0) return EditOutcome::WriteFailed;
  int16_t insert = OpenForReading(otherFile);
  if (insert == 0) {
    CloseFile(input);
    return EditOutcome::Nothing;
  }
  int16_t output = CreateOutputFile();
  auto abandon = [&] {
    CloseFile(insert);
    return AbandonOutput(input, output, progress);
  };
  if (output < 0) return abandon();

  // head includes the lead, so the output keeps the current file's lead unchanged.
  int32_t head = work->dataOffset + before;
  int32_t total = work->dataOffset + work->dataLength + other->dataLength;
  progress.Begin(kProcessingText, total);
  if (!CopyBytes(input, output, head, 0, progress)) return abandon();

  SeekFile(insert, other->dataOffset);
  // If the rates differ but either played rate is 0, the sound falls back to a plain copy. Example
  // of a step: the other sound played at 22050 and the work file at 11025 give step 2, which keeps
  // every second byte (every second pair in stereo).
  bool resampled = other->rate != work->rate && other->playedRate > 0.0f && work->playedRate > 0.0f;
  progress.Retitle(resampled ? kAdjustingText : kInsertingText);
  bool written = resampled ? WriteResampled(insert, output, other->dataLength,
                                            other->playedRate / work->playedRate, work->Stereo(), head, progress)
                           : CopyBytes(insert, output, other->dataLength, head, progress);
  if (!written) return abandon();

  // input now stands right after head, so the rest is the samples after the point, without the
  // input's terminator.
  int32_t rest = work->dataLength - before;
  if (rest > 0) {
    progress.Retitle(kProcessingText);
    if (!CopyBytes(input, output, rest, head + other->dataLength, progress)) return abandon();
  }
  // A terminator of its own, so that finishing the file never takes a sample for it.
  if (!WriteAll(output, {0})) return abandon();
  CloseFile(insert);
  CloseFile(input);
  // Every handle is closed by now, so AbandonOutput gets none and only deletes the output.
  if (!CloseWritten(output)) return AbandonOutput(-1, -1, progress);
  progress.Update(total);
  progress.End();
  return EditOutcome::Written;
}
