#include "pc/pic.h"

namespace pc {
namespace {

constexpr int kCascadeLine = 2;

// The line (0 to 7) the chip would interrupt with, in priority order 0 first; a line in
// service blocks itself and every line below it in priority.
std::optional<int> PendingLine(const PicChip& chip, uint8_t requests) {
  for (int line = 0; line < 8; line++) {
    uint8_t bit = uint8_t(1 << line);
    if (chip.inService & bit) return {};
    if ((requests & bit) && !(chip.mask & bit)) return line;
  }
  return {};
}

// Non-specific end of interrupt: the highest-priority line in service leaves service.
void EndOfInterrupt(PicChip& chip) {
  for (int line = 0; line < 8; line++) {
    uint8_t bit = uint8_t(1 << line);
    if (chip.inService & bit) {
      chip.inService &= uint8_t(~bit);
      return;
    }
  }
}

void Command(PicChip& chip, uint8_t value) {
  if (value & 0x10) {  // ICW1 starts an initialisation
    chip.initialisationStep = 2;
    chip.expectsIcw4 = value & 0x01;
    chip.mask = 0;
    chip.inService = 0;
    chip.readInService = false;
    return;
  }
  if (value & 0x08) {  // OCW3: which register the base port reads
    if (value & 0x02) chip.readInService = value & 0x01;
    return;
  }
  int kind = value >> 5;  // OCW2
  if (kind == 1) EndOfInterrupt(chip);
  if (kind == 3) chip.inService &= uint8_t(~(1 << (value & 7)));  // specific end of interrupt
}

void Data(PicChip& chip, uint8_t value) {
  switch (chip.initialisationStep) {
    case 2:
      chip.vectorBase = value & 0xF8;
      chip.initialisationStep = 3;
      return;
    case 3:
      chip.initialisationStep = chip.expectsIcw4 ? 4 : 0;
      return;
    case 4:
      chip.initialisationStep = 0;
      return;
    default:
      chip.mask = value;
  }
}

}  // namespace

Pic::Pic() {
  // As the BIOS leaves them: timer, keyboard, cascade, floppy, clock and disk enabled.
  chips[0].vectorBase = 0x08;
  chips[0].mask = 0xB8;
  chips[1].vectorBase = 0x70;
  chips[1].mask = 0xBE;
}

uint8_t Pic::In(uint16_t port) {
  PicChip& chip = chips[port >= 0xA0 ? 1 : 0];
  if (port & 1) return chip.mask;
  return chip.readInService ? chip.inService : chip.requests;
}

void Pic::Out(uint16_t port, uint8_t value) {
  PicChip& chip = chips[port >= 0xA0 ? 1 : 0];
  if (port & 1)
    Data(chip, value);
  else
    Command(chip, value);
}

void Pic::Raise(int line) {
  if (line < 0 || line > 15) return;
  chips[line >> 3].requests |= uint8_t(1 << (line & 7));
}

void Pic::Lower(int line) {
  if (line < 0 || line > 15) return;
  chips[line >> 3].requests &= uint8_t(~(1 << (line & 7)));
}

std::optional<uint8_t> Pic::Acknowledge() {
  PicChip& master = chips[0];
  PicChip& slave = chips[1];
  std::optional<int> slaveLine = PendingLine(slave, slave.requests);
  uint8_t requests = master.requests;
  if (slaveLine) requests |= 1 << kCascadeLine;
  std::optional<int> line = PendingLine(master, requests);
  if (!line) return {};
  master.inService |= uint8_t(1 << *line);
  if (*line == kCascadeLine && slaveLine && !(master.requests & (1 << kCascadeLine))) {
    slave.requests &= uint8_t(~(1 << *slaveLine));
    slave.inService |= uint8_t(1 << *slaveLine);
    return uint8_t(slave.vectorBase + *slaveLine);
  }
  master.requests &= uint8_t(~(1 << *line));
  return uint8_t(master.vectorBase + *line);
}

}  // namespace pc
