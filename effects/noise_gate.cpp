/*
 * Gates a whole sound chunk by chunk: NoiseGate checks that the sound can be read, then
 * ProcessWholeFile hands each chunk to GateChunk.
 */
#include "effects/noise_gate.h"

#include <algorithm>
#include <vector>

#include "effects/framework.h"

void GateChunk(std::span<uint8_t> chunk, int32_t threshold) {
  size_t runStart = 0;
  auto endRun = [&](size_t end) {
    // runStart is just past the last loud byte. For example, loud bytes at 10 and 300 leave 289
    // quiet bytes, which is over 200, so they all become 128.
    if (end - runStart > size_t(kLongestKeptQuietRun)) std::fill(chunk.begin() + runStart, chunk.begin() + end, 128);
  };
  for (size_t i = 0; i < chunk.size(); i++) {
    int distance = int(chunk[i]) - 128;
    if (distance < -threshold || distance > threshold) {
      endRun(i);
      runStart = i + 1;
    }
  }
  endRun(chunk.size());
}

EditOutcome NoiseGate(const std::string& currentFile, int32_t threshold, Progress& progress) {
  if (!ReadSoundFacts(currentFile)) return EditOutcome::Nothing;
  return ProcessWholeFile(currentFile, "   Processing Noise Gate   ", kGateChunk,
                          [threshold](std::vector<uint8_t>& bytes, int32_t) { GateChunk(bytes, threshold); },
                          progress);
}
