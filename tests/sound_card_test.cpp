// The sound card's chips and the interrupt and DMA controllers, driven through the port bus
// the way the card routines of the program do.
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "pc/card_setup.h"
#include "pc/memory.h"
#include "pc/port_bus.h"
#include "test_machine.h"
#include "util/timing.h"

namespace {

using pc::CardKind;
using pc::InPort;
using pc::OutPort;

TestMachine MachineWith(CardKind card, std::vector<std::string> environment = {}) {
  pc::MachineSetup setup;
  setup.card = card;
  setup.environment = std::move(environment);
  return TestMachine(setup);
}

// The bounded DSP accesses: up to 512 polls of the status bit.
bool DspWrite(uint16_t base, uint8_t value) {
  // Bit 7 of the write-status port (base + 0x0C, so 0x22C for a card at 0x220) set means busy. The
  // byte goes out on the first poll that finds it clear; after 512 busy polls the byte is dropped
  // and false returned.
  for (int poll = 0; poll < 512; poll++) {
    if (!(InPort(base + 0x0C) & 0x80)) {
      OutPort(base + 0x0C, value);
      return true;
    }
  }
  return false;
}

// Bit 7 of base + 0x0E flags a waiting byte, which is then read from base + 0x0A. `nullopt` after
// 512 empty polls tells "no answer" apart from any byte value.
std::optional<uint8_t> DspRead(uint16_t base) {
  for (int poll = 0; poll < 512; poll++)
    if (InPort(base + 0x0E) & 0x80) return InPort(base + 0x0A);
  return std::nullopt;
}

// A reset pulse, then up to 32 reads looking for 0xAA.
bool ResetDsp(uint16_t base) {
  // The answer comes only on the falling edge of this line (see
  // OnlyAFallingResetLineBringsTheAnswer), so both writes are needed.
  OutPort(base + 0x06, 1);
  OutPort(base + 0x06, 0);
  // Each read already polls up to 512 times, so a silent card costs up to 32 × 512 status reads. A
  // timed-out read is `nullopt`, which never equals 0xAA.
  for (int read = 0; read < 32; read++)
    if (DspRead(base) == 0xAA) return true;
  return false;
}

// Command 0xE1 answers with two bytes, major then minor, combined as major * 256 + minor: an
// Sb16's 4 and 5 give 0x405. A missing byte counts as -1, so a silent card gives -257, which
// matches no version.
int ReadDspVersion(uint16_t base) {
  DspWrite(base, 0xE1);
  int major = DspRead(base).value_or(-1);
  return major * 256 + DspRead(base).value_or(-1);
}

void FmWrite(TestMachine& t, uint16_t base, uint8_t reg, uint8_t value) {
  OutPort(base + 8, reg);
  t.frontend.Advance(5);  // the delay loop after the index
  OutPort(base + 9, value);
  t.frontend.Advance(30);  // and the longer one after the data
}

// Interrupt request register of the controller at `port` (0x20 or 0xA0).
uint8_t RequestRegister(uint16_t port) {
  OutPort(port, 0x0A);
  return InPort(port);
}

TEST(SoundCard, EachKindAnswersTheResetAndItsVersion) {
  const struct {
    CardKind card;
    int version;
  } cases[] = {
      {CardKind::Sb1, 0x105}, {CardKind::Sb2, 0x201}, {CardKind::SbPro, 0x302}, {CardKind::Sb16, 0x405}};
  for (const auto& c : cases) {
    TestMachine t = MachineWith(c.card);
    EXPECT_TRUE(ResetDsp(0x220)) << int(c.card);
    EXPECT_EQ(ReadDspVersion(0x220), c.version);
    EXPECT_EQ(ReadDspVersion(0x220), c.version) << "the same answer every time";
    // Command 0xE0 takes one argument and returns it inverted: 0xC6 (1100 0110) comes back as 0x39
    // (0011 1001).
    ASSERT_TRUE(DspWrite(0x220, 0xE0));
    ASSERT_TRUE(DspWrite(0x220, 0xC6));
    EXPECT_EQ(DspRead(0x220), 0x39) << "the inverted test byte";
  }
}

TEST(SoundCard, TheProAudioSpectrumNeverGivesTheSameVersionTwiceInARow) {
  TestMachine t = MachineWith(CardKind::ProAudioSpectrum);
  ASSERT_TRUE(ResetDsp(0x220));
  // Two pairs are checked, so a version that alternates between two values also passes; only
  // repeats back to back are ruled out.
  for (int pair = 0; pair < 2; pair++) {
    int first = ReadDspVersion(0x220);
    int second = ReadDspVersion(0x220);
    EXPECT_EQ(first / 256, 2);
    EXPECT_NE(first, second);
  }
}

TEST(SoundCard, OnlyAFallingResetLineBringsTheAnswer) {
  TestMachine t = MachineWith(CardKind::Sb16);
  EXPECT_EQ(DspRead(0x220), std::nullopt) << "nothing waits after power-on";
  OutPort(0x226, 0);
  EXPECT_EQ(DspRead(0x220), std::nullopt) << "a low line without a pulse is no reset";
  OutPort(0x226, 1);
  EXPECT_EQ(InPort(0x22C) & 0x80, 0x80) << "busy while held in reset";
  EXPECT_EQ(DspRead(0x220), std::nullopt);
  OutPort(0x226, 0);
  EXPECT_EQ(DspRead(0x220), 0xAA);
  EXPECT_EQ(DspRead(0x220), std::nullopt) << "one answer per pulse";
}

TEST(SoundCard, TheDspIsBusyForAMomentAfterEachByte) {
  TestMachine t = MachineWith(CardKind::Sb2);
  ASSERT_TRUE(ResetDsp(0x220));
  EXPECT_EQ(InPort(0x22C) & 0x80, 0);
  // Right after a raw write the status reads busy once, and the next read is ready again. 0xD1
  // turns the speaker on, 0xD3 off, and 0xD8 reports it as 0xFF or 0x00.
  OutPort(0x22C, 0xD1);
  EXPECT_EQ(InPort(0x22C) & 0x80, 0x80);
  EXPECT_EQ(InPort(0x22C) & 0x80, 0);
  ASSERT_TRUE(DspWrite(0x220, 0xD8));
  EXPECT_EQ(DspRead(0x220), 0xFF) << "the speaker is on";
  ASSERT_TRUE(DspWrite(0x220, 0xD3));
  ASSERT_TRUE(DspWrite(0x220, 0xD8));
  EXPECT_EQ(DspRead(0x220), 0x00) << "and off again";
}

// The start-up probe: a pulse with a short pause, then up to 100 reads of the data port.
bool ProbeAnswers(uint16_t base) {
  // Unlike `ResetDsp`, this reads the data port directly without checking the status bit, with a
  // 3-microsecond pause between the two edges.
  OutPort(base + 0x06, 1);
  DelayMicroseconds(3);
  OutPort(base + 0x06, 0);
  for (int read = 0; read < 100; read++)
    if (InPort(base + 0x0A) == 0xAA) return true;
  return false;
}

TEST(SoundCard, TheCardAnswersOnlyAtItsOwnPort) {
  for (uint16_t port : {0x210, 0x240, 0x260}) {
    char blaster[32];
    // The BLASTER `A` field moves the card. For each port here, the default 0x220 and every other
    // probed port must stay silent.
    std::snprintf(blaster, sizeof blaster, "BLASTER=A%X I7 D3", port);
    TestMachine t = MachineWith(CardKind::Sb16, {blaster});
    for (uint16_t probed : {0x220, 0x210, 0x230, 0x240, 0x250, 0x260})
      EXPECT_EQ(ProbeAnswers(probed), probed == port) << std::hex << probed << " for a card at " << port;
    EXPECT_FALSE(ResetDsp(0x220));
    EXPECT_TRUE(ResetDsp(port));
  }
}

TEST(SoundCard, NoCardLeavesEveryPortFloating) {
  TestMachine t = MachineWith(CardKind::None);
  EXPECT_FALSE(ResetDsp(0x220));
  for (uint16_t port = 0x220; port <= 0x22F; port++) EXPECT_EQ(InPort(port), 0xFF) << std::hex << port;
}

// An audio output whose sound reaches no one, or one that plays.
struct AudioOutputThat : host::AudioOutput {
  // `carries` is what `CarriesSound` reports, and `asked` counts the calls, so a test can see how
  // often the card consults the output.
  explicit AudioOutputThat(bool carries) : carries(carries) {}
  void CatchUp(uint64_t) override {}
  bool CarriesSound(uint64_t) override {
    asked++;
    return carries;
  }
  bool carries;
  int asked = 0;
};

TEST(SoundCard, ACardWhoseSoundReachesNoOneDoesNotAnswer) {
  for (bool carries : {false, true}) {
    TestMachine t = MachineWith(CardKind::Sb16);
    AudioOutputThat output(carries);
    t.machine->audioOutput = &output;
    EXPECT_EQ(ResetDsp(0x220), carries);
    // The second reset must not ask again: the card keeps the answer it got at its first reset.
    EXPECT_EQ(ResetDsp(0x220), carries) << "the answer stays as first found";
    EXPECT_EQ(output.asked, 1) << "the device is asked once";
  }
}

TEST(SoundCard, CommandF2RaisesTheCardsLineAtTheInterruptController) {
  const struct {
    int irq;
    uint16_t maskPort;
    uint8_t vector;
  } cases[] = {{2, 0x21, 0x0A}, {5, 0x21, 0x0D}, {7, 0x21, 0x0F}, {10, 0xA1, 0x72}};
  for (const auto& c : cases) {
    TestMachine t = MachineWith(CardKind::Sb16, {"BLASTER=A220 I" + std::to_string(c.irq) + " D1"});
    // The command port is the mask port minus one: 0x20 or 0xA0.
    uint16_t controller = c.maskPort - 1;
    // The bit within its own controller: IRQ 10 gives 1 << 2 = 0x04.
    uint8_t bit = uint8_t(1 << (c.irq % 8));
    // A read of base + 0x0E clears any interrupt the DSP already holds, so the request bit starts
    // at zero.
    InPort(0x22E);
    OutPort(c.maskPort, InPort(c.maskPort) & ~bit);
    EXPECT_EQ(RequestRegister(controller) & bit, 0) << c.irq;
    ASSERT_TRUE(DspWrite(0x220, 0xF2));
    EXPECT_EQ(RequestRegister(controller) & bit, bit) << c.irq;
    EXPECT_EQ(t.machine->pic.Acknowledge(), c.vector) << c.irq;
    EXPECT_EQ(t.machine->pic.Acknowledge(), std::nullopt) << "taken once";
    // The test handler: acknowledge the DSP, end the interrupt at the slave and the master.
    InPort(0x22E);
    if (c.irq >= 8) OutPort(0xA0, 0x20);
    OutPort(0x20, 0x20);
    OutPort(controller, 0x0B);
    EXPECT_EQ(InPort(controller), 0) << "nothing left in service";
  }
}

TEST(SoundCard, AnUnacknowledgedDspRaisesNoSecondInterrupt) {
  TestMachine t = MachineWith(CardKind::Sb16);
  // Mask bit 0x20 at port 0x21 is IRQ 5, the default line when no BLASTER is set, which is
  // delivered as vector 0x0D.
  OutPort(0x21, InPort(0x21) & ~0x20);
  ASSERT_TRUE(DspWrite(0x220, 0xF2));
  ASSERT_EQ(t.machine->pic.Acknowledge(), 0x0D);
  OutPort(0x20, 0x20);
  ASSERT_TRUE(DspWrite(0x220, 0xF2));
  EXPECT_EQ(t.machine->pic.Acknowledge(), std::nullopt) << "the line is still high";
  InPort(0x22E);
  ASSERT_TRUE(DspWrite(0x220, 0xF2));
  EXPECT_EQ(t.machine->pic.Acknowledge(), 0x0D);
}

TEST(SoundCard, AMaskedLineStaysRequestedButDoesNotInterrupt) {
  TestMachine t = MachineWith(CardKind::Sb16, {"BLASTER=A220 I7 D1"});
  ASSERT_TRUE(DspWrite(0x220, 0xF2));
  EXPECT_EQ(RequestRegister(0x20) & 0x80, 0x80);
  EXPECT_EQ(t.machine->pic.Acknowledge(), std::nullopt);
  OutPort(0x21, InPort(0x21) & ~0x80);
  EXPECT_EQ(t.machine->pic.Acknowledge(), 0x0F);
}

// Sets up an 8237 channel to write one byte to `linear`.
void ProgramChannel(int channel, uint32_t linear) {
  static const uint16_t kPagePorts[] = {0x87, 0x83, 0x81, 0x82};
  // Mask the channel (4 + channel) while it is set up, and clear the address flip-flop so low
  // bytes come first.
  OutPort(0x0A, uint8_t(4 + channel));
  OutPort(0x0C, 0);
  // Mode 0x44 is single transfer, address increment, no auto-init, writing to memory, plus the
  // channel number in the low two bits.
  OutPort(0x0B, uint8_t(0x44 + channel));
  // The page ports for channels 0–3 are 0x87, 0x83, 0x81 and 0x82. For 0x2345A the page is 0x02,
  // then the address bytes 0x5A and 0x34.
  OutPort(kPagePorts[channel], uint8_t(linear >> 16));
  OutPort(uint16_t(2 * channel), uint8_t(linear));
  OutPort(uint16_t(2 * channel), uint8_t(linear >> 8));
  // A count of zero means one transfer, since the controller moves count + 1 bytes.
  OutPort(uint16_t(2 * channel + 1), 0);
  OutPort(uint16_t(2 * channel + 1), 0);
  // Writing the bare channel number clears its mask bit.
  OutPort(0x0A, uint8_t(channel));
}

// The channel, then one sample of input at 11111 Hz from the DSP.
void RecordOneByte(uint16_t base, int channel, uint32_t linear) {
  ProgramChannel(channel, linear);
  // 0x40 sets the time constant 0xA6 (166): 256 − 166 = 90 microseconds a sample, about 11111 Hz.
  // 0x24 with length bytes 0x00, 0x00 asks for length + 1 = 1 input byte.
  for (uint8_t byte : {0x40, 0xA6, 0x24, 0x00, 0x00}) DspWrite(base, byte);
}

TEST(SoundCard, OneSampleArrivesByDmaAndEndsWithTheInterrupt) {
  for (int channel : {0, 1, 3}) {
    TestMachine t = MachineWith(CardKind::SbPro, {"BLASTER=A220 I5 D" + std::to_string(channel)});
    const uint32_t buffer = 0x2345A;
    // The bytes start at 1, so the 0x80 of sampled silence and the untouched byte after it can
    // both be told apart.
    pc::WriteMemory(buffer, 1);
    pc::WriteMemory(buffer + 1, 1);
    RecordOneByte(0x220, channel, buffer);
    EXPECT_EQ(pc::ReadMemory(buffer), 1) << "no sample before its time";
    EXPECT_EQ(RequestRegister(0x20) & 0x20, 0);
    WaitTicks(4);
    EXPECT_EQ(pc::ReadMemory(buffer), 0x80) << "silence sampled, channel " << channel;
    EXPECT_EQ(pc::ReadMemory(buffer + 1), 1) << "one byte only";
    EXPECT_EQ(RequestRegister(0x20) & 0x20, 0x20) << channel;
    // Port 0x08 holds the terminal-count bits and port 0x0F the mask bits, one bit per channel.
    EXPECT_EQ(InPort(0x08) & (1 << channel), 1 << channel) << "terminal count";
    EXPECT_EQ(InPort(0x0F) & (1 << channel), 1 << channel) << "the channel masks itself";
  }
}

TEST(SoundCard, TheSampleComesOneTimeConstantPeriodAfterTheCommand) {
  TestMachine t = MachineWith(CardKind::Sb16);
  const uint32_t buffer = 0x30000;
  pc::WriteMemory(buffer, 1);
  // 89 microseconds leave the buffer alone, and the 90th brings the sample. Each `Advance` is
  // followed by a port read before memory is checked.
  RecordOneByte(0x220, 1, buffer);  // time constant 0xA6: 90 microseconds a sample
  t.frontend.Advance(89);
  InPort(0x22C);
  EXPECT_EQ(pc::ReadMemory(buffer), 1);
  t.frontend.Advance(1);
  InPort(0x22C);
  EXPECT_EQ(pc::ReadMemory(buffer), 0x80);
}

TEST(SoundCard, AWrongDmaChannelDeliversNothingAndTheDspWaitsForItsOwn) {
  for (bool resetBetween : {false, true}) {
    // The card uses DMA 1 while channel 3 is programmed, so the request finds no transfer.
    TestMachine t = MachineWith(CardKind::Sb16, {"BLASTER=A220 I5 D1"});
    const uint32_t buffer = 0x10000;
    pc::WriteMemory(buffer, 1);
    RecordOneByte(0x220, 3, buffer);
    WaitTicks(4);
    EXPECT_EQ(pc::ReadMemory(buffer), 1);
    EXPECT_EQ(RequestRegister(0x20) & 0x20, 0);
    if (resetBetween) {
      ASSERT_TRUE(ResetDsp(0x220));
    }
    ProgramChannel(1, buffer);
    WaitTicks(1);
    // The DSP holds its request until the right channel takes it; a reset gives it up.
    EXPECT_EQ(pc::ReadMemory(buffer), resetBetween ? 1 : 0x80) << resetBetween;
    EXPECT_EQ(RequestRegister(0x20) & 0x20, resetBetween ? 0 : 0x20) << resetBetween;
  }
}

TEST(SoundCard, TheFmTimerTestSeesTimerOneOverflow) {
  for (CardKind card : {CardKind::Sb1, CardKind::Sb2, CardKind::SbPro, CardKind::Sb16, CardKind::ProAudioSpectrum}) {
    TestMachine t = MachineWith(card);
    // The usual detection sequence: clear register 1, mask both timers (0x60), then reset the
    // flags (0x80), so status bits 5–7 read zero.
    FmWrite(t, 0x220, 1, 0x00);
    FmWrite(t, 0x220, 4, 0x60);
    FmWrite(t, 0x220, 4, 0x80);
    EXPECT_EQ(InPort(0x228) & 0xE0, 0x00) << int(card);
    // A count of 0xFF is one 80-microsecond step for timer 1. Control value 0x21 starts timer 1
    // and masks timer 2.
    FmWrite(t, 0x220, 2, 0xFF);
    OutPort(0x228, 4);
    OutPort(0x229, 0x21);
    EXPECT_EQ(InPort(0x228) & 0xE0, 0x00) << "80 microseconds have not passed";
    t.frontend.Advance(80);
    // 0xC0 is the summary bit 7 plus timer 1's bit 6.
    EXPECT_EQ(InPort(0x228) & 0xE0, 0xC0) << int(card);
    FmWrite(t, 0x220, 4, 0x60);
    FmWrite(t, 0x220, 4, 0x80);
    EXPECT_EQ(InPort(0x228) & 0xE0, 0x00) << "the flags are cleared";
  }
}

TEST(SoundCard, AMaskedOrStoppedTimerSetsNoFlag) {
  TestMachine t = MachineWith(CardKind::Sb16);
  // A count of 0xFE for timer 2 is two steps of 320 microseconds.
  FmWrite(t, 0x220, 3, 0xFE);
  FmWrite(t, 0x220, 4, 0x22);  // timer 2 running but masked
  t.frontend.Advance(10000);
  EXPECT_EQ(InPort(0x228) & 0xE0, 0x00);
  FmWrite(t, 0x220, 4, 0x02);
  t.frontend.Advance(639);
  // 0xA0 is the summary bit plus timer 2's bit 5.
  EXPECT_EQ(InPort(0x228) & 0xE0, 0xA0) << "two steps of 320 microseconds";
  TestMachine none = MachineWith(CardKind::None);
  // This reads 0xFF, the floating value a port shows on a machine with no card.
  EXPECT_EQ(InPort(0x228), 0xFF);
}

TEST(SoundCard, ARunningTimerFlagsAgainOnlyAtItsNextOverflow) {
  TestMachine t = MachineWith(CardKind::SbPro);
  // 256 − 246 = 10 steps of 80 microseconds. Timer 1 is started by raw writes with no delay, so it
  // starts at time 0 and overflows at 800, 1600, 2400 and 3200.
  FmWrite(t, 0x220, 2, 0xF6);  // 10 steps: 800 microseconds
  OutPort(0x228, 4);
  OutPort(0x229, 0x01);
  t.frontend.Advance(1000);
  EXPECT_EQ(InPort(0x228) & 0xE0, 0xC0);
  OutPort(0x229, 0x80);  // the index is still 4: clear the flags
  EXPECT_EQ(InPort(0x228) & 0xE0, 0x00);
  t.frontend.Advance(599);
  EXPECT_EQ(InPort(0x228) & 0xE0, 0x00) << "the next overflow is at 1600";
  t.frontend.Advance(1);
  EXPECT_EQ(InPort(0x228) & 0xE0, 0xC0);
  // 0x41 keeps timer 1 running but masked, and the 0x80 clears the flags at 1600. The overflow at
  // 2400 falls while masked and must not be flagged later.
  OutPort(0x229, 0x41);  // masked
  OutPort(0x229, 0x80);
  t.frontend.Advance(900);
  OutPort(0x229, 0x01);  // unmasked at 2500, after the overflow at 2400
  EXPECT_EQ(InPort(0x228) & 0xE0, 0x00);
  t.frontend.Advance(699);
  EXPECT_EQ(InPort(0x228) & 0xE0, 0x00);
  t.frontend.Advance(1);
  EXPECT_EQ(InPort(0x228) & 0xE0, 0xC0) << "the overflow at 3200";
}

TEST(SoundCard, TheMixerChipOfTheProAndThe16StoresAndResets) {
  for (CardKind card : {CardKind::SbPro, CardKind::Sb16}) {
    TestMachine t = MachineWith(card, {"BLASTER=A260 I5 D1"});
    // Index at base + 4 and data at base + 5. Register 0x22 starts at 0xDD, and the write to
    // register 0x04 must not touch it.
    OutPort(0x264, 0x22);
    EXPECT_EQ(InPort(0x265), 0xDD) << "master at its power-on value";
    OutPort(0x265, 0x35);
    OutPort(0x264, 0x04);
    OutPort(0x265, 0xFF);
    OutPort(0x264, 0x22);
    EXPECT_EQ(InPort(0x265), 0x35);
    // Any write to register 0x00 resets the mixer: both 0x22 and 0x04 read 0xDD again.
    OutPort(0x264, 0x00);
    OutPort(0x265, 0x00);
    OutPort(0x264, 0x22);
    EXPECT_EQ(InPort(0x265), 0xDD) << "reset";
    OutPort(0x264, 0x04);
    EXPECT_EQ(InPort(0x265), 0xDD);
    OutPort(0x264, 0x44);
    EXPECT_EQ(InPort(0x265), card == CardKind::Sb16 ? 0x80 : 0x00) << "the 16's treble starts flat";
  }
  for (CardKind card : {CardKind::Sb1, CardKind::Sb2, CardKind::ProAudioSpectrum}) {
    TestMachine t = MachineWith(card);
    OutPort(0x224, 0x22);
    // Kinds without a mixer read the floating 0xFF at base + 5.
    EXPECT_EQ(InPort(0x225), 0xFF) << "no mixer chip, " << int(card);
  }
}

TEST(CardSettings, BlasterGivesThePortInterruptAndDmaAndBrokenFieldsKeepTheirDefaults) {
  const struct {
    const char* value;
    uint16_t port;
    int irq;
    int dma;
  } cases[] = {
      {"A220 I5 D1", 0x220, 5, 1},
      {"A240 I7 D3 T4", 0x240, 7, 3},
      {"a260 i10 d0", 0x260, 10, 0},
      {"T6 H5 P330 A210 D0 I2", 0x210, 2, 0},
      {"  A250   I15  D2  ", 0x250, 15, 2},
      {"", 0x220, 5, 1},
      {"A200 I7 D3", 0x220, 7, 3},
      {"A23F I1 D4", 0x220, 5, 1},
      {"A270 I16 D-1", 0x220, 5, 1},
      {"Ax I7x D", 0x220, 5, 1},
      {"A 240 I 7 D 3", 0x220, 5, 1},
      {"A0240 I07 D03", 0x240, 7, 3},
      {"garbage", 0x220, 5, 1},
  };
  for (const auto& c : cases) {
    pc::CardResources r = pc::CardResourcesFromBlaster(c.value);
    EXPECT_EQ(r.port, c.port) << c.value;
    EXPECT_EQ(r.irq, c.irq) << c.value;
    EXPECT_EQ(r.dma, c.dma) << c.value;
  }
}

TEST(CardSettings, OnlyTheExactNameBlasterCounts) {
  // The name must be exactly `BLASTER` in upper case. Other variables are skipped, and an empty
  // environment gives the defaults.
  EXPECT_EQ(pc::CardResourcesFromEnvironment({"blaster=A240 I7 D3"}).port, 0x220);
  EXPECT_EQ(pc::CardResourcesFromEnvironment({"BLASTERX=A240"}).port, 0x220);
  EXPECT_EQ(pc::CardResourcesFromEnvironment({"PATH=C:\\", "BLASTER=A240 I7 D3"}).irq, 7);
  EXPECT_EQ(pc::CardResourcesFromEnvironment({}).dma, 1);
}

TEST(CardSettings, TheCardSettingNamesTheKindAndMayJumperTheCard) {
  const struct {
    const char* text;
    std::optional<CardKind> kind;
    std::optional<pc::CardResources> jumpers;
  } cases[] = {
      {"sbpro", CardKind::SbPro, std::nullopt},
      {"sbpro A240 I7 D3", CardKind::SbPro, pc::CardResources{0x240, 7, 3}},
      {"sb16 i10", CardKind::Sb16, pc::CardResources{0x220, 10, 1}},
      {"sb1  a210  d0 ", CardKind::Sb1, pc::CardResources{0x210, 5, 0}},
      {"pas ", CardKind::ProAudioSpectrum, pc::CardResources{}},
      {"sbpro A245", std::nullopt, std::nullopt},
      {"sbpro I1", std::nullopt, std::nullopt},
      {"sbpro D4", std::nullopt, std::nullopt},
      {"sbpro P330", std::nullopt, std::nullopt},
      {"sbpro A240,I7", std::nullopt, std::nullopt},
      {"sb32 A240", std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    std::optional<pc::CardChoice> choice = pc::CardChoiceNamed(c.text);
    ASSERT_EQ(choice.has_value(), c.kind.has_value()) << c.text;
    if (!choice) continue;
    EXPECT_EQ(choice->kind, *c.kind) << c.text;
    ASSERT_EQ(choice->jumpers.has_value(), c.jumpers.has_value()) << c.text;
    if (!c.jumpers) continue;
    EXPECT_EQ(choice->jumpers->port, c.jumpers->port) << c.text;
    EXPECT_EQ(choice->jumpers->irq, c.jumpers->irq) << c.text;
    EXPECT_EQ(choice->jumpers->dma, c.jumpers->dma) << c.text;
  }
  EXPECT_EQ(pc::BusyIrqNamed("7"), 7);
  EXPECT_EQ(pc::BusyIrqNamed("15"), 15);
  // IRQ 1 and 16, trailing text and signs are refused.
  for (const char* wrong : {"", "1", "16", "7x", "-7"}) EXPECT_EQ(pc::BusyIrqNamed(wrong), std::nullopt) << wrong;
}

TEST(CardSettings, JumpersOverrideBlaster) {
  pc::MachineSetup setup;
  setup.card = CardKind::SbPro;
  setup.environment = {"BLASTER=A220 I5 D1"};
  // Jumpers given in the setup beat the BLASTER variable, both for the answering port and for the
  // IRQ and DMA the DSP keeps.
  setup.cardJumpers = pc::CardResources{0x240, 7, 3};
  TestMachine t(setup);
  EXPECT_FALSE(ResetDsp(0x220));
  EXPECT_TRUE(ResetDsp(0x240));
  EXPECT_EQ(t.machine->dsp.resources.irq, 7);
  EXPECT_EQ(t.machine->dsp.resources.dma, 3);
}

TEST(CardSettings, KindsHaveTheirNames) {
  EXPECT_EQ(pc::CardKindNamed("none"), CardKind::None);
  EXPECT_EQ(pc::CardKindNamed("sb1"), CardKind::Sb1);
  EXPECT_EQ(pc::CardKindNamed("sb2"), CardKind::Sb2);
  EXPECT_EQ(pc::CardKindNamed("sbpro"), CardKind::SbPro);
  EXPECT_EQ(pc::CardKindNamed("sb16"), CardKind::Sb16);
  EXPECT_EQ(pc::CardKindNamed("pas"), CardKind::ProAudioSpectrum);
  // Kind names match only in lower case.
  EXPECT_EQ(pc::CardKindNamed("SB16"), std::nullopt);
  EXPECT_EQ(pc::CardKindNamed(""), std::nullopt);
  EXPECT_EQ(pc::MachineSetup().card, CardKind::Sb16) << "the default card";
}

}  // namespace
