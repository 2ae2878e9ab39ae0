// The card's access layer against the PC's card, controllers and vector table.
#include "card/blaster.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core_program.h"
#include "pc/interrupts.h"
#include "pc/port_bus.h"

namespace {

using pc::CardKind;
using pc::InPort;
using pc::OutPort;

// Holds what a test varies on the machine: the card kind (Sb16 unless set), the environment
// strings (none unless set), and an optional line on which another device fires.
struct Wiring {
  CardKind card = CardKind::Sb16;
  std::vector<std::string> environment = {};
  std::optional<int> busyIrq = std::nullopt;
};

pc::MachineSetup SetupOf(const Wiring& wiring) {
  pc::MachineSetup setup;
  setup.card = wiring.card;
  setup.environment = wiring.environment;
  setup.busyIrq = wiring.busyIrq;
  return setup;
}

// A card jumpered as BLASTER says, with the layer's settings read from it.
struct CardProgram : CoreProgram {
  // Each case builds its own CardProgram, so the card, controller and vector state never carries
  // over between cases.
  explicit CardProgram(const Wiring& wiring) : CoreProgram(SetupOf(wiring)) {}
};

std::vector<std::string> BlasterAt(const std::string& value) { return {"BLASTER=" + value}; }

// The result code tells which field failed: 1 when no BLASTER entry is found (the name is
// case-sensitive, blanks before = are accepted), 2 for a bad or missing port, 3 for a bad line, 4
// for a bad or missing channel. Once a field fails, the ones after it keep their defaults. For
// example, "A240 I16 D1" keeps port 0x240 but leaves the channel at 1 without reading D1. 0x200
// and 0x270 are refused, "A22F" reads as 0x220, fields may come in any order, and a missing T or
// T0 leaves the type at 1.
TEST(ReadBlasterEnv, ReadsTheFieldsAndStopsAtTheFirstBadOne) {
  const struct {
    std::vector<std::string> environment;
    int16_t result;
    uint16_t port;
    int16_t irq, dma, type;
  } cases[] = {
      {BlasterAt("A220 I5 D1 T4"), 0, 0x220, 5, 1, 1},
      {BlasterAt("A240 I10 D3 T2"), 0, 0x240, 10, 3, 2},
      {BlasterAt("A22F I7 D1"), 0, 0x220, 7, 1, 1},
      {BlasterAt("a260 i7 d0 t3"), 0, 0x260, 7, 0, 3},
      {BlasterAt("T3 I2 D0 A210"), 0, 0x210, 2, 0, 3},
      {BlasterAt("A220 I5 D1 T0"), 0, 0x220, 5, 1, 1},
      {BlasterAt("A200 I7 D1"), 2, 0x220, 0, 1, 1},
      {BlasterAt("A270 I7 D1"), 2, 0x220, 0, 1, 1},
      {BlasterAt("A2G0 I7 D1"), 2, 0x220, 0, 1, 1},
      {BlasterAt("I7 D1"), 2, 0x220, 0, 1, 1},
      {BlasterAt("A240 I1 D1"), 3, 0x240, 0, 1, 1},
      {BlasterAt("A240 I16 D1"), 3, 0x240, 0, 1, 1},
      {BlasterAt("A240 I7x D1"), 3, 0x240, 0, 1, 1},
      {BlasterAt("A240 I7 D4"), 4, 0x240, 7, 1, 1},
      {BlasterAt("A240 I7"), 4, 0x240, 7, 1, 1},
      {{"BLASTER  =A230 I3 D3"}, 0, 0x230, 3, 3, 1},
      {{"blaster=A240 I7 D3"}, 1, 0x220, 0, 1, 1},
      {{"BLASTERS=A240 I7 D3"}, 1, 0x220, 0, 1, 1},
      {{"PATH=C:\\", "BLASTER=A250 I11 D2"}, 0, 0x250, 11, 2, 1},
      {{}, 1, 0x220, 0, 1, 1},
  };
  for (const auto& c : cases) {
    // The failure label shows the last environment entry, which is where BLASTER sits in the
    // two-entry case.
    std::string shown = c.environment.empty() ? "(none)" : c.environment.back();
    CardProgram p({.environment = c.environment});
    EXPECT_EQ(ReadBlasterEnv(), c.result) << shown;
    EXPECT_EQ(Blaster().basePort, c.port) << shown;
    EXPECT_EQ(Blaster().irq, c.irq) << shown;
    EXPECT_EQ(Blaster().dmaChannel, c.dma) << shown;
    EXPECT_EQ(Blaster().cardType, c.type) << shown;
  }
}

// With no card, reset fails with 1 and the version and detection read 0. Every card resets with 0
// and is detected as 6. ProAudioSpectrum answers 0x200 to the first version read and 0x201 to the
// second, which is why the version is read twice.
TEST(CardRoutines, EachKindAnswersResetVersionAndDetection) {
  const struct {
    CardKind card;
    int16_t reset, version, secondVersion, detected;
  } cases[] = {
      {CardKind::None, 1, 0, 0, 0},
      {CardKind::Sb1, 0, 0x105, 0x105, 6},
      {CardKind::Sb2, 0, 0x201, 0x201, 6},
      {CardKind::SbPro, 0, 0x302, 0x302, 6},
      {CardKind::Sb16, 0, 0x405, 0x405, 6},
      {CardKind::ProAudioSpectrum, 0, 0x200, 0x201, 6},
  };
  for (const auto& c : cases) {
    CardProgram p({.card = c.card});
    EXPECT_EQ(ResetDsp(), c.reset) << int(c.card);
    EXPECT_EQ(ReadDspVersion(), c.version) << int(c.card);
    EXPECT_EQ(ReadDspVersion(), c.secondVersion) << int(c.card);
    EXPECT_EQ(DetectCard(), c.detected) << int(c.card);
  }
}

TEST(CardRoutines, NothingAnswersAtAnotherBasePort) {
  // The layer addresses some port other than the card's 0x240 until SetBasePort points it there.
  // So reset, detection and the line test fail first, and detection succeeds afterwards.
  CardProgram p({.environment = BlasterAt("A240 I5 D1")});
  EXPECT_EQ(ResetDsp(), 1);
  EXPECT_EQ(DetectCard(), 0);
  EXPECT_EQ(TestIrq(), 0) << "the interrupt command reaches no DSP";
  SetBasePort(0x240);
  EXPECT_EQ(DetectCard(), 6);
}

TEST(CardRoutines, FmWriteReachesTheChipAndWaitsAfterIndexAndData) {
  CardProgram p({.card = CardKind::SbPro});
  // The machine's clock is read on both sides, so the waits after index and data can be measured
  // exactly: 140 microseconds in all.
  uint64_t start = pc::NowMicros();
  FmWrite(0x20, 0x31);
  EXPECT_EQ(p.machine.machine->fm.registers[0x20], 0x31);
  EXPECT_EQ(pc::NowMicros() - start, 140u) << "100 and 600 loop counts";
}

TEST(CardRoutines, DetectIrqTriesTheCardTypesCandidatesInOrder) {
  const struct {
    int cardIrq;
    int16_t type;
    int16_t found;
  } cases[] = {
      {7, 1, 7}, {5, 1, 5}, {3, 1, 3}, {2, 1, 2}, {10, 1, 0}, {10, 2, 10}, {3, 2, 0}, {5, 3, 5}, {5, 4, 0}, {5, 0, 0},
  };
  for (const auto& c : cases) {
    CardProgram p({.environment = BlasterAt("A220 I" + std::to_string(c.cardIrq) + " D1")});
    Blaster().cardType = c.type;
    EXPECT_EQ(DetectIrq(), c.found) << "card on " << c.cardIrq << ", type " << c.type;
    EXPECT_EQ(Blaster().irq, c.found);
  }
}

// Holds the line's vector and both controllers' masks, from ports 0x21 and 0xA1. The defaulted ==
// compares all three, so one check covers everything the test must restore.
struct LineState {
  pc::FarAddress vector;
  uint8_t masterMask, slaveMask;
  bool operator==(const LineState&) const = default;
};

LineState StateOf(uint8_t vector) { return {pc::VectorAt(vector), InPort(0x21), InPort(0xA1)}; }

TEST(CardRoutines, TestIrqFindsTheCardsLineAndRestoresVectorAndMask) {
  const struct {
    int cardIrq, tested;
    uint8_t vector;
    int16_t result;
  } cases[] = {{5, 5, 0x0D, 5}, {7, 7, 0x0F, 7}, {2, 2, 0x0A, 2}, {10, 10, 0x72, 10}, {7, 5, 0x0D, 0}, {5, 10, 0x72, 0}};
  for (const auto& c : cases) {
    CardProgram p({.environment = BlasterAt("A220 I" + std::to_string(c.cardIrq) + " D1")});
    LineState before = StateOf(c.vector);
    Blaster().irq = int16_t(c.tested);
    EXPECT_EQ(TestIrq(), c.result) << "card on " << c.cardIrq << ", tested " << c.tested;
    EXPECT_EQ(Blaster().irq, c.result);
    EXPECT_TRUE(StateOf(c.vector) == before) << "vector and masks as they were, " << c.tested;
    EXPECT_TRUE(pc::InterruptsEnabled());
  }
}

TEST(CardRoutines, ALineThatFiresBeforeTheDspIsAskedIsTaken) {
  for (int busy : {5, 10}) {
    CardProgram p({.environment = BlasterAt("A220 I5 D1"), .busyIrq = busy});
    Blaster().irq = 5;
    // The other device fires many times over the wait; the test still sees it.
    EXPECT_EQ(TestIrq(), busy == 5 ? 0 : 5) << busy;
  }
}

TEST(CardRoutines, TestIrqPutsTheInterruptFlagBack) {
  CardProgram p({});
  Blaster().irq = 5;
  // With interrupts off before the call, TestIrq turns them on for its wait and then puts the flag
  // back as it found it.
  pc::DisableInterrupts();
  EXPECT_EQ(TestIrq(), 5) << "enabled for the test";
  EXPECT_FALSE(pc::InterruptsEnabled()) << "and disabled again after it";
}

TEST(CardRoutines, TestDmaRecordsOneByteThroughTheCardsChannel) {
  for (int channel : {0, 1, 3}) {
    CardProgram p({.environment = BlasterAt("A220 I5 D" + std::to_string(channel))});
    // The BLASTER settings are read first, so the layer's line and channel match the card's.
    ASSERT_EQ(ReadBlasterEnv(), 0);
    LineState before = StateOf(0x0D);
    EXPECT_EQ(TestDma(), channel);
    EXPECT_EQ(Blaster().dmaChannel, channel);
    EXPECT_TRUE(StateOf(0x0D) == before) << "IRQ 5 masked again, its vector back";
    EXPECT_EQ(InPort(0x0F) & (1 << channel), 1 << channel) << "the channel masked";
  }
}

// The cases are a wrong channel (3), a wrong line (7) and no channel at all (-1). Each ends with
// -1 returned and stored as the channel.
TEST(CardRoutines, TestDmaFailsOnAWrongChannelOrLineAndResetsTheDsp) {
  const struct {
    const char* blaster;
    int16_t irq, dma;
  } cases[] = {{"A220 I5 D1", 5, 3}, {"A220 I5 D1", 7, 1}, {"A220 I5 D1", 5, -1}};
  for (const auto& c : cases) {
    CardProgram p({.environment = BlasterAt(c.blaster)});
    Blaster().irq = c.irq;
    Blaster().dmaChannel = c.dma;
    OutPort(0x22C, 0x40);  // a command left waiting for its byte, which the reset must clear
    EXPECT_EQ(TestDma(), -1) << c.irq << " " << c.dma;
    EXPECT_EQ(Blaster().dmaChannel, -1);
    // A version read that answers 0x405 shows the DSP no longer waits for the byte of the command
    // left pending at 0x22C.
    EXPECT_EQ(ReadDspVersion(), 0x405) << "the DSP was reset, " << c.irq << " " << c.dma;
  }
}

TEST(CardRoutines, IrqTwoStaysUnmaskedAfterADmaTest) {
  for (int irq : {2, 5}) {
    CardProgram p({.environment = BlasterAt("A220 I" + std::to_string(irq) + " D1")});
    ASSERT_EQ(ReadBlasterEnv(), 0);
    OutPort(0x21, InPort(0x21) | 0x24);  // both lines masked before
    EXPECT_EQ(TestDma(), 1) << irq;
    EXPECT_EQ(InPort(0x21) & (1 << irq), irq == 2 ? 0 : 1 << irq) << irq;
  }
}

}  // namespace
