// The BIOS tick count, tick waits and microsecond delays on the virtual clock.
#include <gtest/gtest.h>

#include "pc/timer.h"
#include "test_machine.h"
#include "util/pc_access.h"
#include "util/timing.h"

namespace {

// Microseconds at which tick n begins.
uint64_t TickStart(uint64_t n) { return (n * 65536ull * 1000000 + 1193181) / 1193182; }

TEST(TickCount, AdvancesAbout18Point2TimesASecondAndShowsInTheBiosDataArea) {
  TestMachine t;
  EXPECT_EQ(pc::TickCount(), 0u);
  t.frontend.Advance(1000000);
  EXPECT_EQ(pc::TickCount(), 18u);
  t.frontend.Advance(59000000);
  EXPECT_EQ(pc::TickCount(), 1092u);  // 60 s
  uint32_t fromMemory = PeekByte(0, 0x46C) | PeekByte(0, 0x46D) << 8 | PeekByte(0, 0x46E) << 16 |
                        uint32_t(PeekByte(0, 0x46F)) << 24;
  EXPECT_EQ(fromMemory, 1092u);
}

TEST(WaitTicks, EndsOnTheNthTickBoundaryWithAPartialFirstTick) {
  const struct {
    uint64_t start;
    int ticks;
    uint64_t end;
  } cases[] = {
      {0, 1, TickStart(1)},
      {TickStart(1) - 5, 1, TickStart(1)},
      {TickStart(3) + 100, 22, TickStart(25)},
      {12345, 0, 12345},
      {12345, -3, 12345},
  };
  for (const auto& c : cases) {
    TestMachine t;
    t.frontend.Advance(c.start);
    WaitTicks(c.ticks);
    EXPECT_EQ(t.frontend.NowMicros(), c.end) << "start " << c.start << " ticks " << c.ticks;
  }
}

TEST(DelayMicroseconds, WaitsAboutTheTimeAskedOnTimerChannelTwo) {
  for (int n : {1, 50, 1000, 27500}) {
    TestMachine t;
    t.frontend.Advance(777);
    DelayMicroseconds(n);
    uint64_t waited = t.frontend.NowMicros() - 777;
    // The count is n x 25 / 21 timer counts of 1/1,193,182 s: within a count or two of n.
    EXPECT_GE(waited + 2, uint64_t(n)) << n;
    EXPECT_LE(waited, uint64_t(n) + 3) << n;
  }
}

TEST(DelayMicroseconds, ReturnsAtOnceAboveTheLimitAndLeavesTheSpeakerGateOff) {
  TestMachine t;
  DelayMicroseconds(27501);
  EXPECT_EQ(t.frontend.NowMicros(), 0u);
  DelayMicroseconds(100);
  // The gate stays on afterwards but the speaker data bit was never set.
  EXPECT_EQ(t.machine->pit.SpeakerFrequency(), 0.0);
}

TEST(PeekPoke, ReachTheWholeMegabyteBySegmentAndOffset) {
  TestMachine t;
  PokeByte(0x1234, 0x0010, 0x2000);  // only the low byte is stored
  EXPECT_EQ(PeekByte(0x2000, 0x0010), 0x34);
  EXPECT_EQ(PeekByte(0x2001, 0x0000), 0x34);  // the same linear address
  PokeByte(0xAB, 0xFFFF, 0xFFFF);             // wraps at one megabyte like an 8086
  EXPECT_EQ(PeekByte(0, 0xFFEF), 0xAB);
}

TEST(ShiftPressed, IsMinusOneWhileEitherShiftKeyIsHeld) {
  TestMachine t;
  const struct {
    host::Modifiers held;
    int16_t expected;
  } cases[] = {
      {{false, false, false, false}, 0},
      {{true, false, false, false}, -1},
      {{false, true, false, false}, -1},
      {{true, true, false, false}, -1},
      {{false, false, true, true}, 0},
  };
  for (const auto& c : cases) {
    t.frontend.Schedule(t.frontend.NowMicros(),
                        [held = c.held](host::EventSink& s) { s.OnModifiers(held); });
    EXPECT_EQ(ShiftPressed(), c.expected);
  }
}

}  // namespace
