// Drawing the full view of a sound: one seek and one read per column, so a 1 GB file
// should take about as long as a 1 MB one.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "kit/kit.h"
#include "kit/kit_state.h"
#include "records/program_state.h"
#include "soundfile/voc.h"
#include "tests/test_machine.h"
#include "ui/editor_screen.h"
#include "ui/waveform.h"
#include "util/handle_library.h"

namespace {

namespace fs = std::filesystem;

// A scratch folder as drive C: holding one VOC file of the given length: a real mono
// header, then either real varying samples or (for the large file) a sparse hole.
class SoundOnDisk {
 public:
  SoundOnDisk(int64_t length, bool sparse) {
    folder_ = fs::temp_directory_path() / ("tonmeld-wave-bench-" + std::to_string(getpid()) +
                                           "-" + std::to_string(length));
    fs::create_directories(folder_);
    std::string path = (folder_ / "SOUND.VOC").string();
    int fd = ::open(path.c_str(), O_CREAT | O_TRUNC | O_WRONLY, 0644);
    std::vector<uint8_t> header = VocHeaderBytes(11111, 1);
    ok_ = fd >= 0 && ::write(fd, header.data(), header.size()) == ssize_t(header.size());
    if (ok_ && sparse) {
      ok_ = ::ftruncate(fd, length) == 0;
    } else if (ok_) {
      std::vector<uint8_t> samples(size_t(length) - header.size());
      for (size_t i = 0; i < samples.size(); i++) samples[i] = uint8_t(128 + 100 * ((i / 37) % 3) - 100);
      ok_ = ::write(fd, samples.data(), samples.size()) == ssize_t(samples.size());
    }
    if (fd >= 0) ::close(fd);
  }
  ~SoundOnDisk() {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }
  bool ok() const { return ok_; }
  std::string folder() const { return folder_.string(); }

 private:
  fs::path folder_;
  bool ok_ = false;
};

void DrawWholeFile(benchmark::State& state, int64_t length, bool sparse) {
  SoundOnDisk sound(length, sparse);
  if (!sound.ok()) {
    state.SkipWithError("cannot write the sound file");
    return;
  }
  pc::MachineSetup setup;
  setup.drives = "C=" + sound.folder();
  setup.startDirectory = sound.folder();
  TestMachine machine(setup);
  kit::KitState kitState;
  kit::KitScope kitScope(kitState);
  ProgramState programState;
  ProgramScope programScope(programState);
  KitInit(4);
  SetScreenMode(0x10);
  DefineScreenWindow();

  EditorState& e = Program().Editor;
  e.CurrentFile = "SOUND.VOC";
  std::vector<uint8_t> header(2040);
  int16_t probe = OpenFile(e.CurrentFile);
  ReadBytes(probe, header);
  ComputeSoundFacts(header, HandleLength(probe));
  CloseFile(probe);
  for (auto _ : state) {
    int16_t handle = OpenFile(e.CurrentFile);
    DrawWaveform(handle);
    benchmark::DoNotOptimize(Program().ColumnCache.data());
  }
  state.counters["bytes_per_column"] = double(e.BytesPerColumn);
}

void BM_DrawWaveform1MB(benchmark::State& state) { DrawWholeFile(state, 1 << 20, false); }
BENCHMARK(BM_DrawWaveform1MB)->Unit(benchmark::kMillisecond);

void BM_DrawWaveform1GBSparse(benchmark::State& state) { DrawWholeFile(state, int64_t(1) << 30, true); }
BENCHMARK(BM_DrawWaveform1GBSparse)->Unit(benchmark::kMillisecond);

}  // namespace
