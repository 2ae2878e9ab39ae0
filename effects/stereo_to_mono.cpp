/*
 * Turns a stereo VOC sound into mono in one streaming pass. The stereo lead is read and replaced
 * by a mono header whose time constant keeps the frame rate, each left-right byte pair becomes one
 * sample by the chosen mode, and a zero byte ends the output. Any failed create, write or close
 * goes through AbandonOutput, and progress is begun, updated once per chunk and ended only on
 * success.
 */
#include "effects/stereo_to_mono.h"

#include <algorithm>

#include "effects/framework.h"
#include "soundfile/voc.h"
#include "soundfile/work_files.h"
#include "util/driver_loading.h"
#include "util/handle_library.h"

namespace {

const char* Title(StereoToMonoMode mode) {
  switch (mode) {
    case StereoToMonoMode::RemoveVocals: return "    Removing Vocals    ";
    case StereoToMonoMode::Mix: return "    Converting to Monophonic    ";
    case StereoToMonoMode::Left: return "    Converting to Monophonic: Left Channel    ";
    case StereoToMonoMode::Right: return "    Converting to Monophonic: Right Channel    ";
  }
  return "";
}

}  // namespace

uint8_t MonoSample(uint8_t a, uint8_t b, StereoToMonoMode mode) {
  int left = int(a) - 128, right = int(b) - 128, value = 0;
  switch (mode) {
    case StereoToMonoMode::RemoveVocals: value = right - left; break;
    case StereoToMonoMode::Mix: value = left + right; break;
    case StereoToMonoMode::Left: value = left; break;
    case StereoToMonoMode::Right: value = right; break;
  }
  // A mix of two loud channels can pass the 8-bit range, so every result is clamped, with 1 rather
  // than 0 as the floor.
  return uint8_t(std::clamp(value + 128, 1, 255));
}

std::vector<uint8_t> MonoHeaderFor(const std::vector<uint8_t>& header) {
  // A stereo byte lasts 256 - T microseconds, so a frame, the mono sample, lasts twice
  // that: the frame rate stays exactly as it was.
  int stereoConstant = header.size() > size_t(kExtendedTimeConstantOffset) ? header[kExtendedTimeConstantOffset] : 0;
  // With T = 234 this gives 212. Any T below 128 would make the value negative, so it is held at
  // 0.
  int monoConstant = std::max(0, 2 * stereoConstant - 256);
  std::vector<uint8_t> mono = VocHeaderBytes(RateFromTimeConstant(uint8_t(monoConstant), false), 1);
  mono[kPlainTimeConstantOffset] = uint8_t(monoConstant);
  return mono;
}

EditOutcome StereoToMono(const std::string& currentFile, StereoToMonoMode mode, Progress& progress) {
  int16_t input = OpenForReading(currentFile);
  if (input == 0) return EditOutcome::Nothing;
  SoundLayout layout = ReadSoundLayout(input);
  // The sample bytes lie between the stereo lead and the terminator.
  int32_t pairs = (layout.length - kExtendedDataOffset - 1) / 2;
  if (!layout.Stereo() || pairs < 1) {
    CloseFile(input);
    return layout.Stereo() ? EditOutcome::TooShort : EditOutcome::Nothing;
  }
  std::vector<uint8_t> header(size_t(kExtendedDataOffset), 0);
  ReadBytes(input, header);
  int16_t output = CreateOutputFile();
  if (output < 0) return AbandonOutput(input, output, progress);
  if (!WriteAll(output, MonoHeaderFor(header))) return AbandonOutput(input, output, progress);

  const int32_t total = 2 * pairs;
  progress.Begin(Title(mode), total);
  std::vector<uint8_t> chunk, mono;
  for (int32_t done = 0; done < total;) {
    // Silence stands in for whatever a short read leaves unread.
    chunk.assign(size_t(std::min(kCopyChunk, total - done)), 128);
    ReadBytes(input, chunk);
    // Each output byte takes one pair, so the mono chunk is half the size of the bytes read.
    mono.resize(chunk.size() / 2);
    for (size_t i = 0; i < mono.size(); i++) mono[i] = MonoSample(chunk[2 * i], chunk[2 * i + 1], mode);
    if (!WriteAll(output, mono)) return AbandonOutput(input, output, progress);
    done += int32_t(chunk.size());
    progress.Update(done);
  }
  // A single zero byte ends the sound, matching the one byte left off the input's data length.
  if (!WriteAll(output, {0})) return AbandonOutput(input, output, progress);
  CloseFile(input);
  // The input is already closed here, so AbandonOutput is given -1 for both handles.
  if (!CloseWritten(output)) return AbandonOutput(-1, -1, progress);
  progress.End();
  return EditOutcome::Written;
}
