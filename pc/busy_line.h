#pragma once
// A device of the PC other than the sound card that raises an interrupt line now and then
// (a serial port, a network card): a line it drives is taken, and the card's interrupt test
// must not choose it.
#include <cstdint>
#include <optional>

#include "pc/pic.h"

namespace pc {

// How often the device raises its line.
constexpr uint64_t kBusyLineMicros = 10000;

struct BusyLine {
  std::optional<int> line;  // nothing: no such device
  uint64_t nextMicros = 0;

  // Raises the line at the controller for each period that has passed by `now`.
  void CatchUp(Pic& pic, uint64_t now);
};

}  // namespace pc
