#include "card/blaster.h"

#include <optional>
#include <string>
#include <string_view>

#include "pc/dos.h"
#include "pc/interrupts.h"
#include "pc/memory.h"
#include "pc/port_bus.h"
#include "pc/pump.h"
#include "pc/timer.h"

namespace {

using pc::InPort;
using pc::OutPort;

// Polls of the DSP's status before a read or write gives up. The untimed forms wait for a
// DSP that is there but slow; their bound only ends the wait on a port where none answers.
constexpr int kTimedPolls = 512;
constexpr int kUntimedPolls = 65536;

constexpr int kResetLoop = 255;
constexpr int kFmIndexLoop = 100;
constexpr int kFmDataLoop = 600;
constexpr int kFmStatusPolls = 64;
// The processor runs about five counts of a busy loop in a microsecond.
constexpr int kLoopCountsPerMicro = 5;

constexpr int kIrqTestTicks = 3;
constexpr int kDmaTestTicks = 4;
constexpr uint8_t kTimeConstant11111Hz = 0xA6;
constexpr uint8_t kEndOfInterrupt = 0x20;

uint16_t Port(int offset) { return uint16_t(Blaster().basePort + offset); }

void DelayLoop(int counts) { pc::PumpFor(uint32_t(counts / kLoopCountsPerMicro)); }

bool DspWrite(uint8_t value, int polls) {
  for (int poll = 0; poll < polls; poll++) {
    if (!(InPort(Port(0x0C)) & 0x80)) {
      OutPort(Port(0x0C), value);
      return true;
    }
  }
  return false;
}

std::optional<uint8_t> DspRead(int polls) {
  for (int poll = 0; poll < polls; poll++)
    if (InPort(Port(0x0E)) & 0x80) return InPort(Port(0x0A));
  return std::nullopt;
}

bool DspWriteAll(std::initializer_list<uint8_t> bytes, int polls) {
  for (uint8_t byte : bytes)
    if (!DspWrite(byte, polls)) return false;
  return true;
}

// Waits until the BIOS tick counter at 0040:006C has moved on by n.
void WaitBiosTicks(int n) {
  uint16_t start = pc::ReadMemoryWord(pc::kBiosTickCount);
  while (uint16_t(pc::ReadMemoryWord(pc::kBiosTickCount) - start) < n) pc::Pump(pc::MicrosToNextTick());
}

// Where an interrupt line meets the processor and its controller.
struct InterruptLine {
  uint8_t vector;
  uint16_t maskPort;
  uint8_t maskBit;
};

InterruptLine LineOf(int irq) {
  if (irq < 8) return {uint8_t(irq + 8), 0x21, uint8_t(1 << irq)};
  return {uint8_t(irq + 0x68), 0xA1, uint8_t(1 << (irq % 8))};
}

// The interrupt flag is put back as it was, not simply set.
void RestoreInterruptFlag(bool enabled) {
  if (enabled) pc::EnableInterrupts();
}

pc::FarAddress GetVector(uint8_t vector) {
  bool enabled = pc::InterruptsEnabled();
  pc::DisableInterrupts();
  pc::FarAddress address = pc::VectorAt(vector);
  RestoreInterruptFlag(enabled);
  return address;
}

void SetVector(uint8_t vector, pc::FarAddress address) {
  bool enabled = pc::InterruptsEnabled();
  pc::DisableInterrupts();
  pc::SetVectorAt(vector, address);
  RestoreInterruptFlag(enabled);
}

void Unmask(const InterruptLine& line) {
  bool enabled = pc::InterruptsEnabled();
  pc::DisableInterrupts();
  OutPort(line.maskPort, uint8_t(InPort(line.maskPort) & ~line.maskBit));
  RestoreInterruptFlag(enabled);
}

// IRQ 2 stays as it is: on an AT it is the slave controller's cascade.
void Mask(const InterruptLine& line) {
  if (Blaster().irq == 2) return;
  bool enabled = pc::InterruptsEnabled();
  pc::DisableInterrupts();
  OutPort(line.maskPort, uint8_t(InPort(line.maskPort) | line.maskBit));
  RestoreInterruptFlag(enabled);
}

void EndInterrupt(int irq) {
  if (irq >= 8) OutPort(0xA0, kEndOfInterrupt);
  OutPort(0x20, kEndOfInterrupt);
}

// The interrupt test's routine: the IRQ setting turns from -n to n. It stays n however often
// the line fires, so a line that another device keeps raising is never taken for unused.
void IrqTestRoutine() {
  InPort(Port(0x0E));
  BlasterSettings& settings = Blaster();
  if (settings.irq < 0) settings.irq = int16_t(-settings.irq);
  EndInterrupt(settings.irq);
}

// The DMA test's routine marks the end of the transfer. Only one test runs at a time.
bool dmaInterruptSeen = false;

void DmaTestRoutine() {
  InPort(Port(0x0E));
  dmaInterruptSeen = true;
  EndInterrupt(Blaster().irq);
}

// A decimal or hexadecimal number running from `at` up to a blank or the end: only digits
// of the base, at least one, and at most 0xFFFF.
std::optional<int> NumberAt(std::string_view value, size_t at, int base) {
  int number = 0;
  size_t digits = 0;
  for (; at < value.size() && value[at] != ' '; at++, digits++) {
    char c = value[at];
    int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : base;
    if (digit >= base) return std::nullopt;
    number = number * base + digit;
    if (number > 0xFFFF) return std::nullopt;
  }
  if (digits == 0) return std::nullopt;
  return number;
}

// The number after the first `letter` of the (upper-cased) value.
std::optional<int> FieldOf(std::string_view value, char letter, int base) {
  size_t at = value.find(letter);
  if (at == std::string_view::npos) return std::nullopt;
  return NumberAt(value, at + 1, base);
}

// The BLASTER entry of the program's environment block (segment word at PSP:002C).
std::optional<std::string> BlasterVariable() {
  uint16_t environment = pc::ReadMemoryWord(pc::LinearAddress(pc::DosGetPsp(), 0x2C));
  uint32_t at = pc::LinearAddress(environment, 0);
  // The block ends with an empty entry; its size is bounded by a segment.
  for (uint32_t end = at + 0x10000; at < end && pc::ReadMemory(at) != 0;) {
    std::string entry;
    for (uint8_t c; at < end && (c = pc::ReadMemory(at)) != 0; at++) entry += char(c);
    at++;
    constexpr std::string_view kName = "BLASTER";
    if (!entry.starts_with(kName)) continue;
    size_t equals = entry.find_first_not_of(' ', kName.size());
    if (equals != std::string::npos && entry[equals] == '=') return entry.substr(equals + 1);
  }
  return std::nullopt;
}

}  // namespace

int16_t ReadBlasterEnv() {
  std::optional<std::string> variable = BlasterVariable();
  if (!variable) return 1;
  std::string value = *variable;
  for (char& c : value)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  BlasterSettings& settings = Blaster();
  std::optional<int> port = FieldOf(value, 'A', 16);
  if (!port || *port >> 8 != 2 || (*port >> 4 & 0x0F) < 1 || (*port >> 4 & 0x0F) > 6) return 2;
  settings.basePort = uint16_t(*port & 0xFFF0);
  std::optional<int> irq = FieldOf(value, 'I', 10);
  if (!irq || *irq < 2 || *irq > 15) return 3;
  settings.irq = int16_t(*irq);
  std::optional<int> dma = FieldOf(value, 'D', 10);
  if (!dma || *dma > 3) return 4;
  settings.dmaChannel = int16_t(*dma);
  std::optional<int> type = FieldOf(value, 'T', 10);
  if (type && *type >= 1 && *type <= 3) settings.cardType = int16_t(*type);
  return 0;
}

void SetBasePort(uint16_t port) { Blaster().basePort = port; }

int16_t ResetDsp() {
  OutPort(Port(0x06), 1);
  DelayLoop(kResetLoop);
  OutPort(Port(0x06), 0);
  for (int read = 0; read < 32; read++)
    if (DspRead(kTimedPolls) == 0xAA) return 0;
  return 1;
}

int16_t ReadDspVersion() {
  if (!DspWrite(0xE1, kUntimedPolls)) return 0;
  std::optional<uint8_t> major = DspRead(kUntimedPolls);
  std::optional<uint8_t> minor = major ? DspRead(kUntimedPolls) : std::nullopt;
  if (!minor) return 0;
  return int16_t(*major * 256 + *minor);
}

int16_t DetectCard() {
  int16_t result = 0;
  if (ResetDsp() == 0 && DspWriteAll({0xE0, 0xC6}, kTimedPolls) && DspRead(kTimedPolls) == 0x39) result = 4;
  auto statusReaches = [](uint8_t wanted) {
    for (int read = 0; read < kFmStatusPolls; read++)
      if ((InPort(Port(0x08)) & 0xE0) == wanted) return true;
    return false;
  };
  FmWrite(1, 0x00);
  FmWrite(4, 0x60);
  FmWrite(4, 0x80);
  if (!statusReaches(0x00)) return result;
  FmWrite(2, 0xFF);
  FmWrite(4, 0x21);
  if (!statusReaches(0xC0)) return result;
  FmWrite(4, 0x60);
  FmWrite(4, 0x80);
  return int16_t(result + 2);
}

int16_t DetectIrq() {
  static constexpr int16_t kCandidates[3][4] = {{7, 2, 3, 5}, {7, 10, 2, 5}, {7, 2, 3, 5}};
  BlasterSettings& settings = Blaster();
  settings.irq = 0;
  if (settings.cardType < 1 || settings.cardType > 3) return 0;
  for (int16_t irq : kCandidates[settings.cardType - 1]) {
    settings.irq = irq;
    if (TestIrq() != 0) break;
  }
  return settings.irq;
}

int16_t TestIrq() {
  bool enabled = pc::InterruptsEnabled();
  BlasterSettings& settings = Blaster();
  int16_t irq = settings.irq;
  InterruptLine line = LineOf(irq);
  settings.irq = int16_t(-irq);
  pc::FarAddress old = GetVector(line.vector);
  pc::DisableInterrupts();
  InPort(Port(0x0E));
  pc::SetVectorAt(line.vector, pc::NativeRoutine(IrqTestRoutine));
  uint8_t savedMask = InPort(line.maskPort);
  OutPort(line.maskPort, uint8_t(savedMask & ~line.maskBit));
  pc::EnableInterrupts();

  WaitBiosTicks(kIrqTestTicks);
  int16_t result = 0;
  if (settings.irq <= 0) {
    DspWrite(0xF2, kUntimedPolls);
    WaitBiosTicks(kIrqTestTicks);
    if (settings.irq > 0)
      result = irq;
    else
      InPort(Port(0x0E));
  }

  pc::DisableInterrupts();
  OutPort(line.maskPort, savedMask);
  pc::SetVectorAt(line.vector, old);
  settings.irq = result;
  RestoreInterruptFlag(enabled);
  return result;
}

int16_t TestDma() {
  static constexpr uint16_t kPagePorts[] = {0x87, 0x83, 0x81, 0x82};
  BlasterSettings& settings = Blaster();
  int c = settings.dmaChannel;
  uint16_t block = 0;
  if (c < 0 || c > 3 || pc::DosAllocate(1, block) != 0) {
    settings.dmaChannel = -1;
    ResetDsp();
    return -1;
  }
  InterruptLine line = LineOf(settings.irq);
  pc::FarAddress old = GetVector(line.vector);
  SetVector(line.vector, pc::NativeRoutine(DmaTestRoutine));
  Unmask(line);

  uint32_t buffer = pc::LinearAddress(block, 0);
  pc::WriteMemory(buffer, 1);
  OutPort(0x0A, uint8_t(4 + c));
  OutPort(0x0C, 0);
  OutPort(0x0B, uint8_t(0x44 + c));
  OutPort(kPagePorts[c], uint8_t(buffer >> 16));
  OutPort(uint16_t(2 * c), uint8_t(buffer));
  OutPort(uint16_t(2 * c), uint8_t(buffer >> 8));
  OutPort(uint16_t(2 * c + 1), 0);
  OutPort(uint16_t(2 * c + 1), 0);
  OutPort(0x0A, uint8_t(c));

  dmaInterruptSeen = false;
  DspWriteAll({0x40, kTimeConstant11111Hz, 0x24, 0x00, 0x00}, kUntimedPolls);
  WaitBiosTicks(kDmaTestTicks);
  Mask(line);
  SetVector(line.vector, old);
  OutPort(0x0A, uint8_t(4 + c));

  bool arrived = dmaInterruptSeen && pc::ReadMemory(buffer) != 1;
  pc::DosFree(block);
  if (arrived) return int16_t(c);
  settings.dmaChannel = -1;
  ResetDsp();
  return -1;
}

void FmWrite(uint8_t reg, uint8_t value) {
  OutPort(Port(0x08), reg);
  DelayLoop(kFmIndexLoop);
  OutPort(Port(0x09), value);
  DelayLoop(kFmDataLoop);
}

void SetDriverSegment(uint16_t segment) { Blaster().driverSegment = segment; }
