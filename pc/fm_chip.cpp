/*
 * Keeps the FM chip's registers and works out its timer flags lazily. Nothing runs between
 * accesses: each status read and each data write calls CatchUp, which compares the clock with each
 * running, unmasked timer's start.
 */
#include "pc/fm_chip.h"

#include "pc/machine.h"

namespace pc {
namespace {

constexpr uint8_t kTimerControl = 0x04;
constexpr uint8_t kResetFlags = 0x80;
constexpr uint64_t kStepMicros[2] = {80, 320};
constexpr uint8_t kFlag[2] = {kFmStatusTimer1, kFmStatusTimer2};
constexpr uint8_t kMaskBit[2] = {0x40, 0x20};
constexpr uint8_t kStartBit[2] = {0x01, 0x02};

}  // namespace

void FmChip::CatchUp() {
  uint64_t now = NowMicros();
  for (size_t t = 0; t < 2; t++) {
    const FmTimer& timer = timers[t];
    if (!timer.running || timer.masked) continue;
    // Example: preset 0xF0 on timer 1 gives (256 − 240) × 80 = 1280 µs.
    uint64_t period = (256 - registers[0x02 + t]) * kStepMicros[t];
    uint64_t overflowsBefore = (timer.watchedSinceMicros - timer.startMicros) / period;
    // Overflows are counted from startMicros, so the timer's phase is fixed. The flag is set only
    // when a boundary falls after watchedSinceMicros; with a start at 0 and watching from 2000 µs,
    // the next flag comes at 2560.
    if ((now - timer.startMicros) / period > overflowsBefore) status |= kFlag[t] | kFmStatusIrq;
  }
}

uint8_t FmChip::In(uint16_t port) {
  if (port != basePort + 8) return 0xFF;
  CatchUp();
  return uint8_t(status | (opl3 ? 0x00 : 0x06));
}

void FmChip::Out(uint16_t port, uint8_t value) {
  if (port == basePort + 8) {
    index = value;
    return;
  }
  if (port != basePort + 9) return;
  if (synth) synth->Write(index, value);
  CatchUp();
  if (index != kTimerControl) {
    registers[index] = value;
    return;
  }
  uint64_t now = NowMicros();
  // A clear ignores the value's other bits and is not stored in register 4.
  if (value & kResetFlags) {
    status = 0;
    for (FmTimer& timer : timers) timer.watchedSinceMicros = now;
    return;
  }
  registers[index] = value;
  for (size_t t = 0; t < 2; t++) {
    FmTimer& timer = timers[t];
    bool masked = value & kMaskBit[t];
    bool start = value & kStartBit[t];
    // A start bit written again while running keeps the timer's phase.
    if (start && !timer.running) timer.startMicros = timer.watchedSinceMicros = now;
    if (timer.masked && !masked) timer.watchedSinceMicros = now;
    timer.masked = masked;
    timer.running = start;
  }
}

}  // namespace pc
