#pragma once
// The BIOS time of day: the tick count that channel 0 of the timer advances about 18.2
// times a second, counted from the machine's start.
#include <cstdint>

namespace pc {

constexpr double kTicksPerSecond = 1193182.0 / 65536.0;

// Ticks since the machine started (no pump).
uint32_t TickCount();
// Microseconds from now until the tick count next changes.
uint32_t MicrosToNextTick();

}  // namespace pc
