#include "card/base_port.h"

#include <string>

#include "pc/dos.h"
#include "pc/port_bus.h"
#include "pc/pump.h"
#include "records/program_state.h"

namespace {

constexpr uint16_t kFirstProbe = 0x220;
constexpr uint16_t kOtherProbes[] = {0x210, 0x230, 0x240, 0x250, 0x260};
constexpr int kProbeReads = 100;
constexpr uint32_t kResetPulseMicros = 3;

// The value of hexadecimal digits at the start of the text, as far as they go; 0 for none.
int LeadingHex(const std::string& text) {
  int value = 0;
  for (char c : text) {
    int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
    if (digit < 0) break;
    value = (value * 16 + digit) & 0xFFFF;
  }
  return value;
}

// A reset pulse at the port, then up to 100 reads of its data port looking for 0xAA.
bool AnswersAt(uint16_t base) {
  pc::OutPort(uint16_t(base + 0x06), 1);
  pc::PumpFor(kResetPulseMicros);
  pc::OutPort(uint16_t(base + 0x06), 0);
  for (int read = 0; read < kProbeReads; read++)
    if (pc::InPort(uint16_t(base + 0x0A)) == 0xAA) return true;
  return false;
}

}  // namespace

void ProbeBasePort() {
  CardSettings& card = Program().Card;
  bool found = false;
  std::string given = pc::GetEnvironment("TMPORT");
  if (!given.empty()) {
    int port = LeadingHex(given);
    card.readDataPort = port + 10;
    card.writePort = port + 12;
    found = true;
  }
  if (AnswersAt(kFirstProbe)) {
    card.readDataPort = kFirstProbe + 0x0A;
    card.writePort = kFirstProbe + 0x0C;
    found = true;
  }
  for (uint16_t base : kOtherProbes) {
    if (found) break;
    if (AnswersAt(base)) {
      card.readDataPort = base + 0x0A;
      card.writePort = base + 0x0C;
      found = true;
    }
  }
  if (!found) card.writePort = 0;
}
