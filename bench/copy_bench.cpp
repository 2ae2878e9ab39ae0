// Handle reads and writes in 8192-byte chunks, and CopyFiles, on a large file.
// TONMELD_BENCH_FILE names an existing source file (scripts/bench-copy.sh makes one of
// 200 MB); without it a 32 MB file is made in a temporary folder.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/scratch_folder.h"
#include "host/virtual_frontend.h"
#include "pc/dos.h"
#include "pc/machine.h"
#include "util/directory_library.h"
#include "util/handle_library.h"

namespace {

namespace fs = std::filesystem;

constexpr size_t kChunk = 8192;

// A machine whose C: is a scratch folder holding SOURCE.DAT, and whose D: is another.
struct CopyBench {
  // Creates c and d under the scratch root, then puts SOURCE.DAT in c: a symlink to the given file
  // when TONMELD_BENCH_FILE is set, else 32 copies of one 1 MiB block of pseudo-random bytes
  // seeded with 7, so every run reads the same 32 MiB.
  CopyBench() {
    fs::create_directories(root / "c");
    fs::create_directories(root / "d");
    const char* given = std::getenv("TONMELD_BENCH_FILE");
    if (given && *given) {
      // The source is linked rather than copied, and fs::file_size below follows the link, so size
      // is the given file's length.
      fs::create_symlink(fs::absolute(given), root / "c" / "SOURCE.DAT");
    } else {
      std::ofstream out(root / "c" / "SOURCE.DAT", std::ios::binary);
      std::vector<char> block(1 << 20);
      std::mt19937 bits(7);
      for (char& c : block) c = char(bits());
      for (int i = 0; i < 32; i++) out.write(block.data(), std::streamsize(block.size()));
    }
    // Every benchmark reports bytes processed as iterations times this size.
    size = int64_t(fs::file_size(root / "c" / "SOURCE.DAT"));
    machine = std::make_unique<pc::PcMachine>(bench::SetupOn(frontend, root / "c", "D=" + (root / "d").string()));
    scope = std::make_unique<pc::MachineScope>(*machine);
  }
  // Drops the scope before the machine it was built on; both go before the frontend and the
  // scratch folder, which is removed last.
  ~CopyBench() {
    scope.reset();
    machine.reset();
  }

  bench::ScratchFolder folder{"copy"};
  // Binds to the folder's path, so folder must stay declared before root.
  const fs::path& root = folder.Root();
  int64_t size = 0;
  host::VirtualFrontend frontend;
  // Built in the constructor body because it needs the source file in place and the frontend,
  // which is declared ahead of it.
  std::unique_ptr<pc::PcMachine> machine;
  std::unique_ptr<pc::MachineScope> scope;
};

void BM_HandleReadChunks(benchmark::State& state) {
  CopyBench bench;
  std::vector<uint8_t> buffer(kChunk);
  for (auto _ : state) {
    int16_t handle = OpenFile("SOURCE.DAT");
    int32_t length = HandleLength(handle);
    // Reads length rounded up to whole chunks: for 32 MiB, 33554432 / 8192 = 4096 calls, with the
    // last one short when length is not a multiple of 8192.
    for (int32_t done = 0; done < length; done += int32_t(kChunk)) ReadBytes(handle, buffer);
    CloseFile(handle);
    benchmark::DoNotOptimize(buffer.data());
  }
  state.SetBytesProcessed(state.iterations() * bench.size);
}
BENCHMARK(BM_HandleReadChunks)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_HandleWriteChunks(benchmark::State& state) {
  CopyBench bench;
  std::vector<uint8_t> buffer(kChunk, 0x80);
  for (auto _ : state) {
    CreateFile("D:\\OUT.DAT");
    int16_t handle = OpenFile("D:\\OUT.DAT");
    // Writes size rounded up to whole 8192-byte chunks of 0x80, so OUT.DAT can end up to 8191
    // bytes longer than the source.
    for (int64_t done = 0; done < bench.size; done += int64_t(kChunk)) WriteBytes(handle, buffer);
    CloseFile(handle);
  }
  state.SetBytesProcessed(state.iterations() * bench.size);
}
BENCHMARK(BM_HandleWriteChunks)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CopyFiles(benchmark::State& state) {
  CopyBench bench;
  for (auto _ : state) {
    int16_t error = 0;
    // Copies the whole source into D: on every pass; a nonzero error marks the run as failed.
    CopyFiles("SOURCE.DAT", "D:\\", error);
    if (error) state.SkipWithError("CopyFiles failed");
  }
  state.SetBytesProcessed(state.iterations() * bench.size);
}
BENCHMARK(BM_CopyFiles)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
