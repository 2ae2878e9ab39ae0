#pragma once
// The one pump that every poll of the PC goes through: it hands the host's pending input to
// the keyboard and mouse, shows the visible page when it changed (at most about 60 times a
// second), and, when nothing is pending, gives the CPU away for up to idleMicros (on the
// virtual clock, time moves on by that much instead).
#include <cstdint>

namespace pc {

constexpr uint32_t kPollIdleMicros = 2000;

// Returns true when input arrived (the caller should look at it before waiting again).
bool Pump(uint32_t idleMicros = kPollIdleMicros);

// Services the window without giving the CPU away: for long computations that want the
// window to stay alive.
void PumpWithoutWaiting();

}  // namespace pc
