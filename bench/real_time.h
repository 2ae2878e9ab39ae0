#pragma once
// What the benchmarks of live sound share: a front end without a window that runs on the
// real clock, and the CPU time the process has used.
#include <sys/resource.h>

#include <chrono>
#include <cstdint>
#include <thread>

#include "host/frontend.h"

namespace bench {

class RealClockFrontend : public host::Frontend {
 public:
  void PollEvents(host::EventSink&) override {}
  void Present(const host::Picture&) override {}
  void Wait(uint32_t micros) override { std::this_thread::sleep_for(std::chrono::microseconds(micros)); }
  uint64_t NowMicros() const override {
    return uint64_t(std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start_).count());
  }
  void WarpPointer(int, int) override {}
  bool Headless() const override { return false; }

 private:
  using Clock = std::chrono::steady_clock;
  Clock::time_point start_ = Clock::now();
};

// User and system seconds of this process so far.
inline double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

}  // namespace bench
