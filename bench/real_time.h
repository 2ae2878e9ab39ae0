#pragma once
// What the benchmarks of live sound share: a front end without a window that runs on the
// real clock, the CPU time the process has used, and the card driver loaded as start-up
// loads it.
#include <sys/resource.h>

#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

#include "card/blaster.h"
#include "card/driver_calls.h"
#include "host/frontend.h"
#include "pc/dos.h"
#include "pc/driver_image.h"
#include "pc/memory.h"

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

// The card's driver in memory of its own at interrupt 5, as start-up leaves it.
inline void LoadCardDriver() {
  uint16_t segment = 0;
  pc::DosAllocate(2, segment);
  std::vector<uint8_t> image = pc::DriverImage(pc::DriverModel::Drv);
  for (size_t i = 0; i < image.size(); i++) pc::WriteMemory(pc::LinearAddress(segment, uint16_t(i)), image[i]);
  Blaster().irq = 5;
  SetDriverSegment(segment);
}

}  // namespace bench
