#include "pc/busy_line.h"

namespace pc {

void BusyLine::CatchUp(Pic& pic, uint64_t now) {
  if (!line || now < nextMicros) return;
  // The controller sees edges only: one raise stands for every period that has passed.
  pic.Raise(*line);
  nextMicros = now - now % kBusyLineMicros + kBusyLineMicros;
}

}  // namespace pc
