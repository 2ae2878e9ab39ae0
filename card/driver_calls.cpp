#include "card/driver_calls.h"

#include "card/blaster.h"
#include "pc/card_driver.h"
#include "pc/memory.h"
#include "pc/pump.h"

namespace {

// The status word lives in the BIOS's inter-application communication area (0040:00F0),
// sixteen bytes of low memory that belong to the running program: a fixed place, known
// before any allocation, that no DOS or BIOS service writes.
constexpr uint16_t kStatusSegment = 0x0040;
constexpr uint16_t kStatusOffset = 0x00F0;

int16_t CallDriver(uint16_t function, uint16_t ax = 0, uint16_t dx = 0, uint16_t cx = 0) {
  uint16_t segment = Blaster().driverSegment;
  if (segment == 0) return kDriverNotLoaded;
  pc::DriverRegisters registers{ax, function, cx, dx};
  pc::CallDriverAt(segment, registers);
  return int16_t(registers.ax);
}

}  // namespace

int16_t DriverStart(int16_t startValue) {
  if (Blaster().driverSegment == 0) return kDriverNotLoaded;
  const BlasterSettings& settings = Blaster();
  CallDriver(pc::kDriverSetBasePort, settings.basePort);
  CallDriver(pc::kDriverSetIrq, uint16_t(settings.irq));
  CallDriver(pc::kDriverSetDma, uint16_t(settings.dmaChannel));
  int16_t result = CallDriver(pc::kDriverStartUp, uint16_t(startValue));
  CallDriver(pc::kDriverSetStatusAddress, kStatusOffset, kStatusSegment);
  return result;
}

void DriverEnd() { CallDriver(pc::kDriverEnd); }
void DriverSpeaker(int16_t on) { CallDriver(pc::kDriverSpeaker, uint16_t(on)); }
int16_t DriverPlayFile(int16_t handle) { return CallDriver(pc::kDriverPlay, uint16_t(handle)); }
int16_t DriverRecordFile(int16_t handle, uint16_t rate) { return CallDriver(pc::kDriverRecord, uint16_t(handle), rate); }
void DriverStop() { CallDriver(pc::kDriverStop); }
void DriverRecordSource(int16_t source) { CallDriver(pc::kDriverRecordSource, uint16_t(source)); }
void DriverRecordChannels(int16_t stereo) { CallDriver(pc::kDriverRecordChannels, uint16_t(stereo)); }
void DriverFilterBypass(int16_t bypassed) { CallDriver(pc::kDriverFilter, 0, 0, uint16_t(bypassed)); }
void DriverFilterChoice(int16_t high) { CallDriver(pc::kDriverFilterChoice, uint16_t(high)); }

uint16_t DriverStatus() {
  // A poll like any other: the window stays alive and the sound moves on while the program
  // waits for the play to end.
  pc::Pump();
  return pc::ReadMemoryWord(pc::LinearAddress(kStatusSegment, kStatusOffset));
}
