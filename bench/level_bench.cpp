// The byte arithmetic of volume and fades on 8192-byte chunks, in bytes per second: what
// bounds the whole-file passes once the file reads and writes are fast.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "effects/fade.h"
#include "effects/volume.h"

namespace {

std::vector<uint8_t> Chunk() {
  std::vector<uint8_t> chunk(8192);
  for (size_t i = 0; i < chunk.size(); i++) chunk[i] = uint8_t(i * 37);
  return chunk;
}

void BM_VolumeChunk(benchmark::State& state) {
  std::vector<uint8_t> chunk = Chunk();
  for (auto _ : state) {
    VolumeChunk(chunk, 1.5f);
    benchmark::DoNotOptimize(chunk.data());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(chunk.size()));
}
BENCHMARK(BM_VolumeChunk);

void BM_FadeChunk(benchmark::State& state) {
  std::vector<uint8_t> chunk = Chunk();
  for (auto _ : state) {
    // A fresh ramp of a long fade each time, so its count never runs over.
    FadeRamp ramp = FadeInRamp(1000000);
    FadeChunk(ramp, chunk);
    benchmark::DoNotOptimize(chunk.data());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(chunk.size()));
}
BENCHMARK(BM_FadeChunk);

}  // namespace
