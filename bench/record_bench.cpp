// Recording from the host's capture device through the card driver, on the real clock, as
// the recorder does it: start, record, poll the status, stop after TONMELD_RECORD_SECONDS
// (5 by default). Reported: the CPU the process used while recording, in percent of one
// core, the frames the device delivered and the frames the file holds against what the
// delivered ones make at the recording's rate (lost_frames: 0 when nothing went missing).
// SDL's "disk" driver reads SDL_DISKAUDIOIN at a real device's pace
// (scripts/bench-record.sh).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "bench/real_time.h"
#include "bench/scratch_folder.h"
#include "card/driver_calls.h"
#include "host/frontend.h"
#include "pc/host_sound_inputs.h"
#include "pc/machine.h"
#include "records/program_state.h"
#include "util/handle_library.h"

namespace {

using bench::CpuSeconds;
using bench::RealClockFrontend;

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Silence as the audio output: the recording needs a card that can sound.
class QuietOutput : public host::AudioOutput {
 public:
  void CatchUp(uint64_t) override {}
};

// Counts the frames the capture device delivers on their way to the card.
class CountingInput : public pc::SoundInput {
 public:
  explicit CountingInput(pc::SoundInput& inner) : inner_(inner) {}
  void TakeArrived(uint64_t now, std::vector<int16_t>& out) override {
    size_t before = out.size();
    inner_.TakeArrived(now, out);
    frames += (out.size() - before) / 2;
  }
  bool Connected() override { return inner_.Connected(); }
  uint64_t frames = 0;

 private:
  pc::SoundInput& inner_;
};

void BM_RecordFromTheCaptureDevice(benchmark::State& state) {
  const char* given = std::getenv("TONMELD_RECORD_SECONDS");
  double seconds = given && *given ? std::atof(given) : 5.0;
  bench::ScratchFolder folder("record");
  const fs::path& root = folder.Root();
  RealClockFrontend frontend;
  pc::PcMachine machine(bench::SetupOn(frontend, root));
  pc::MachineScope machineScope(machine);
  ProgramState program;
  ProgramScope programScope(program);
  QuietOutput output;
  machine.audioOutput = &output;
  pc::CaptureInput capture("");
  CountingInput counting(capture);
  machine.lineInput = &counting;
  if (!capture.Connected()) {
    state.SkipWithError(("no capture device: " + capture.Failure()).c_str());
    return;
  }
  bench::LoadCardDriver();

  for (auto _ : state) {
    if (DriverStart(16) != 0) {
      state.SkipWithError("the driver did not start");
      break;
    }
    DriverRecordChannels(1);
    CreateFile("REC.VOC");
    int16_t handle = OpenFile("REC.VOC");
    double cpuBefore = CpuSeconds();
    Clock::time_point start = Clock::now();
    // Stereo at 22,000 frames a second: 44,000 bytes.
    if (DriverRecordFile(handle, 44000) != 0) {
      state.SkipWithError("the recording did not start");
      break;
    }
    uint64_t framesBefore = counting.frames;
    while (DriverStatus() != 0 && std::chrono::duration<double>(Clock::now() - start).count() < seconds) {
    }
    DriverStop();
    double recording = std::chrono::duration<double>(Clock::now() - start).count();
    state.counters["cpu_percent"] = (CpuSeconds() - cpuBefore) / recording * 100;
    CloseFile(handle);
    DriverEnd();
    double frameRate = 256000000.0 / (65536 - 59718) / 2;
    double delivered = double(counting.frames - framesBefore);
    double written = double(fs::file_size(root / "REC.VOC") - 41) / 2;
    state.counters["recorded_s"] = recording;
    state.counters["delivered_frames"] = delivered;
    state.counters["written_frames"] = written;
    state.counters["lost_frames"] = std::round(delivered * frameRate / 44100.0 - written);
  }
  machine.lineInput = nullptr;
  machine.audioOutput = nullptr;
}
BENCHMARK(BM_RecordFromTheCaptureDevice)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
