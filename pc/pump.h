#pragma once
// The one pump that every poll of the PC goes through: it hands the host's pending input to
// the keyboard and mouse, shows the visible page when it changed (at most about 60 times a
// second), and, when nothing is pending, gives the CPU away for up to idleMicros (on the
// virtual clock, time moves on by that much instead). The devices then catch up with the
// clock, and the processor takes the interrupts they raised.
#include <cstdint>

namespace pc {

// A plain poll: waits up to kPollIdleMicros, or kQuietIdleMicros once the window has seen
// neither input nor a new picture for kQuietAfterMicros (input still wakes it at once).
constexpr uint32_t kPoll = 0;
constexpr uint32_t kPollIdleMicros = 10000;
constexpr uint32_t kQuietIdleMicros = 50000;
constexpr uint64_t kQuietAfterMicros = 1000000;

// Returns true when input arrived (the caller should look at it before waiting again).
// A nonzero idleMicros bounds the wait for callers that wait for a moment of their own.
bool Pump(uint32_t idleMicros = kPoll);

// Lets at least `micros` pass on the machine's clock, pumping meanwhile: the time a busy
// loop of the processor takes.
void PumpFor(uint32_t micros);

// Services the window without giving the CPU away: for long computations that want the
// window to stay alive.
void PumpWithoutWaiting();

// The program has taken up the close request in a way of its own (a question the user may
// decline): the next request is handled again.
void ForgetCloseRequest();

}  // namespace pc
