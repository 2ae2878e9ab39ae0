// FillFileLists over a folder of 5,000 sound files of the nine kinds and 50 subfolders:
// what the file window does each time it opens or changes directory.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "bench/scratch_folder.h"
#include "host/virtual_frontend.h"
#include "kit/kit_state.h"
#include "pc/machine.h"
#include "records/program_state.h"
#include "startup/initialise.h"
#include "ui/file_lists.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFiles = 5000;
constexpr int kFolders = 50;

// Puts a SOUNDS folder with the files and subfolders on C:, installs the machine, kit and program
// scopes in that order, and points the program at the folder.
struct ListBench {
  ListBench() {
    fs::create_directories(root / "sounds");
    for (int i = 0; i < kFiles; i++) {
      // Cycles through FileMasks by i modulo their count; the + 1 drops each mask's first
      // character, so the rest of it becomes the name's ending.
      std::string name = "take" + std::to_string(i) + (FileMasks[size_t(i) % FileMasks.size()] + 1);
      // Every file holds one byte, so the timing measures listing, not file size.
      std::ofstream(root / "sounds" / name) << "x";
    }
    for (int i = 0; i < kFolders; i++) fs::create_directories(root / "sounds" / ("set" + std::to_string(i)));
    machine = std::make_unique<pc::PcMachine>(bench::SetupOn(frontend, root));
    machineScope = std::make_unique<pc::MachineScope>(*machine);
    kitScope = std::make_unique<kit::KitScope>(kitState);
    programScope = std::make_unique<ProgramScope>(program);
    // Runs only after the program scope is installed.
    CreateTables();
    program.CurrentDrive = "C:";
    // Uses the DOS form with leading and trailing backslashes, naming the SOUNDS folder on C:.
    program.CurrentDirectory = "\\SOUNDS\\";
  }
  // Takes the scopes down in the reverse of the constructor's order, and the machine last.
  ~ListBench() {
    programScope.reset();
    kitScope.reset();
    machineScope.reset();
    machine.reset();
  }
  bench::ScratchFolder folder{"list"};
  const fs::path& root = folder.Root();
  host::VirtualFrontend frontend;
  std::unique_ptr<pc::PcMachine> machine;
  std::unique_ptr<pc::MachineScope> machineScope;
  kit::KitState kitState;
  std::unique_ptr<kit::KitScope> kitScope;
  ProgramState program;
  std::unique_ptr<ProgramScope> programScope;
};

void BM_FillFileLists5000(benchmark::State& state) {
  ListBench bench;
  for (auto _ : state) {
    FillFileLists();
    benchmark::DoNotOptimize(bench.program.FileNameCount);
  }
  // Both counters hold the last pass's totals, which show whether the files and the 50 folders
  // were all found.
  state.counters["listed"] = bench.program.FileNameCount;
  state.counters["directories"] = bench.program.DirectoryCount;
}
BENCHMARK(BM_FillFileLists5000)->Unit(benchmark::kMillisecond);

}  // namespace
