// The live scope on the real clock, as the record dialog and the editor run it: sweeps of
// the card's direct input drawn on the hidden page and shown, until a key ends it after
// TONMELD_SCOPE_SECONDS (5 by default). Reported: the CPU the process used, in percent of
// one core, and the sweeps a second. The frames are composed as for a window (the pointer
// drawn over the shown page); only the copy to the screen is left out.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <thread>
#include <vector>

#include "bench/real_time.h"
#include "host/audio.h"
#include "host/frontend.h"
#include "kit/fonts.h"
#include "kit/kit_state.h"
#include "pc/machine.h"
#include "pc/video.h"
#include "records/program_state.h"
#include "ui/scope.h"
#include "ui/window_kit.h"

namespace {

using bench::CpuSeconds;

using Clock = std::chrono::steady_clock;

// The real clock; Esc once `seconds` have passed; every picture presented is counted.
class TimedFrontend : public host::Frontend {
 public:
  explicit TimedFrontend(double seconds) : seconds_(seconds) {}
  void PollEvents(host::EventSink& sink) override {
    if (!pressed_ && std::chrono::duration<double>(Clock::now() - start_).count() >= seconds_) {
      pressed_ = true;
      host::KeyEvent esc;
      esc.key = host::Key::Escape;
      sink.OnKey(esc);
    }
  }
  void Present(const host::Picture&) override { presented++; }
  void Wait(uint32_t micros) override { std::this_thread::sleep_for(std::chrono::microseconds(micros)); }
  uint64_t NowMicros() const override {
    return uint64_t(std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start_).count());
  }
  void WarpPointer(int, int) override {}
  bool Headless() const override { return false; }
  int presented = 0;

 private:
  double seconds_;
  bool pressed_ = false;
  Clock::time_point start_ = Clock::now();
};

// A 440 Hz tone on the left, 1000 Hz on the right, on the clock.
class ToneInput : public pc::SoundInput {
 public:
  void TakeArrived(uint64_t nowMicros, std::vector<int16_t>& out) override {
    uint64_t due = nowMicros * host::kAudioRate / 1000000;
    for (; given_ < due; given_++) {
      double t = double(given_) / host::kAudioRate;
      out.push_back(int16_t(std::lround(16000 * std::sin(2 * std::numbers::pi * 440 * t))));
      out.push_back(int16_t(std::lround(16000 * std::sin(2 * std::numbers::pi * 1000 * t))));
    }
  }

 private:
  uint64_t given_ = 0;
};

void BM_ScopeOfTheLineInput(benchmark::State& state) {
  const char* given = std::getenv("TONMELD_SCOPE_SECONDS");
  double seconds = given && *given ? std::atof(given) : 5.0;
  for (auto _ : state) {
    TimedFrontend frontend(seconds);
    pc::MachineSetup setup;
    setup.frontend = &frontend;
    setup.useHostEnvironment = false;
    pc::PcMachine machine(setup);
    pc::MachineScope machineScope(machine);
    kit::KitState kitState;
    kit::KitScope kitScope(kitState);
    ProgramState program;
    ProgramScope programScope(program);
    ToneInput input;
    machine.lineInput = &input;
    KitInit(7);
    SetScreenMode(pc::kGraphicsMode);
    std::string error;
    if (!LoadKitFonts(&error)) {
      state.SkipWithError(error.c_str());
      break;
    }
    DefineScreenWindow();
    double cpuBefore = CpuSeconds();
    Clock::time_point start = Clock::now();
    Scope(0x22A, 0x22C, state.range(0) != 0, 6);
    double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    state.counters["cpu_percent"] = (CpuSeconds() - cpuBefore) / elapsed * 100;
    state.counters["frames_per_s"] = frontend.presented / elapsed;
    machine.lineInput = nullptr;
  }
}
BENCHMARK(BM_ScopeOfTheLineInput)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
