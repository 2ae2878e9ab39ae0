// Reading a packed file's sound forward by stored position: the samples decoded across the
// reader's chunks of codes, where each stored byte's samples begin, and the ends of the sound.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "adpcm_fixture.h"
#include "soundfile/packed_sound_reader.h"
#include "soundfile/voc.h"
#include "util/driver_loading.h"
#include "util/handle_library.h"
#include "work_fixture.h"

namespace {

using pc::AdpcmKind;

// Samples that keep the decoder's row moving: loud jumps, then quiet stretches, so that a
// row lost between two chunks of codes shows in the samples after it.
Bytes Restless(size_t count) {
  Bytes samples;
  for (size_t i = 0; i < count; i++) {
    bool loud = (i / 50) % 3 == 0;
    samples.push_back(uint8_t(loud ? (i % 7 < 3 ? 30 : 220) : 120 + int(i % 5)));
  }
  return samples;
}

class PackedSoundReaderTest : public CoreWorkFileTest {
 protected:
  // Writes the packed sound as a plain VOC file with the terminator and opens it.
  int16_t OpenPacked(AdpcmKind kind, const adpcm_fixture::Packed& packed) {
    Bytes header = VocHeaderBytes(11025, 1);
    header[kPlainPackingOffset] = uint8_t(kind);
    Bytes file = SoundFile(header, packed.bytes);
    Put("PACKED.VOC", file);
    length = int32_t(file.size());
    return OpenForReading("PACKED.VOC");
  }
  int32_t length = 0;
};

TEST_F(PackedSoundReaderTest, ReadsTheDecodedSamplesOfEachStoredByteAcrossChunks) {
  for (AdpcmKind kind : {AdpcmKind::FourBit, AdpcmKind::TwoSixBit, AdpcmKind::TwoBit}) {
    SCOPED_TRACE(int(kind));
    int f = pc::AdpcmSamplesPerByte(kind);
    // Three chunks of codes and some more.
    adpcm_fixture::Packed packed = adpcm_fixture::GreedyPack(kind, Restless(size_t(8192 * 3 * f + 500)));
    int16_t handle = OpenPacked(kind, packed);
    ASSERT_GT(handle, 0);
    PackedSoundReader reader(handle, kind, kPlainDataOffset, length);
    // Stored positions: the reference, the first codes, both sides of the chunk edges
    // (the byte after the reference is code 0), a long skip, and the last code byte.
    for (int32_t position : {32, 33, 34, 33 + 8191, 33 + 8192, 33 + 8193, 33 + 16384, 33 + 20000, length - 2}) {
      SCOPED_TRACE(position);
      ASSERT_TRUE(reader.HoldsSound(position));
      int64_t index = reader.FirstSampleOf(position);
      EXPECT_EQ(index, position == 32 ? 0 : 1 + int64_t(position - 33) * f);
      Bytes two(2);
      ASSERT_TRUE(reader.Read(index, two));
      EXPECT_EQ(two, Bytes(packed.decoded.begin() + index, packed.decoded.begin() + index + 2));
    }
    Bytes early(1);
    EXPECT_FALSE(reader.Read(1, early)) << "decoded and passed long ago: the reader only moves forward";
    CloseFile(handle);
  }
}

TEST_F(PackedSoundReaderTest, TheSoundEndsBeforeTheTerminator) {
  adpcm_fixture::Packed packed = adpcm_fixture::GreedyPack(AdpcmKind::FourBit, Restless(21));
  int16_t handle = OpenPacked(AdpcmKind::FourBit, packed);
  ASSERT_EQ(length, 32 + 11 + 1);
  PackedSoundReader reader(handle, AdpcmKind::FourBit, kPlainDataOffset, length);
  EXPECT_FALSE(reader.HoldsSound(31)) << "the header";
  EXPECT_FALSE(reader.HoldsSound(length - 1)) << "the terminator";
  Bytes last(1), pastEnd(2);
  ASSERT_TRUE(reader.Read(20, last));
  EXPECT_EQ(last[0], packed.decoded[20]);
  EXPECT_FALSE(reader.Read(20, pastEnd)) << "sample 21 is not there";
  CloseFile(handle);
}

TEST(PackedFactorTest, EachPackedFactorNamesItsPacking) {
  EXPECT_EQ(AdpcmKindOfFactor(2.0f), AdpcmKind::FourBit);
  EXPECT_EQ(AdpcmKindOfFactor(3.0f), AdpcmKind::TwoSixBit);
  EXPECT_EQ(AdpcmKindOfFactor(4.0f), AdpcmKind::TwoBit);
  EXPECT_EQ(AdpcmKindOfFactor(1.0f), std::nullopt);
}

}  // namespace
