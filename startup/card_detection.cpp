#include "startup/card_detection.h"

#include <cstdio>

#include "card/base_port.h"
#include "card/blaster.h"
#include "card/fm_calls.h"
#include "pc/dos.h"
#include "pc/driver_image.h"
#include "records/program_state.h"
#include "ui/window_kit.h"
#include "util/driver_loading.h"
#include "util/handle_library.h"
#include "util/program_directory.h"
#include "util/text.h"

namespace {

constexpr int kFirstInterrupt = 1;
constexpr int kLastInterrupt = 11;
constexpr const char* kProAudioSpectrumDevice = "MVPROAS";
constexpr int16_t kFmChipAnswered = 2;  // DetectCard's bit for the FM chip
constexpr uint16_t kFmReady = 0;

void PrintLine(const std::string& text) {
  std::printf("%s\n", text.c_str());
  std::fflush(stdout);
}

// A number as the program prints one: a blank (the sign's place), the digits, a blank.
std::string PrintedNumber(int number) { return " " + std::to_string(number) + " "; }

void UseBasePortOf(CardSettings& card) {
  card.basePort = card.readDataPort - 10;
  SetBasePort(uint16_t(card.basePort));
}

// The interrupt and DMA tests and the driver (steps 7 and 8); false when one of them fails.
bool TestLinesAndLoadDriver(CardSettings& card) {
  if (TestIrq() == 0) {
    PrintLine("Interupt Not Found");
    return false;
  }
  int16_t dma = TestDma();
  card.interrupt = TestIrq();
  if (dma < 0) {
    PrintLine("DMA Not Found");
    return false;
  }
  card.dmaChannel = dma;
  PrintLine("DMA #" + PrintedNumber(dma));
  uint16_t segment = LoadCardDriver("");
  if (segment == 0) {
    PrintLine("Driver Not Found");
    return false;
  }
  card.driverSegment = segment;
  SetDriverSegment(segment);
  return true;
}

// The Pro AudioSpectrum's resident driver, kept open for the mixer's commands.
void OpenProAudioSpectrum(CardSettings& card) {
  uint16_t handle = 0;
  if (FileExists(kProAudioSpectrumDevice) != 1 || pc::DosOpen(kProAudioSpectrumDevice, pc::DosAccess::ReadWrite, handle))
    return;
  card.proAudioSpectrum = -1;
  card.proAudioSpectrumHandle = int16_t(handle);
  PrintLine("PAS Found");
}

}  // namespace

void DetectSoundCard() {
  ProgramState& p = Program();
  CardSettings& card = p.Card;
  PrintLine("Initializing Soundcard...");
  ProbeBasePort();
  if (card.readDataPort != 0) {
    bool interruptKnown = true;
    if (ReadBlasterEnv() != 0) {
      // The search tests the card the probe found, not the layer's default port.
      UseBasePortOf(card);
      int16_t irq = DetectIrq();
      interruptKnown = irq >= kFirstInterrupt && irq <= kLastInterrupt;
      PrintLine(interruptKnown ? "Interrupt #" + PrintedNumber(irq) : "Interrupt Not Found!");
    }
    card.interrupt = Blaster().irq;
    card.dmaChannel = Blaster().dmaChannel;
    ResetDsp();
    card.dspVersion = ReadDspVersion();
    card.secondDspVersion = ReadDspVersion();
    // Without an interrupt, or without a DSP and FM chip that answer, nothing more is tried
    // and no driver is loaded: the card is not used.
    bool usable = interruptKnown && DetectCard() != 0 && TestLinesAndLoadDriver(card);
    if (!usable) card.readDataPort = 0;
  }

  card.CardPresent = false;
  if (card.readDataPort != 0 && !p.NoCardInit) {
    UseBasePortOf(card);
    PrintLine("Base Address: " + HexText(card.basePort));
    card.cardAnswered = DetectCard();
    card.CardPresent = true;
    if (DetectCard() & kFmChipAnswered) FmSystemCall(kFmReady);
  }
  if (card.CardPresent && card.secondDspVersion != card.dspVersion) {
    card.dspVersion = ReadDspVersion();
    card.secondDspVersion = ReadDspVersion();
    if (card.secondDspVersion != card.dspVersion) {
      card.stereoCapable = 1;
      OpenProAudioSpectrum(card);
    }
  }
}

uint16_t LoadCardDriver(const std::string& requested) {
  ResetDsp();
  int first = ReadDspVersion();
  int second = ReadDspVersion();
  std::string name = requested;
  if (name.empty()) {
    int major = first / 256;
    bool steady = first == second;
    name = major == 1 && steady ? "TONMELD.D15" : major == 2 && steady ? "TONMELD.D20" : "TONMELD.DRV";
  }
  std::string path = name;
  if (!FindFile(path)) path = DataDirectory() + name;
  if (!FindFile(path)) {
    PrintLine("Driver file " + name + " does not exist ...");
    return 0;
  }
  int16_t handle = OpenForReading(path);
  if (handle == 0) {
    PrintLine("Error in opening " + path);
    return 0;
  }
  int32_t size = HandleLength(handle);
  int32_t paragraphs = (size + 15) / 16;
  uint16_t segment = size < 0 || paragraphs > 0xFFFF ? 0 : AllocateParagraphs(uint16_t(paragraphs));
  uint16_t offset = 0, at = segment;
  int32_t count = size;
  // Our driver files need no patching, but one that is not a whole driver is refused.
  bool loaded = segment != 0 && ReadToSegment(handle, offset, at, count) && pc::DriverImageAt(segment);
  CloseHandle(handle);
  return loaded ? segment : 0;
}
