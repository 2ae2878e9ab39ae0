// The port bus and the timer chip on it.
#include <gtest/gtest.h>

#include "pc/port_bus.h"
#include "test_machine.h"

namespace {

// Stores one byte for whatever port in its range is written and returns it on any read,
// remembering the last port touched so a test can see which address reached it.
struct Latch : pc::PortDevice {
  uint8_t value = 0;
  uint16_t lastPort = 0;
  uint8_t In(uint16_t port) override {
    lastPort = port;
    return value;
  }
  void Out(uint16_t port, uint8_t v) override {
    lastPort = port;
    value = v;
  }
};

// b's range 0x224–0x225 lies inside a's range, so the newer claim hides a there. Once b is
// detached, a answers 0x224 again with its stored 0x42, and 0x230 lies outside every claim, so it
// reads 0xFF.
TEST(PortBus, UnclaimedPortsFloatHighAndTheNewestClaimWins) {
  pc::PortBus bus;
  Latch a, b;
  EXPECT_EQ(pc::PortIn(bus, 0x220), 0xFF);
  pc::PortOut(bus, 0x220, 5);  // goes nowhere
  pc::AttachDevice(bus, 0x220, 0x22F, &a);
  pc::PortOut(bus, 0x22C, 0x42);
  EXPECT_EQ(a.value, 0x42);
  EXPECT_EQ(a.lastPort, 0x22C);
  pc::AttachDevice(bus, 0x224, 0x225, &b);
  pc::PortOut(bus, 0x224, 7);
  EXPECT_EQ(b.value, 7);
  EXPECT_EQ(a.value, 0x42);
  pc::DetachDevice(bus, &b);
  EXPECT_EQ(pc::PortIn(bus, 0x224), 0x42);
  EXPECT_EQ(pc::PortIn(bus, 0x230), 0xFF);
}

// Writes the latch command (channel in bits 6–7, zero access bits), then reads the low and high
// bytes. The low byte is read into its own statement because the operands of | have no fixed
// evaluation order.
uint16_t ReadLatched(int channel) {
  pc::OutPort(0x43, uint8_t(channel << 6));
  uint8_t low = pc::InPort(uint16_t(0x40 + channel));
  return uint16_t(low | pc::InPort(uint16_t(0x40 + channel)) << 8);
}

TEST(Timer, ChannelTwoCountsDownOnlyWhileGatedAndRunsBelowZero) {
  TestMachine t;
  // 0x03E8 is 1000; the counter counts only while bit 0 of port 0x61 (the gate) is set.
  pc::OutPort(0x43, 0xB0);  // channel 2, mode 0
  pc::OutPort(0x42, 0xE8);
  pc::OutPort(0x42, 0x03);  // 1000 counts
  t.frontend.Advance(500);
  EXPECT_EQ(ReadLatched(2), 1000) << "no gate, no counting";
  pc::OutPort(0x61, 0x01);
  t.frontend.Advance(500);  // 596 counts
  EXPECT_EQ(ReadLatched(2), 1000 - 596);
  // 1000 − 596 − 1193 is negative, so the counter must wrap rather than stop, and it is read as
  // int16_t.
  t.frontend.Advance(1000);  // 1193 more: past zero
  EXPECT_LT(int16_t(ReadLatched(2)), 0);
  pc::OutPort(0x61, 0x00);
  uint16_t frozen = ReadLatched(2);
  t.frontend.Advance(1000);
  EXPECT_EQ(ReadLatched(2), frozen);
}

TEST(Timer, LatchHoldsTheCountUntilBothBytesAreRead) {
  TestMachine t;
  pc::OutPort(0x43, 0xB0);
  pc::OutPort(0x42, 0x00);
  pc::OutPort(0x42, 0x40);
  pc::OutPort(0x61, 0x01);
  t.frontend.Advance(100);
  // 0x80 latches channel 2, so the large Advance between the two byte reads must not change the
  // high byte; 0x4000 − 119 is the count 100 units after start.
  pc::OutPort(0x43, 0x80);
  uint8_t low = pc::InPort(0x42);
  t.frontend.Advance(10000);
  uint8_t high = pc::InPort(0x42);
  EXPECT_EQ(uint16_t(low | high << 8), 0x4000 - 119);
}

TEST(Timer, SpeakerSoundsOnlyWithSquareWaveAndBothPortBits) {
  TestMachine t;
  // 0xB6 selects channel 2 in mode 3 (square wave); with the timer's 1193182 Hz input, a divisor
  // of 1487 gives about 802.4 Hz.
  pc::OutPort(0x43, 0xB6);
  pc::OutPort(0x42, uint8_t(1487));
  pc::OutPort(0x42, uint8_t(1487 >> 8));
  EXPECT_EQ(t.machine->pit.SpeakerFrequency(), 0.0);
  pc::OutPort(0x61, 0x02);
  EXPECT_EQ(t.machine->pit.SpeakerFrequency(), 0.0) << "data bit without the gate";
  pc::OutPort(0x61, 0x03);
  EXPECT_NEAR(t.machine->pit.SpeakerFrequency(), 802.4, 0.1);
  pc::OutPort(0x43, 0xB0);  // mode 0 is a one-shot, no tone
  EXPECT_EQ(t.machine->pit.SpeakerFrequency(), 0.0);
}

}  // namespace
