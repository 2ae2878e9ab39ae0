/*
 * Checks the driver-loading helpers on a DOS fixture: finding a file, opening it for reading,
 * allocating paragraphs of memory, and reading a file into memory at a segment and offset. The
 * reading tests open a handle and pass offset, segment and byte count by reference to
 * ReadToSegment, which advances them. They close the handle and check the memory through PeekByte.
 */
#include "util/driver_loading.h"

#include <gtest/gtest.h>

#include "dos_fixture.h"
#include "pc/dos.h"
#include "util/pc_access.h"

namespace {

class DriverLoadingTest : public DosTest {};

std::string Pattern(size_t size) {
  std::string bytes(size, '\0');
  // Byte i is (i*31 + i/256) mod 256, so the pattern does not repeat every 256 bytes and a
  // misplaced piece shows.
  for (size_t i = 0; i < size; i++) bytes[i] = char((i * 31 + i / 256) & 0xFF);
  return bytes;
}

TEST_F(DriverLoadingTest, FindFileSeesFilesButNotFolders) {
  WriteHostFile(C("tonmeld.drv"), "driver");
  fs::create_directories(C("folder.drv"));
  EXPECT_TRUE(FindFile("TONMELD.DRV"));
  EXPECT_FALSE(FindFile("TONMELD.D15"));
  EXPECT_FALSE(FindFile("FOLDER.DRV"));
  EXPECT_FALSE(FindFile("A:\\TONMELD.DRV"));
  // OpenForReading answers 0 for a missing file and for a folder alike.
  EXPECT_EQ(OpenForReading("TONMELD.D15"), 0);
  EXPECT_EQ(OpenForReading("FOLDER.DRV"), 0);
}

TEST_F(DriverLoadingTest, ReadsTheWholeFileIntoMemoryInPieces) {
  const std::string driver = Pattern(40000);  // three pieces, the last one short
  WriteHostFile(C("tonmeld.drv"), driver);
  uint16_t segment = AllocateParagraphs(uint16_t((driver.size() + 15) / 16 + 1));
  ASSERT_NE(segment, 0);
  int16_t handle = OpenForReading("TONMELD.DRV");
  ASSERT_GE(handle, 5);
  uint16_t offset = 0x25, at = segment;  // an offset beyond one paragraph is normalised
  int32_t count = int32_t(driver.size());
  EXPECT_EQ(ReadToSegment(handle, offset, at, count), 1);
  CloseHandle(handle);
  EXPECT_EQ(count, 0);
  // On success the count falls to 0 and at:offset has advanced by exactly the file's length,
  // whatever the normalisation.
  EXPECT_EQ(uint32_t(at) * 16 + offset, uint32_t(segment) * 16 + 0x25 + driver.size());
  std::string loaded(driver.size(), '\0');
  for (size_t i = 0; i < driver.size(); i++) {
    uint32_t linear = uint32_t(segment) * 16 + 0x25 + uint32_t(i);
    // Each linear address is split back into a segment and an offset within one paragraph.
    loaded[i] = char(PeekByte(uint16_t(linear >> 4), uint16_t(linear & 15)));
  }
  EXPECT_TRUE(loaded == driver);
}

TEST_F(DriverLoadingTest, AShortFileOrABadHandleFailsAndClearsTheCount) {
  WriteHostFile(C("short.drv"), Pattern(20000));
  // 0x800 paragraphs are 32768 bytes, room for the 30000 asked, but the file has only 20000.
  uint16_t segment = AllocateParagraphs(0x800);
  int16_t handle = OpenForReading("SHORT.DRV");
  uint16_t offset = 0;
  int32_t count = 30000;
  EXPECT_EQ(ReadToSegment(handle, offset, segment, count), 0);
  EXPECT_EQ(count, 0);
  CloseHandle(handle);
  count = 10;
  EXPECT_EQ(ReadToSegment(handle, offset, segment, count), 0);  // closed by now
  EXPECT_EQ(count, 0);
}

TEST_F(DriverLoadingTest, AllocationGivesZeroWhenMemoryRunsOut) {
  // 0x8000 paragraphs are 512 KiB. The second such request fails with 0, while a smaller 0x1000
  // still fits.
  uint16_t first = AllocateParagraphs(0x8000);
  EXPECT_NE(first, 0);
  EXPECT_EQ(AllocateParagraphs(0x8000), 0);
  EXPECT_NE(AllocateParagraphs(0x1000), 0);
}

}  // namespace
