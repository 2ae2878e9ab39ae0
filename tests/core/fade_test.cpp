// The fade ramps: when the gain steps, what it reaches, and that chunking changes nothing.
#include "effects/fade.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Bytes of signed value 100 show the gain applied to each: 128 + round(100 x g).
std::vector<uint8_t> Loud(size_t count) { return std::vector<uint8_t>(count, 228); }

// Runs `bytes` through `ramp` in pieces of the given sizes (the rest in one last piece).
std::vector<uint8_t> Stream(FadeRamp ramp, std::vector<uint8_t> bytes, std::vector<size_t> pieces) {
  size_t at = 0;
  for (size_t piece : pieces) {
    FadeChunk(ramp, std::span(bytes).subspan(at, piece));
    at += piece;
  }
  FadeChunk(ramp, std::span(bytes).subspan(at));
  return bytes;
}

TEST(FadeRamp, StepLengthIsATenthOfThePartRoundedHalvesToEvenAndAtLeastOne) {
  const struct {
    int32_t length;
    int32_t step;
  } cases[] = {{1, 1}, {5, 1}, {6, 1}, {14, 1}, {15, 2}, {25, 2}, {35, 4},
               {8000, 800}, {8004, 800}, {8005, 800}, {8015, 802}, {2000000005, 200000000}};
  for (const auto& c : cases) {
    EXPECT_EQ(FadeInRamp(c.length).Step, c.step) << c.length;
    EXPECT_EQ(FadeOutRamp(c.length).Step, c.step) << c.length;
  }
}

TEST(FadeRamp, FadeInOfOneSecondAt8000HzStepsEvery800thByteUpTo1Point1) {
  std::vector<uint8_t> out = Stream(FadeInRamp(8000), Loud(8000), {799, 2, 3000, 1});
  auto gainOfByte = [&](int n) { return out[n - 1]; };  // n from 1
  EXPECT_EQ(gainOfByte(1), 138);
  EXPECT_EQ(gainOfByte(799), 138);  // 0.1
  EXPECT_EQ(gainOfByte(800), 148);  // 0.2
  EXPECT_EQ(gainOfByte(1599), 148);
  EXPECT_EQ(gainOfByte(1600), 158);
  EXPECT_EQ(gainOfByte(7200), 228);  // 1.0
  EXPECT_EQ(gainOfByte(7999), 228);
  EXPECT_EQ(gainOfByte(8000), 238);  // 1.1
  EXPECT_EQ(out, Stream(FadeInRamp(8000), Loud(8000), {}));
}

TEST(FadeRamp, FadeOutEndsInSilenceEvenForTheLoudestBytes) {
  std::vector<uint8_t> in = Loud(8000);
  in[7998] = 0;
  in[7999] = 255;
  std::vector<uint8_t> out = Stream(FadeOutRamp(8000), in, {100, 5000});
  EXPECT_EQ(out[0], 228);     // 1.0
  EXPECT_EQ(out[798], 228);
  EXPECT_EQ(out[799], 218);   // byte 800: 0.9
  EXPECT_EQ(out[4000], 178);  // byte 4001: 0.5
  EXPECT_EQ(out[7199], 138);  // byte 7200: 0.1
  EXPECT_EQ(out[7998], 115);  // byte 7999 (0): -12.8 rounds to -13
  EXPECT_EQ(out[7999], 128);  // byte 8000: the tenth step, a gain a hair off 0
  // 8004 bytes still step every 800th byte: the loudest bytes after the tenth step stay silent.
  std::vector<uint8_t> tail = Loud(8004);
  tail[8002] = 0;
  tail[8003] = 255;
  out = Stream(FadeOutRamp(8004), tail, {});
  EXPECT_EQ(out[7998], 138);
  EXPECT_EQ(std::vector<uint8_t>(out.begin() + 7999, out.end()), std::vector<uint8_t>(5, 128));
}

TEST(FadeRamp, ShortPartsStopAfterTheTenthStep) {
  // 14 bytes give K = 1 and fourteen multiples: the gain must not go below silence or past 1.1.
  std::vector<uint8_t> out = Stream(FadeOutRamp(14), Loud(14), {});
  EXPECT_EQ(out, (std::vector<uint8_t>{218, 208, 198, 188, 178, 168, 158, 148, 138, 128, 128, 128, 128, 128}));
  out = Stream(FadeInRamp(14), Loud(14), {3});
  EXPECT_EQ(out, (std::vector<uint8_t>{148, 158, 168, 178, 188, 198, 208, 218, 228, 238, 238, 238, 238, 238}));
}

TEST(FadeRamp, PartsOfOneToFiveBytesStepAtEveryByte) {
  EXPECT_EQ(Stream(FadeInRamp(3), Loud(3), {}), (std::vector<uint8_t>{148, 158, 168}));
  EXPECT_EQ(Stream(FadeOutRamp(5), Loud(5), {1}), (std::vector<uint8_t>{218, 208, 198, 188, 178}));
}

}  // namespace
