#include <algorithm>
#include <cmath>
#include <vector>

#include "effects/echo.h"
#include "effects/framework.h"
#include "soundfile/voc.h"
#include "util/handle_library.h"

namespace {

constexpr int32_t kMostBlockMilliseconds = 400;

// The rate and lead of the sound open in `input`; the position is put back to `markA`.
void ReadFacts(int16_t input, int32_t markA, int32_t& rate, bool& stereo) {
  std::vector<uint8_t> header(size_t(kCarriedHeader), 0);
  SeekFile(input, 0);
  ReadBytes(input, header);
  SeekFile(input, markA);
  rate = QueryHeader(header, kAskSampleRate);
  stereo = QueryHeader(header, kAskFileType) == kTypeVocExtendedStereo;
}

bool CopyBlock(int16_t input, int16_t output, int32_t markA, int32_t markB, Progress& progress) {
  std::vector<uint8_t> chunk;
  for (int32_t done = 0; done < markB - markA;) {
    chunk.assign(size_t(std::min(kCopyChunk, markB - markA - done)), 128);
    ReadBytes(input, chunk);
    if (!WriteAll(output, chunk)) return false;
    done += int32_t(chunk.size());
    progress.Update(markA + done);
  }
  return true;
}

}  // namespace

bool BlockEcho(int32_t milliseconds, float volume, int16_t input, int16_t output, int32_t markA, int32_t markB,
               Progress& progress) {
  progress.Retitle(" Echoing Sound File Block ");
  int32_t rate = 0;
  bool stereo = false;
  ReadFacts(input, markA, rate, stereo);
  milliseconds = std::clamp(milliseconds, kLeastEchoMilliseconds, kMostBlockMilliseconds);
  const int32_t delay = EchoDelayBytes(rate, milliseconds, stereo);
  if (!(volume > 0.0f) || !std::isfinite(volume) || delay == 0) {
    return CopyBlock(input, output, markA, markB, progress);
  }

  const int32_t length = markB - markA;
  const int32_t chunk = 2 * delay;
  // The second half of the chunk before, as it was read: silence before the block.
  std::vector<uint8_t> before(size_t(delay), 128);
  std::vector<uint8_t> bytes, echoed;
  for (int32_t done = 0, count = 0; done < length; done += count) {
    count = std::min(chunk, length - done);
    bytes.assign(size_t(count), 128);
    ReadBytes(input, bytes);
    // A block shorter than one chunk is padded with silence for its echo to ring into.
    int32_t written = count;
    if (length < chunk) {
      bytes.resize(size_t(chunk), 128);
      written = std::min(chunk, length + delay);
    }
    echoed.resize(size_t(written));
    for (int32_t i = 0; i < written; i++) {
      uint8_t source = i < delay ? before[size_t(i)] : bytes[size_t(i - delay)];
      echoed[size_t(i)] = EchoSample(bytes[size_t(i)], source, volume);
    }
    if (!WriteAll(output, echoed)) return false;
    if (count == chunk) before.assign(bytes.begin() + delay, bytes.end());
    progress.Update(markA + done + count);
  }
  return true;
}
