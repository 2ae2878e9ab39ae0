// The volume transfer of sample bytes and the factors the dialogs and block tools hand it.
#include "effects/volume.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct TransferCase {
  int v;
  float factor;
  int expected;
};

TEST(VolumeTransfer, ScalesAboutSilenceRoundingHalvesToEvenAndLimiting) {
  const TransferCase cases[] = {
      // Increase 50.
      {200, 1.5f, 236},
      {129, 1.5f, 129},  // next to silence: untouched
      {127, 1.5f, 127},
      {128, 1.5f, 128},
      {0, 1.5f, 0},      // -192 limited
      {255, 1.5f, 255},  // 190.5 rounds to 190, 318 limited
      {100, 1.5f, 86},
      // Decrease 50.
      {200, 0.5f, 164},
      {130, 0.5f, 129},
      {126, 0.5f, 127},
      {131, 0.5f, 130},  // 1.5 rounds to 2
      {133, 0.5f, 130},  // 2.5 rounds to 2, not 3
      {123, 0.5f, 126},  // -2.5 rounds to -2
      {125, 0.5f, 126},  // -1.5 rounds to -2
      // Decrease 0 silences everything but the bytes next to silence.
      {200, 0.0f, 128},
      {0, 0.0f, 128},
      {255, 0.0f, 128},
      {126, 0.0f, 128},
      {127, 0.0f, 127},
      {129, 0.0f, 129},
  };
  for (const TransferCase& c : cases) {
    EXPECT_EQ(VolumeTransfer(uint8_t(c.v), c.factor), c.expected) << c.v << " x " << c.factor;
  }
}

TEST(VolumeTransfer, ChunkGivesEveryByteTheSameResultAsOneByOne) {
  // Every byte value twice, and a few more than a whole number of sixteens.
  std::vector<uint8_t> bytes(517);
  for (size_t i = 0; i < bytes.size(); i++) bytes[i] = uint8_t(i * 7);
  // Products that land on halves, that pass the limits far, and that are too small to count.
  for (float factor : {0.0f, 0.33f, 0.5f, 1.5f, 2.37f, 0.999f, 100.0f, 1e30f, 3e38f, 1e-40f}) {
    std::vector<uint8_t> chunk = bytes;
    VolumeChunk(chunk, factor);
    for (size_t i = 0; i < bytes.size(); i++) {
      ASSERT_EQ(chunk[i], VolumeTransfer(bytes[i], factor)) << "byte " << i << " factor " << factor;
    }
  }
}

TEST(VolumeFactor, IncreaseAddsOneAndDecreaseMustStayBelowOne) {
  EXPECT_EQ(VolumeFactor('I', 50), 1.5f);
  EXPECT_EQ(VolumeFactor('I', 0), 1.0f);
  EXPECT_EQ(VolumeFactor('I', 999), 1.0f + 9.99f);
  EXPECT_EQ(VolumeFactor('D', 50), 0.5f);
  EXPECT_EQ(VolumeFactor('D', 0), 0.0f);
  EXPECT_EQ(VolumeFactor('D', 99), 0.99f);
  EXPECT_FALSE(VolumeFactor('D', 100));
  EXPECT_FALSE(VolumeFactor('D', 150));
  EXPECT_FALSE(VolumeFactor(' ', 50));
}

TEST(VolumeFactor, BlockParameterTextCarriesTheFactorAfterTwoCharacters) {
  EXPECT_EQ(BlockVolumeFactor("6I1.5"), 1.5f);
  EXPECT_EQ(BlockVolumeFactor("6D.5"), 0.5f);
  EXPECT_EQ(BlockVolumeFactor("6D 0.25"), 0.25f);
  EXPECT_EQ(BlockVolumeFactor("6D0"), 0.0f);
  EXPECT_EQ(BlockVolumeFactor("6D"), 0.0f);
  EXPECT_EQ(BlockVolumeFactor("6Dx"), 0.0f);
  EXPECT_EQ(BlockVolumeFactor("6Inan"), 0.0f);
}

}  // namespace
