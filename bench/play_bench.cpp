// Playing a VOC file through the card driver into the host's sound device, on the real
// clock, as the player does it: start, speaker on, play, poll the status until it is 0.
// Reported: the time from the play call to the first sample the device's thread takes, the
// underruns (the device asked while the queue was empty), and the CPU the process used while
// playing, in percent of one core. SDL_AUDIODRIVER chooses the device; SDL's "disk" driver
// (scripts/bench-play.sh) takes the sound at a real device's pace without one.
// TONMELD_PLAY_SECONDS is the length of the sound (5 by default).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numbers>
#include <string>
#include <thread>
#include <vector>

#include "bench/real_time.h"
#include "bench/scratch_folder.h"
#include "card/driver_calls.h"
#include "host/audio.h"
#include "host/frontend.h"
#include "pc/machine.h"
#include "records/program_state.h"
#include "soundfile/voc.h"
#include "util/handle_library.h"

namespace {

using bench::CpuSeconds;
using bench::RealClockFrontend;

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A mono 22,222 Hz tone (time constant 211) of the given length.
std::vector<uint8_t> ToneFile(double seconds) {
  std::vector<uint8_t> file = VocHeaderBytes(22222, 1);
  file[kPlainTimeConstantOffset] = 211;
  auto samples = uint32_t(seconds * 22222);
  uint32_t length = samples + 2;
  for (int i = 0; i < 3; i++) file[size_t(kPlainLengthOffset + i)] = uint8_t(length >> (8 * i));
  for (uint32_t i = 0; i < samples; i++)
    file.push_back(uint8_t(std::lround(128 + 100 * std::sin(2 * std::numbers::pi * 440 * i / 22222.0))));
  file.push_back(0);
  return file;
}

void BM_PlayThroughTheSoundDevice(benchmark::State& state) {
  const char* given = std::getenv("TONMELD_PLAY_SECONDS");
  double seconds = given && *given ? std::atof(given) : 5.0;
  bench::ScratchFolder folder("play");
  const fs::path& root = folder.Root();
  {
    std::vector<uint8_t> file = ToneFile(seconds);
    std::ofstream(root / "TONE.VOC", std::ios::binary).write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
  }
  RealClockFrontend frontend;
  pc::PcMachine machine(bench::SetupOn(frontend, root));
  pc::MachineScope machineScope(machine);
  ProgramState program;
  ProgramScope programScope(program);
  std::string error;
  std::unique_ptr<host::AudioOutput> output = host::OpenAudioDevice(machine.audio, "", &error);
  if (!output) {
    state.SkipWithError(error.c_str());
    return;
  }
  machine.audioOutput = output.get();
  output->AwaitDevice(frontend.NowMicros());
  bench::LoadCardDriver();
  pc::PlaybackVoice& voice = machine.cardDriver.Voice();

  for (auto _ : state) {
    if (DriverStart(16) != 0) {
      state.SkipWithError("the driver did not start");
      break;
    }
    DriverSpeaker(1);
    int16_t handle = OpenFile("TONE.VOC");
    uint64_t heardBefore = voice.FramesHeard(), underrunsBefore = voice.Underruns();
    Clock::time_point start = Clock::now();
    DriverPlayFile(handle);
    while (voice.FramesHeard() == heardBefore) std::this_thread::yield();
    Clock::time_point first = Clock::now();
    // From here on the process does what the player does: poll, read ahead, render.
    double cpuBefore = CpuSeconds();
    while (DriverStatus() != 0) {
    }
    double playing = std::chrono::duration<double>(Clock::now() - first).count();
    state.counters["first_sample_ms"] = std::chrono::duration<double, std::milli>(first - start).count();
    state.counters["underruns"] = double(voice.Underruns() - underrunsBefore);
    state.counters["cpu_percent"] = (CpuSeconds() - cpuBefore) / playing * 100;
    state.counters["played_s"] = std::chrono::duration<double>(Clock::now() - start).count();
    CloseFile(handle);
    DriverEnd();
  }
  machine.audioOutput = nullptr;
  output.reset();
}
BENCHMARK(BM_PlayThroughTheSoundDevice)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
