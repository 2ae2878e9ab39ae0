/*
 * Changes pitch in two ways. ChangePitch reads the carried header, checks the rate against the
 * slider's range and the time-constant table, and then either rewrites the time constant in place
 * in the untitled work file of the current directory, or copies the whole file to the edit file
 * and patches the copy. BlockPitch streams a marked block through chunks, repeating or dropping
 * whole samples at the spacing that PitchSpacingOf maps from the step digit. The slider helpers
 * convert between positions and rates, so the dialog and PitchRateAccepted share one range.
 */
#include "effects/pitch.h"

#include <algorithm>
#include <vector>

#include "effects/framework.h"
#include "soundfile/voc.h"
#include "soundfile/work_files.h"
#include "util/directory_library.h"
#include "util/driver_loading.h"
#include "util/handle_library.h"

namespace {

// Only bytes are moved in this copy, so the chunk size affects nothing but how often progress is
// updated.
constexpr int32_t kPitchCopyChunk = 10240;
// Through PitchSliderRate, position 19 gives 22000 Hz and position 41 gives 44000 Hz.
constexpr int32_t kPlainSliderMost = 19;
constexpr int32_t kExtendedMonoSliderMost = 41;

// The untitled work file of the current directory, named as the editor names it: a sound
// elsewhere (the tool's input among them) is never rewritten in place.
bool InCurrentUntitledFile(const std::string& name) {
  // A name containing ':' or '\\' has a drive or directory part, so it is not taken as being in
  // the current directory even when it names an untitled file.
  return name.find_first_of(":\\") == std::string::npos && IsUntitledFile(name);
}

// Writes the time constant where the lead keeps it. False when a write failed.
bool WriteTimeConstant(int16_t handle, int32_t fileTypeCode, uint8_t k) {
  // A plain lead keeps a single copy of the constant. An extended lead keeps two, the 8-bit one
  // and the high byte of the 16-bit one, and both are written so that they agree.
  std::vector<int32_t> offsets = {kPlainTimeConstantOffset};
  if (fileTypeCode != kTypeVocPlain) offsets = {kExtendedTimeConstantOffset, kExtendedTimeConstant16Offset + 1};
  for (int32_t offset : offsets) {
    SeekFile(handle, offset);
    if (!WriteAll(handle, {k})) return false;
  }
  return true;
}

// A copy of the whole file as "$$EDIT.VOC" with the new time constant.
EditOutcome CopyWithTimeConstant(const std::string& currentFile, int32_t fileTypeCode, uint8_t k,
                                 Progress& progress) {
  // OpenForReading signals failure with 0, while CreateOutputFile signals it with a negative
  // handle.
  int16_t input = OpenForReading(currentFile);
  if (input == 0) return EditOutcome::WriteFailed;
  int16_t output = CreateOutputFile();
  if (output < 0) {
    CloseFile(input);
    return EditOutcome::WriteFailed;
  }
  int32_t length = HandleLength(input);
  progress.Begin(" Changing Sound File Pitch ", length);
  bool copied = true;
  std::vector<uint8_t> chunk;
  // The loop stops at the first failed write. done advances by the chunk just handled, so the last
  // chunk is length - done bytes.
  for (int32_t done = 0; copied && done < length; done += int32_t(chunk.size())) {
    chunk.assign(size_t(std::min(kPitchCopyChunk, length - done)), 0);
    ReadBytes(input, chunk);
    copied = WriteAll(output, chunk);
    progress.Update(done + int32_t(chunk.size()));
  }
  // The constant is patched after the copy by seeking back into the output, and this is skipped
  // when the copy already failed.
  copied = copied && WriteTimeConstant(output, fileTypeCode, k);
  CloseFile(input);
  // CloseWritten runs even after a failure so that the output handle is released; its result is
  // joined with the others.
  copied = CloseWritten(output) && copied;
  progress.End();
  if (copied) return EditOutcome::Written;
  // The count that DeleteFiles returns is not needed here.
  int16_t ignored;
  DeleteFiles(kEditFile, ignored);
  return EditOutcome::WriteFailed;
}

}  // namespace

int32_t PitchSliderMost(int32_t fileTypeCode) {
  return fileTypeCode == kTypeVocExtendedMono ? kExtendedMonoSliderMost : kPlainSliderMost;
}

// For example, 11025 Hz gives 11 - 3 = 8, which is 11000 Hz on the slider; 2000 Hz would give -1
// and is clamped to 1.
int32_t PitchSliderStart(int32_t rate, int32_t most) { return std::clamp(rate / 1000 - 3, int32_t(1), most); }

int32_t PitchSliderRate(int32_t position) { return position * kPitchRateStep + kPitchRateBase; }

bool PitchRateAccepted(int32_t fileTypeCode, int32_t rate) {
  // A stereo time constant covers both channels, so the per-channel rate is checked with two
  // channels.
  int channels = fileTypeCode == kTypeVocExtendedStereo ? 2 : 1;
  return rate >= kPitchRateBase && rate <= PitchSliderRate(PitchSliderMost(fileTypeCode)) &&
         TimeConstantForRate(rate, channels).has_value();
}

// Only the carried header is read. A read that fails counts as WriteFailed, not Nothing.
EditOutcome ChangePitch(const std::string& currentFile, int32_t rate, Progress& progress) {
  std::optional<std::vector<uint8_t>> header = ReadCarriedHeader(currentFile);
  if (!header) return EditOutcome::WriteFailed;
  int32_t type = QueryHeader(*header, kAskFileType);
  if (!PitchRateAccepted(type, rate)) return EditOutcome::Nothing;
  // PitchRateAccepted has already checked that this rate has a time constant, so the value is
  // present.
  uint8_t k = *TimeConstantForRate(rate, type == kTypeVocExtendedStereo ? 2 : 1);
  if (!InCurrentUntitledFile(currentFile)) return CopyWithTimeConstant(currentFile, type, k, progress);
  int16_t handle = OpenFile(currentFile);
  if (handle < 0) return EditOutcome::WriteFailed;
  bool written = WriteTimeConstant(handle, type, k);
  return CloseWritten(handle) && written ? EditOutcome::HeaderChanged : EditOutcome::WriteFailed;
}

// Steps 1 to 4 repeat every 1st to 4th sample, and steps 6 to 9 drop every 8th, 6th, 4th or 2nd
// sample. For example, step 9 halves the block, and step 1 doubles it.
std::optional<PitchSpacing> PitchSpacingOf(int32_t step) {
  switch (step) {
    case 1: return PitchSpacing{1, true};
    case 2: return PitchSpacing{2, true};
    case 3: return PitchSpacing{3, true};
    case 4: return PitchSpacing{4, true};
    case 6: return PitchSpacing{8, false};
    case 7: return PitchSpacing{6, false};
    case 8: return PitchSpacing{4, false};
    case 9: return PitchSpacing{2, false};
    default: return std::nullopt;
  }
}

bool BlockPitch(int32_t step, int16_t input, int16_t output, int32_t markA, int32_t markB, Progress& progress) {
  progress.Retitle(" Adjusting Sound File Pitch ");
  // In stereo a left-right pair is one sample, so both of its bytes are repeated or dropped
  // together.
  int width = ReadSoundLayout(input).Stereo() ? 2 : 1;
  std::optional<PitchSpacing> spacing = PitchSpacingOf(step);
  std::vector<uint8_t> chunk, out;
  for (int32_t done = 0; done < markB - markA;) {
    // The chunk is filled with 128 so that a short read leaves silence rather than stale bytes.
    chunk.assign(size_t(std::min(kResampleChunk, markB - markA - done)), 128);
    ReadBytes(input, chunk);
    out.clear();
    size_t samples = chunk.size() / size_t(width);
    // i counts from 1 again in each chunk, so the spacing restarts at every chunk boundary rather
    // than running across the block.
    for (size_t i = 1; i <= samples; i++) {
      auto first = chunk.begin() + std::ptrdiff_t((i - 1) * size_t(width));
      bool marked = spacing && i % size_t(spacing->Every) == 0;
      // A dropped sample is skipped entirely; a repeated one is written, then written again below.
      if (marked && !spacing->Repeat) continue;
      out.insert(out.end(), first, first + width);
      if (marked) out.insert(out.end(), first, first + width);
    }
    // Half a pair at the end of a damaged stereo block stays as it was.
    out.insert(out.end(), chunk.begin() + std::ptrdiff_t(samples * size_t(width)), chunk.end());
    if (!WriteAll(output, out)) return false;
    done += int32_t(chunk.size());
    // Progress counts from markA, because the caller's bar spans the whole file.
    progress.Update(markA + done);
  }
  return true;
}
