#include "effects/volume.h"

#include <vector>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "effects/framework.h"
#include "util/handle_library.h"

namespace {

// A byte has only 256 values: the transfer of each, worked out once per operation, turns
// the pass over the file into a lookup per byte.
using Table = std::array<uint8_t, 256>;

Table TransferTable(float factor) {
  Table table;
  for (int v = 0; v < 256; v++) table[size_t(v)] = VolumeTransfer(uint8_t(v), factor);
  return table;
}

void ApplyTable(const Table& table, std::span<uint8_t> chunk) {
  for (uint8_t& v : chunk) v = table[v];
}

}  // namespace

uint8_t VolumeTransfer(uint8_t v, float factor) {
  // The bytes next to silence keep their value, so quiet hiss neither grows nor vanishes.
  if (v >= 127 && v <= 129) return v;
  return GainTransfer(v, factor);
}

uint8_t GainTransfer(uint8_t v, float gain) {
  float scaled = std::nearbyint(float(int(v) - 128) * gain);
  return uint8_t(std::clamp(scaled + 128.0f, 0.0f, 255.0f));
}

void VolumeChunk(std::span<uint8_t> chunk, float factor) { ApplyTable(TransferTable(factor), chunk); }

std::optional<float> VolumeFactor(char direction, int percent) {
  float factor = float(percent) / 100.0f;
  if (direction == 'I') return factor + 1.0f;
  if (direction == 'D' && factor < 1.0f) return factor;
  return std::nullopt;
}

float BlockVolumeFactor(const std::string& parameters) {
  if (parameters.size() <= 2) return 0.0f;
  const char* first = parameters.data() + 2;
  while (*first == ' ') first++;
  float factor = 0.0f;
  auto [end, error] = std::from_chars(first, parameters.data() + parameters.size(), factor);
  (void)end;
  // Only plain numbers count: "inf" or "nan" would leave the sample arithmetic undefined.
  if (error != std::errc() || !std::isfinite(factor)) return 0.0f;
  return factor;
}

EditOutcome AdjustVolume(const std::string& currentFile, float factor, Progress& progress) {
  // The dialogs only make plain numbers; anything else would leave the arithmetic undefined.
  if (!std::isfinite(factor)) return EditOutcome::Nothing;
  std::string direction = factor >= 1.0f ? "Increasing" : "Decreasing";
  return ProcessWholeFile(currentFile, "     " + direction + " Volume     ", kCopyChunk,
                          [table = TransferTable(factor)](std::vector<uint8_t>& bytes, int32_t) {
                            ApplyTable(table, bytes);
                          },
                          progress);
}

bool BlockVolume(float factor, int16_t input, int16_t output, int32_t markA, int32_t markB, Progress& progress) {
  progress.Retitle(" Adjusting Sound File Volume ");
  Table table = TransferTable(factor);
  std::vector<uint8_t> chunk;
  for (int32_t done = 0; done < markB - markA;) {
    // Silence stands in for whatever a short read leaves unread.
    chunk.assign(size_t(std::min(kCopyChunk, markB - markA - done)), 128);
    ReadBytes(input, chunk);
    ApplyTable(table, chunk);
    WriteBytes(output, chunk);
    if (HandleError) return false;
    done += int32_t(chunk.size());
    progress.Update(markA + done);
  }
  return true;
}
