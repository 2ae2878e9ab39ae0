// Drawing the full view of a sound: one seek and one read per column, so a 1 GB file
// should take about as long as a 1 MB one. A packed sound is decoded whole instead, so its
// time grows with its length: ten minutes at 22,050 Hz packed to 4 bits is 6.6 MB of codes.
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

// What follows the header: varying samples, a sparse hole, or 4-bit ADPCM codes.
enum class Fill { Samples, Hole, Codes };

// A scratch folder as drive C: holding one VOC file of the given length: a real mono
// header, then the fill.
class SoundOnDisk {
 public:
  SoundOnDisk(int64_t length, Fill fill, int32_t rate) {
    folder_ = fs::temp_directory_path() / ("tonmeld-wave-bench-" + std::to_string(getpid()) +
                                           "-" + std::to_string(length));
    fs::create_directories(folder_);
    std::string path = (folder_ / "SOUND.VOC").string();
    int fd = ::open(path.c_str(), O_CREAT | O_TRUNC | O_WRONLY, 0644);
    std::vector<uint8_t> header = VocHeaderBytes(rate, 1);
    if (fill == Fill::Codes) header[kPlainPackingOffset] = kPackAdpcm4;
    ok_ = fd >= 0 && ::write(fd, header.data(), header.size()) == ssize_t(header.size());
    if (ok_ && fill == Fill::Hole) {
      ok_ = ::ftruncate(fd, length) == 0;
    } else if (ok_) {
      std::vector<uint8_t> samples(size_t(length) - header.size());
      for (size_t i = 0; i < samples.size(); i++) {
        samples[i] = fill == Fill::Codes ? uint8_t(i * 2654435761u >> 13) : uint8_t(128 + 100 * ((i / 37) % 3) - 100);
      }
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

void DrawWholeFile(benchmark::State& state, int64_t length, Fill fill, int32_t rate = 11111) {
  SoundOnDisk sound(length, fill, rate);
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

void BM_DrawWaveform1MB(benchmark::State& state) { DrawWholeFile(state, 1 << 20, Fill::Samples); }
BENCHMARK(BM_DrawWaveform1MB)->Unit(benchmark::kMillisecond);

void BM_DrawWaveform1GBSparse(benchmark::State& state) { DrawWholeFile(state, int64_t(1) << 30, Fill::Hole); }
BENCHMARK(BM_DrawWaveform1GBSparse)->Unit(benchmark::kMillisecond);

void BM_DrawWaveformTenMinutesPacked(benchmark::State& state) {
  DrawWholeFile(state, 32 + 1 + 600 * 22050 / 2 + 1, Fill::Codes, 22050);
}
BENCHMARK(BM_DrawWaveformTenMinutesPacked)->Unit(benchmark::kMillisecond);

}  // namespace
