// The function keys that step the palette registers through the colours.
#include <gtest/gtest.h>

#include "test_program.h"
#include "ui/colour_keys.h"
#include "ui/window_kit.h"

namespace {

// Each case pairs a key with the one palette register it must change. Before every press the loop
// copies all 16 registers, so it can check that only that register moved.
TEST(ColourKeys, EachKeyGivesItsRegisterTheNextColour) {
  struct Case {
    int key, reg;
  } cases[] = {
      {0x3F00, 1},  {0x3B00, 3}, {0x3C00, 4},  {0x3D00, 7},  {0x3E00, 15}, {0x4000, 9},
      {0x4100, 11}, {0x4200, 14}, {0x4300, 12}, {0x4400, 5}, {0x5F00, 10},
  };
  TestProgram t;
  // One counter runs through every press, so each key sees the value the key before it left.
  // Starting at 20, the first press gives 21 and the eleventh gives 31.
  int16_t counter = 20;
  for (const Case& c : cases) {
    std::array<int, 16> before{};
    for (int r = 0; r < 16; r++) before[size_t(r)] = GetPaletteRegister(r);
    counter = ColourKeys(counter, 256, c.key);
    // The register takes the stepped value that ColourKeys returns, not the value it was given.
    EXPECT_EQ(GetPaletteRegister(c.reg), counter) << std::hex << c.key;
    for (int r = 0; r < 16; r++) {
      if (r != c.reg) {
        EXPECT_EQ(GetPaletteRegister(r), before[size_t(r)]) << r;
      }
    }
  }
  EXPECT_EQ(counter, 31);  // one counter shared by all eleven keys
}

TEST(ColourKeys, OtherKeysChangeNothing) {
  TestProgram t;
  std::array<int, 16> before{};
  for (int r = 0; r < 16; r++) before[size_t(r)] = GetPaletteRegister(r);
  // Besides small values, the list holds the codes just outside the handled ranges: 0x3A00 below
  // 0x3B00, 0x4500 above 0x4400, and 0x5E00 and 0x6000 on either side of 0x5F00.
  for (int key : {0, 13, 27, 0x3A00, 0x4500, 0x5E00, 0x6000, 15001}) {
    EXPECT_EQ(ColourKeys(7, 256, key), 7) << key;
  }
  for (int r = 0; r < 16; r++) EXPECT_EQ(GetPaletteRegister(r), before[size_t(r)]) << r;
}

TEST(ColourKeys, TheCounterWrapsAtThePaletteSize) {
  struct Case {
    int paletteSize;
    int16_t from, expected;
  } cases[] = {{64, 62, 63}, {64, 63, 0}, {256, 63, 64}, {256, 255, 0}};
  for (const Case& c : cases) {
    TestProgram t;
    EXPECT_EQ(ColourKeys(c.from, c.paletteSize, 0x3B00), c.expected) << c.paletteSize;
    EXPECT_EQ(GetPaletteRegister(3), c.expected);
  }
  // On EGA, 64 presses bring the register back to where it was.
  TestProgram t;
  t.machine.machine->video.adapter = pc::kAdapterEga;
  int16_t counter = 0;
  SetPaletteRegister(3, 0);
  // From 0, presses of size 64 give 1 through 63 and then wrap, so the 64th press lands on 0
  // again.
  for (int i = 0; i < 64; i++) counter = ColourKeys(counter, 64, 0x3B00);
  EXPECT_EQ(counter, 0);
  EXPECT_EQ(GetPaletteRegister(3), 0);
}

}  // namespace
