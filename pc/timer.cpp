#include "pc/timer.h"

#include "pc/machine.h"

namespace pc {
namespace {
// One tick is 65536 timer counts of 1/1,193,182 second.
uint64_t TicksAt(uint64_t micros) { return micros * 1193182 / (65536ull * 1000000); }
}  // namespace

uint32_t TickCount() { return uint32_t(TicksAt(NowMicros())); }

uint32_t MicrosToNextTick() {
  uint64_t now = NowMicros();
  uint64_t next = TicksAt(now) + 1;
  // First microsecond at which TicksAt reaches `next`.
  uint64_t at = (next * 65536ull * 1000000 + 1193182 - 1) / 1193182;
  return uint32_t(at - now);
}

}  // namespace pc
