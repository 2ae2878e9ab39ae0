/*
 * Mixes another sound onto the current one from a point, into a new "$$EDIT.VOC". First the
 * current file's lead and the samples before the point are copied, and the stretch both sounds
 * cover is mixed byte by byte. Then whichever sound is longer goes on, the other sound scaled or
 * the current one unchanged, and a 0 terminator ends the output. Both inputs are read in sequence,
 * so each handle's position carries over from one step to the next, and a failed write goes
 * through the abandon lambda.
 */
#include "effects/mix.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "effects/framework.h"
#include "effects/sound_point.h"
#include "soundfile/work_files.h"
#include "util/driver_loading.h"
#include "util/handle_library.h"

namespace {

const char* const kMixingText = "    Mixing Sound Files    ";

// Mixed bytes stay off 0, which a player could take for the terminator.
constexpr float kLeast = 1.0f, kMost = 255.0f;

// The first `count` bytes of both, mixed a chunk at a time. False when a write failed.
bool WriteMixed(int16_t input, int16_t mixIn, int16_t output, int32_t count, float volume, int32_t base,
                Progress& progress) {
  std::vector<uint8_t> own, added;
  for (int32_t done = 0; done < count;) {
    size_t size = size_t(std::min(kResampleChunk, count - done));
    own.assign(size, 128);
    // Both buffers start at 128 (silence), so any byte a read leaves untouched adds nothing in
    // MixedByte.
    added.assign(size, 128);
    ReadBytes(input, own);
    ReadBytes(mixIn, added);
    for (size_t i = 0; i < size; i++) own[i] = MixedByte(own[i], added[i], volume);
    if (!WriteAll(output, own)) return false;
    done += int32_t(size);
    progress.Update(base + done);
  }
  return true;
}

// The rest of the other sound, scaled. False when a write failed.
bool WriteAppended(int16_t mixIn, int16_t output, int32_t count, float volume, int32_t base, Progress& progress) {
  std::vector<uint8_t> chunk;
  for (int32_t done = 0; done < count;) {
    chunk.assign(size_t(std::min(kCopyChunk, count - done)), 128);
    ReadBytes(mixIn, chunk);
    for (uint8_t& byte : chunk) byte = AppendedByte(byte, volume);
    if (!WriteAll(output, chunk)) return false;
    done += int32_t(chunk.size());
    progress.Update(base + done);
  }
  return true;
}

}  // namespace

uint8_t MixedByte(uint8_t own, uint8_t added, float volume) {
  // Example: own 200 and added 100 at volume 1.5 give 72 - 42 + 128 = 158. The sum is limited to
  // 1..255 before it is rounded to the nearest whole value.
  float y = float(int(own) - 128) + float(int(added) - 128) * volume + 128.0f;
  return uint8_t(std::nearbyint(std::clamp(y, kLeast, kMost)));
}

uint8_t AppendedByte(uint8_t added, float volume) {
  // At volume 1 the byte is returned as it is, without the 1..255 limit.
  if (volume == 1.0f) return added;
  // The result is rounded down, unlike in MixedByte: added 129 at volume 0.5 gives 128.5, hence
  // 128.
  float y = std::floor(float(int(added) - 128) * volume + 128.0f);
  return uint8_t(std::clamp(y, kLeast, kMost));
}

EditOutcome MixSound(const std::string& currentFile, const std::string& otherFile, int32_t point, float volume,
                     Progress& progress) {
  if (!JoiningRefusal(currentFile, otherFile, Joining::Mix).empty()) return EditOutcome::Nothing;
  std::optional<PlacedSound> work = ReadPlacedSound(currentFile), other = ReadPlacedSound(otherFile);
  if (!work || !other) return EditOutcome::Nothing;
  int32_t before = BoundPoint(point, *work);

  int16_t input = OpenForReading(currentFile);
  if (input == 0) return EditOutcome::WriteFailed;
  int16_t mixIn = OpenForReading(otherFile);
  if (mixIn == 0) {
    CloseFile(input);
    return EditOutcome::Nothing;
  }
  int16_t output = CreateOutputFile();
  auto abandon = [&] {
    CloseFile(mixIn);
    return AbandonOutput(input, output, progress);
  };
  if (output < 0) return abandon();

  int32_t head = work->dataOffset + before;
  int32_t after = work->dataLength - before;
  // Example: 1000 sample bytes with the point at 400 leave 600 after it. Another sound of 900
  // bytes mixes 600 and appends 300; one of 200 bytes mixes 200 and copies the last 400 unchanged.
  int32_t both = std::min(after, other->dataLength);
  int32_t total = head + std::max(after, other->dataLength);
  progress.Begin(kMixingText, total);
  if (!CopyBytes(input, output, head, 0, progress)) return abandon();
  // input already stands at the point after the head copy, so only the other sound is moved to its
  // first sample.
  SeekFile(mixIn, other->dataOffset);
  if (!WriteMixed(input, mixIn, output, both, volume, head, progress)) return abandon();
  int32_t done = head + both;
  // both is the smaller length, so at most one of the two branches has bytes left.
  if (other->dataLength > both) {
    if (!WriteAppended(mixIn, output, other->dataLength - both, volume, done, progress)) return abandon();
  } else if (after > both) {
    if (!CopyBytes(input, output, after - both, done, progress)) return abandon();
  }
  // A terminator of its own, so that finishing the file never takes a sample for it.
  if (!WriteAll(output, {0})) return abandon();
  CloseFile(mixIn);
  CloseFile(input);
  // All handles are closed by now, so only the output is deleted.
  if (!CloseWritten(output)) return AbandonOutput(-1, -1, progress);
  progress.Update(total);
  progress.End();
  return EditOutcome::Written;
}
