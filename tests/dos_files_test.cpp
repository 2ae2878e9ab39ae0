/*
 * Exercises the emulated DOS file calls against host folders: handle numbering and limits, 32-bit
 * seeking, zero-length writes that cut or extend, data shared by several handles on one file, full
 * disks, attributes, packed time stamps, wildcard searches, renames, directories per drive, free
 * space and host permission errors. The fixture's helpers each wrap one call, expect a return code
 * of 0 and hand back the output value, so a test body reads as a chain of values and a failed call
 * shows as a test failure. Find turns a whole search into one sorted list, or into the search's
 * error code, so tables of patterns can be compared directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "dos_fixture.h"
#include "pc/dos.h"

namespace {

class DosFilesTest : public DosTest {
 protected:
  // When the open fails the failure is recorded and handle 0 comes back, so later steps fail too
  // instead of touching a random handle.
  uint16_t Open(const std::string& path, pc::DosAccess access = pc::DosAccess::ReadWrite) {
    uint16_t handle = 0;
    EXPECT_EQ(pc::DosOpen(path, access, handle), 0) << path;
    return handle;
  }
  int32_t Seek(uint16_t handle, int32_t offset, pc::DosSeekFrom from) {
    // Starts at -1 so a failed seek that leaves the output untouched shows as -1 rather than a
    // plausible position.
    int32_t position = -1;
    EXPECT_EQ(pc::DosSeek(handle, offset, from, position), 0);
    return position;
  }
  uint32_t Write(uint16_t handle, const std::string& bytes) {
    // Returns the count actually written, which can be shorter than the bytes given; callers
    // compare it when that matters.
    uint32_t done = 0;
    EXPECT_EQ(pc::DosWrite(handle, bytes.data(), uint32_t(bytes.size()), done), 0);
    return done;
  }
  std::string Read(uint16_t handle, uint32_t count) {
    // The buffer is sized to the request and cut to what was read, so a read at or past the end
    // returns an empty string.
    std::string bytes(count, '\0');
    uint32_t done = 0;
    EXPECT_EQ(pc::DosRead(handle, bytes.data(), count, done), 0);
    bytes.resize(done);
    return bytes;
  }
  // Sorted names of everything a search finds, or the search's error as "#code".
  std::vector<std::string> Find(const std::string& pattern, uint8_t attributes) {
    pc::DosFindData data;
    std::vector<std::string> names;
    uint16_t code = pc::DosFindFirst(pattern, attributes, data);
    // Error codes become entries such as "#2" or "#18", so a failing search compares like a list
    // of names.
    if (code) return {"#" + std::to_string(code)};
    // FindFirst has already filled in the first match, hence do-while; the loop ends at the first
    // nonzero FindNext code.
    do names.push_back(data.name);
    while (pc::DosFindNext(data) == 0);
    // One more FindNext after the end must still report no more files, so the search stays
    // exhausted instead of restarting.
    EXPECT_EQ(pc::DosFindNext(data), pc::kDosNoMoreFiles);
    // Sorted because the host's directory order is not fixed.
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(DosFilesTest, HandlesStartAfterTheStandardDevicesAndCloseOnce) {
  uint16_t first, second;
  ASSERT_EQ(pc::DosCreate("ONE.VOC", pc::kAttrArchive, first), 0);
  ASSERT_EQ(pc::DosCreate("TWO.VOC", pc::kAttrArchive, second), 0);
  // Handles 0 to 4 are never given to files, so the first created file gets 5 and the next 6.
  EXPECT_EQ(first, 5);
  EXPECT_EQ(second, 6);
  EXPECT_EQ(pc::DosClose(first), 0);
  EXPECT_EQ(pc::DosClose(first), pc::kDosInvalidHandle);
  uint32_t done;
  char byte = 'x';
  EXPECT_EQ(pc::DosWrite(first, &byte, 1, done), pc::kDosInvalidHandle);
  // The standard device handles cannot be closed through this call.
  for (uint16_t device = 0; device < 5; device++) EXPECT_EQ(pc::DosClose(device), pc::kDosInvalidHandle);
  uint16_t again;
  ASSERT_EQ(pc::DosCreate("THREE.VOC", 0, again), 0);
  // Handle 6 is still open, so reuse fills the gap at 5 rather than taking 7.
  EXPECT_EQ(again, 5);  // the lowest free number comes back
}

TEST_F(DosFilesTest, RunningOutOfHandlesIsAnErrorNotACrash) {
  WriteHostFile(C("a.voc"), "a");
  std::vector<uint16_t> handles;
  uint16_t handle, code;
  while ((code = pc::DosOpen("A.VOC", pc::DosAccess::Read, handle)) == 0) handles.push_back(handle);
  EXPECT_EQ(code, pc::kDosTooManyOpenFiles);
  // Every slot from the first file handle up to the table size is usable, and the failure is the
  // too-many-open-files code.
  EXPECT_EQ(handles.size(), size_t(pc::kDosHandleCount - pc::kDosFirstFileHandle));
  for (uint16_t h : handles) pc::DosClose(h);
}

TEST_F(DosFilesTest, PositionsAreThirtyTwoBitSigned) {
  uint16_t handle;
  ASSERT_EQ(pc::DosCreate("BIG.VOC", 0, handle), 0);
  // high is INT32_MAX - 15, so "END" ends at INT32_MAX - 12, leaving room for the overflow checks
  // below.
  const int32_t high = std::numeric_limits<int32_t>::max() - 15;
  EXPECT_EQ(Seek(handle, high, pc::DosSeekFrom::Start), high);
  EXPECT_EQ(Write(handle, "END"), 3u);
  EXPECT_EQ(Seek(handle, 0, pc::DosSeekFrom::End), high + 3);
  EXPECT_EQ(Seek(handle, -3, pc::DosSeekFrom::Current), high);
  EXPECT_EQ(Read(handle, 10), "END");
  // Nothing is written past the largest position.
  Seek(handle, std::numeric_limits<int32_t>::max() - 1, pc::DosSeekFrom::Start);
  // At INT32_MAX - 1 only one byte fits before the largest position, so the 4-byte write reports
  // 1.
  EXPECT_EQ(Write(handle, "abcd"), 1u);
  int32_t position = 7;
  // The end is now INT32_MAX, so End + 1 overflows; a negative start position fails the same way,
  // and neither failure changes the output value of 7.
  EXPECT_EQ(pc::DosSeek(handle, 1, pc::DosSeekFrom::End, position), pc::kDosSeekError);
  EXPECT_EQ(pc::DosSeek(handle, -1, pc::DosSeekFrom::Start, position), pc::kDosSeekError);
  EXPECT_EQ(position, 7);
  pc::DosClose(handle);
  EXPECT_EQ(fs::file_size(C("BIG.VOC")), uint64_t(std::numeric_limits<int32_t>::max()));
}

// A zero-length write sets the file's length to the position: at 4 "0123456789" becomes "0123",
// and at 20 it grows by 16 zero bytes.
TEST_F(DosFilesTest, WritingNothingCutsOrExtendsAtThePosition) {
  WriteHostFile(C("cut.voc"), "0123456789");
  uint16_t handle = Open("CUT.VOC");
  Seek(handle, 4, pc::DosSeekFrom::Start);
  EXPECT_EQ(Write(handle, ""), 0u);
  EXPECT_EQ(Seek(handle, 0, pc::DosSeekFrom::End), 4);
  Seek(handle, 20, pc::DosSeekFrom::Start);
  Write(handle, "");
  pc::DosClose(handle);
  EXPECT_EQ(ReadHostFile(C("cut.voc")), std::string("0123") + std::string(16, '\0'));
}

TEST_F(DosFilesTest, CreateTruncatesAndReadsStopAtTheEnd) {
  WriteHostFile(C("old.voc"), "old contents");
  uint16_t handle;
  // The name differs from the host file's only in case, yet the same file is found and emptied.
  ASSERT_EQ(pc::DosCreate("old.VOC", pc::kAttrArchive, handle), 0);
  EXPECT_EQ(Seek(handle, 0, pc::DosSeekFrom::End), 0);
  Write(handle, "new");
  Seek(handle, 0, pc::DosSeekFrom::Start);
  EXPECT_EQ(Read(handle, 100), "new");
  EXPECT_EQ(Read(handle, 100), "");
  pc::DosClose(handle);
  EXPECT_EQ(ReadHostFile(C("old.voc")), "new");
}

// Reads run ahead and writes stay behind in large pieces: whatever one handle has written,
// every handle on the file sees at once, in positions, lengths and bytes.
TEST_F(DosFilesTest, HandlesOnOneFileSeeEachOthersWritesAtOnce) {
  // 100000 bytes, so a read-ahead over the whole file holds far more than the small reads ask for.
  const std::string sound(100000, 'a');
  WriteHostFile(C("two.voc"), sound);
  uint16_t writer = Open("TWO.VOC");
  uint16_t reader = Open("two.voc", pc::DosAccess::Read);
  // Two reads in a row: the second runs ahead over the whole file.
  EXPECT_EQ(Read(reader, 10), sound.substr(0, 10));
  // Every byte is 'a', so bytes 10 to 19 equal the first ten; the read only moves the reader to
  // position 20.
  EXPECT_EQ(Read(reader, 10), sound.substr(0, 10));
  Seek(writer, 20, pc::DosSeekFrom::Start);
  Write(writer, "NEW");
  // The reader sits at 20, where the writer has just put "NEW", so held read-ahead bytes must give
  // way to the newer write.
  EXPECT_EQ(Read(reader, 6), "NEWaaa") << "the reader goes on where it was";
  Seek(writer, 50000, pc::DosSeekFrom::Start);
  Write(writer, "MIDDLE");
  Seek(reader, 49999, pc::DosSeekFrom::Start);
  // Starting one byte early checks the write's edges: an untouched 'a' on each side of "MIDDLE".
  EXPECT_EQ(Read(reader, 8), "aMIDDLEa");
  // The writer reads its own writes.
  Seek(writer, 19, pc::DosSeekFrom::Start);
  EXPECT_EQ(Read(writer, 5), "aNEWa");

  // Past the end: the gap reads as zeros and both handles find the new end.
  Seek(writer, 100010, pc::DosSeekFrom::Start);
  Write(writer, "END");
  // The write at 100010 ends at 100013, and both handles report that end while the bytes may still
  // be held.
  EXPECT_EQ(Seek(reader, 0, pc::DosSeekFrom::End), 100013);
  EXPECT_EQ(Seek(writer, 0, pc::DosSeekFrom::End), 100013);
  Seek(reader, 99998, pc::DosSeekFrom::Start);
  // From 99998: two original bytes, the ten zero bytes of the gap from 100000 to 100009, then
  // "END", 15 bytes in all for a request of 100.
  EXPECT_EQ(Read(reader, 100), "aa" + std::string(10, '\0') + "END");
  pc::DosFindData found;
  ASSERT_EQ(pc::DosFindFirst("TWO.VOC", 0, found), 0);
  EXPECT_EQ(found.size, 100013u) << "a search sees the writes still held";

  // A cut through a third handle: the writes held before it do not grow the file again.
  Seek(writer, 70000, pc::DosSeekFrom::Start);
  // "LOST" at 70000 is still held by the writer when the third handle cuts the file at 60000.
  Write(writer, "LOST");
  uint16_t cutter = Open("TWO.VOC");
  Seek(cutter, 60000, pc::DosSeekFrom::Start);
  EXPECT_EQ(Write(cutter, ""), 0u);
  EXPECT_EQ(pc::DosClose(cutter), 0);
  // The held write lay past the cut, so the end stays at 60000 and a read from 59998 yields just
  // two bytes.
  EXPECT_EQ(Seek(reader, 0, pc::DosSeekFrom::End), 60000);
  Seek(reader, 59998, pc::DosSeekFrom::Start);
  EXPECT_EQ(Read(reader, 10), "aa");
  EXPECT_EQ(pc::DosClose(writer), 0);
  EXPECT_EQ(pc::DosClose(reader), 0);
  // The final host file keeps only the writes below the cut, at 20 and 50000.
  std::string expected = sound.substr(0, 60000);
  expected.replace(20, 3, "NEW");
  expected.replace(50000, 6, "MIDDLE");
  EXPECT_EQ(ReadHostFile(C("two.voc")), expected);
}

// The reader has read ahead and the writer holds "HELD" at 25000 when the create empties the file.
TEST_F(DosFilesTest, CreatingAFileEmptiesItForTheHandlesStillOpenOnIt) {
  WriteHostFile(C("old.voc"), std::string(30000, 'o'));
  uint16_t reader = Open("OLD.VOC", pc::DosAccess::Read);
  EXPECT_EQ(Read(reader, 10), std::string(10, 'o'));
  EXPECT_EQ(Read(reader, 10), std::string(10, 'o'));
  uint16_t writer = Open("OLD.VOC");
  Seek(writer, 25000, pc::DosSeekFrom::Start);
  Write(writer, "HELD");
  uint16_t created;
  ASSERT_EQ(pc::DosCreate("OLD.VOC", 0, created), 0);
  // The reader's position 20 is now past the end of the empty file, so it gets nothing.
  EXPECT_EQ(Read(reader, 10), "") << "nothing read ahead before the file was emptied";
  EXPECT_EQ(Seek(reader, 0, pc::DosSeekFrom::End), 0);
  EXPECT_EQ(pc::DosClose(created), 0);
  EXPECT_EQ(pc::DosClose(writer), 0);
  EXPECT_EQ(pc::DosClose(reader), 0);
  // The held write reached the file before it was emptied and is not written again when the writer
  // closes.
  EXPECT_EQ(fs::file_size(C("old.voc")), 0u) << "the held write went out before the file was emptied";
}

// On a full disk a write held back fails only when it goes out: the handle keeps the
// failure, refuses every later write and reports it when it closes.
TEST_F(DosFilesTest, AWriteThatFailsOnItsWayOutFailsTheHandleUpToItsClose) {
  constexpr int kDisk = 64 * 1024;
  // 32 chunks of 8192 bytes make 256 KB for a 64 KB disk, so writes must fail partway.
  constexpr int kChunks = 32;  // 256 KB, four times the disk
  fs::create_directories(C("small"));
  std::optional<std::vector<int>> results = WithSmallDisk(C("small"), kDisk, [this] {
    uint16_t handle = 0;
    // An empty result makes the size check below fail when the create itself fails.
    if (pc::DosCreate("SMALL\\FULL.VOC", 0, handle)) return std::vector<int>{};
    const std::string chunk(8192, 'x');
    int taken = 0;
    uint32_t done = 0;
    for (int i = 0; i < kChunks; i++) {
      pc::DosWrite(handle, chunk.data(), uint32_t(chunk.size()), done);
      taken += int(done);
    }
    int32_t end = 0;
    pc::DosSeek(handle, 0, pc::DosSeekFrom::End, end);
    uint16_t later = pc::DosWrite(handle, chunk.data(), uint32_t(chunk.size()), done);
    int laterDone = int(done);
    uint16_t closed = pc::DosClose(handle);
    // In order: bytes taken, end position, code and count of the write after the loop, code from
    // closing, and the host file's size.
    return std::vector<int>{taken, end, later, laterDone, closed, int(fs::file_size(fs::path(C("small")) / "FULL.VOC"))};
  });
  // WithSmallDisk gives no value when it cannot set up the small disk, so the test is skipped
  // rather than failed.
  if (!results) GTEST_SKIP() << "no mount namespace for a small disk";
  ASSERT_EQ(results->size(), 6u);
  EXPECT_LE((*results)[1], kDisk) << "the length is what reached the disk";
  EXPECT_EQ((*results)[2], 0) << "a write on a full disk is short, not an error";
  EXPECT_EQ((*results)[3], 0) << "nothing more is taken after a lost write";
  EXPECT_EQ((*results)[4], pc::kDosDiskFull);
  EXPECT_LT((*results)[5], (*results)[0]) << "the disk really filled";
}

// The read-only attribute blocks opening for writing, creating over it, deleting and writing
// through a read handle; the contents stay "keep".
TEST_F(DosFilesTest, ReadOnlyFilesAndAccessModesAreHonoured) {
  WriteHostFile(C("ro.voc"), "keep");
  ASSERT_EQ(pc::DosSetAttributes("RO.VOC", pc::kAttrReadOnly), 0);
  uint16_t handle;
  EXPECT_EQ(pc::DosOpen("RO.VOC", pc::DosAccess::ReadWrite, handle), pc::kDosAccessDenied);
  EXPECT_EQ(pc::DosOpen("RO.VOC", pc::DosAccess::Write, handle), pc::kDosAccessDenied);
  EXPECT_EQ(pc::DosCreate("RO.VOC", 0, handle), pc::kDosAccessDenied);
  EXPECT_EQ(pc::DosDelete("RO.VOC"), pc::kDosAccessDenied);
  handle = Open("RO.VOC", pc::DosAccess::Read);
  uint32_t done;
  EXPECT_EQ(pc::DosWrite(handle, "x", 1, done), pc::kDosAccessDenied);
  pc::DosClose(handle);
  EXPECT_EQ(ReadHostFile(C("ro.voc")), "keep");

  handle = 0;
  WriteHostFile(C("wo.voc"), "data");
  handle = Open("WO.VOC", pc::DosAccess::Write);
  char buffer[4];
  // A handle opened for writing alone refuses reads with access denied.
  EXPECT_EQ(pc::DosRead(handle, buffer, 4, done), pc::kDosAccessDenied);
  pc::DosClose(handle);
  fs::create_directories(C("folder"));
  // A directory can be neither opened nor created over as a file.
  EXPECT_EQ(pc::DosOpen("FOLDER", pc::DosAccess::Read, handle), pc::kDosAccessDenied);
  EXPECT_EQ(pc::DosCreate("FOLDER", 0, handle), pc::kDosAccessDenied);
}

TEST_F(DosFilesTest, AttributesComeFromTheHost) {
  WriteHostFile(C("plain.voc"), "p");
  WriteHostFile(C(".hidden"), "h");
  fs::create_directories(C("sub"));
  uint8_t attributes;
  struct Case {
    const char* path;
    uint8_t attributes;
  } cases[] = {{"PLAIN.VOC", pc::kAttrArchive}, {".HIDDEN", pc::kAttrArchive | pc::kAttrHidden}, {"sub", pc::kAttrDirectory}};
  for (const auto& c : cases) {
    ASSERT_EQ(pc::DosGetAttributes(c.path, attributes), 0) << c.path;
    EXPECT_EQ(attributes, c.attributes) << c.path;
  }
  EXPECT_EQ(pc::DosSetAttributes("PLAIN.VOC", pc::kAttrReadOnly | pc::kAttrArchive), 0);
  // The read-only bit is kept as the host's owner-write permission, cleared here and restored
  // below.
  EXPECT_EQ(fs::status(C("plain.voc")).permissions() & fs::perms::owner_write, fs::perms::none);
  pc::DosGetAttributes("PLAIN.VOC", attributes);
  EXPECT_EQ(attributes, pc::kAttrReadOnly | pc::kAttrArchive);
  EXPECT_EQ(pc::DosSetAttributes("PLAIN.VOC", pc::kAttrArchive), 0);
  EXPECT_NE(fs::status(C("plain.voc")).permissions() & fs::perms::owner_write, fs::perms::none);
  // The directory bit cannot be set on a file.
  EXPECT_EQ(pc::DosSetAttributes("PLAIN.VOC", pc::kAttrDirectory), pc::kDosAccessDenied);
  EXPECT_EQ(pc::DosGetAttributes("NONE.VOC", attributes), pc::kDosFileNotFound);
  // A missing file gives file not found, but a missing folder on its path gives path not found.
  EXPECT_EQ(pc::DosGetAttributes("NONE\\X.VOC", attributes), pc::kDosPathNotFound);
}

TEST_F(DosFilesTest, DateAndTimeStampsRoundTrip) {
  uint16_t handle;
  ASSERT_EQ(pc::DosCreate("STAMP.VOC", 0, handle), 0);
  Write(handle, "x");
  const uint16_t date = pc::DosPackDate(2023, 7, 15), time = pc::DosPackTime(13, 45, 30);
  ASSERT_EQ(pc::DosSetFileTime(handle, date, time), 0);
  pc::DosClose(handle);
  handle = Open("stamp.voc", pc::DosAccess::Read);
  uint16_t gotDate, gotTime;
  ASSERT_EQ(pc::DosGetFileTime(handle, gotDate, gotTime), 0);
  pc::DosClose(handle);
  EXPECT_EQ(gotDate, date);
  EXPECT_EQ(gotTime, time);
  // The date packs year - 1980 above bit 9, the month from bit 5 and the day below: (43 << 9) | (7
  // << 5) | 15 = 22255.
  EXPECT_EQ(date, ((2023 - 1980) << 9) | (7 << 5) | 15);
  // Seconds are kept in two-second steps, so 30 seconds packs as 15: (13 << 11) | (45 << 5) | 15 =
  // 28079.
  EXPECT_EQ(time, (13 << 11) | (45 << 5) | 15);
  pc::DosFindData found;
  ASSERT_EQ(pc::DosFindFirst("STAMP.VOC", 0, found), 0);
  EXPECT_EQ(found.date, date);
  EXPECT_EQ(found.time, time);
  EXPECT_EQ(found.size, 1u);
}

// "sub/inner.voc" also creates the SUB folder; names come back in upper case.
TEST_F(DosFilesTest, FindMatchesNameAndExtensionSeparatelyAsDosDoes) {
  for (const char* name : {"SONG.VOC", "song2.voc", "README", "notes.txt", "archive.tar.gz", ".hidden", "sub/inner.voc"}) {
    WriteHostFile(C(name), "x");
  }
  const uint8_t dirs = pc::kAttrDirectory, hidden = pc::kAttrHidden;
  using Names = std::vector<std::string>;
  struct Case {
    const char* pattern;
    uint8_t attributes;
    Names names;
  } cases[] = {
      {"*.*", 0, {"ARCHIVE.TAR.GZ", "NOTES.TXT", "README", "SONG.VOC", "SONG2.VOC"}},
      {"*.VOC", 0, {"SONG.VOC", "SONG2.VOC"}},
      {"song?.voc", 0, {"SONG.VOC", "SONG2.VOC"}},
      {"S*.V*", 0, {"SONG.VOC", "SONG2.VOC"}},
      {"*", 0, {"README"}},
      {"*.", 0, {"README"}},
      {"*.GZ", 0, {"ARCHIVE.TAR.GZ"}},
      {"Notes.Txt", 0, {"NOTES.TXT"}},
      {"*.*", dirs, {"ARCHIVE.TAR.GZ", "NOTES.TXT", "README", "SONG.VOC", "SONG2.VOC", "SUB"}},
      {"*.*", hidden, {".HIDDEN", "ARCHIVE.TAR.GZ", "NOTES.TXT", "README", "SONG.VOC", "SONG2.VOC"}},
      {"SUB\\*.*", dirs, {".", "..", "INNER.VOC"}},
      {"*.*", pc::kAttrVolume, {"#18"}},
      {"*.WAV", 0, {"#18"}},
      {"NOTHING.TXT", 0, {"#2"}},
      {"NOSUCH\\*.*", 0, {"#3"}},
      {"D:\\*.*", 0, {"#18"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Find(c.pattern, c.attributes), c.names) << c.pattern;
}

TEST_F(DosFilesTest, UnusualHostNamesPassThroughAndOpenAgainFromTheirFoundName) {
  // A space, UTF-8 bytes, a 124-character name and punctuation; each file holds its own name, so
  // the contents identify which file a found name reopened.
  const std::string names[] = {"my song.voc", "\xC3\xA9t\xC3\xA9.voc", std::string(120, 'L') + ".voc", "a+b,c;d=e[1].voc"};
  for (const std::string& name : names) {
    uint16_t handle;
    ASSERT_EQ(pc::DosCreate(name, 0, handle), 0) << name;
    Write(handle, name);
    pc::DosClose(handle);
  }
  pc::DosFindData found;
  ASSERT_EQ(pc::DosFindFirst("*.VOC", 0, found), 0);
  int seen = 0;
  do {
    uint16_t handle = Open(found.name, pc::DosAccess::Read);
    std::string contents = Read(handle, 1000);
    pc::DosClose(handle);
    // The size a search reports equals the bytes read back through the found name.
    EXPECT_EQ(contents.size(), found.size);
    EXPECT_TRUE(std::find(std::begin(names), std::end(names), contents) != std::end(names)) << found.name;
    seen++;
  } while (pc::DosFindNext(found) == 0);
  EXPECT_EQ(seen, 4);
}

TEST_F(DosFilesTest, DanglingLinksAreInvisibleAndNeverWrittenThrough) {
  const std::string target = scratch.Path("outside-target.voc");
  // The link points at a file that does not exist, outside the drive's folder.
  fs::create_symlink(target, C("dangling.voc"));
  EXPECT_EQ(Find("*.*", 0), std::vector<std::string>{"#18"});
  uint16_t handle;
  EXPECT_EQ(pc::DosOpen("DANGLING.VOC", pc::DosAccess::Read, handle), pc::kDosFileNotFound);
  // Creating through the link is refused and its target is never made; deleting removes the link
  // itself.
  EXPECT_EQ(pc::DosCreate("DANGLING.VOC", 0, handle), pc::kDosAccessDenied);
  EXPECT_FALSE(fs::exists(target));
  EXPECT_EQ(pc::DosDelete("DANGLING.VOC"), 0);
  EXPECT_FALSE(fs::is_symlink(C("dangling.voc")));
}

TEST_F(DosFilesTest, DeleteAndRenameGiveDosCodes) {
  WriteHostFile(C("a.voc"), "a");
  WriteHostFile(C("b.voc"), "b");
  fs::create_directories(C("sub"));
  EXPECT_EQ(pc::DosRename("A.VOC", "D:\\A.VOC"), pc::kDosNotSameDevice);
  // Renaming onto an existing file is refused rather than replacing it.
  EXPECT_EQ(pc::DosRename("A.VOC", "B.VOC"), pc::kDosAccessDenied);
  EXPECT_EQ(pc::DosRename("NONE.VOC", "C.VOC"), pc::kDosFileNotFound);
  EXPECT_EQ(pc::DosRename("A.VOC", "NOSUCH\\A.VOC"), pc::kDosPathNotFound);
  // A rename that only changes case succeeds even though the two names match without regard to
  // case.
  EXPECT_EQ(pc::DosRename("a.voc", "A.VOC"), 0);  // a change of case only
  EXPECT_TRUE(fs::exists(C("A.VOC")));
  EXPECT_EQ(pc::DosRename("A.VOC", "SUB\\MOVED.VOC"), 0);
  EXPECT_EQ(ReadHostFile(C("sub/MOVED.VOC")), "a");
  EXPECT_EQ(pc::DosDelete("B.VOC"), 0);
  EXPECT_EQ(pc::DosDelete("B.VOC"), pc::kDosFileNotFound);
  EXPECT_EQ(pc::DosDelete("SUB"), pc::kDosAccessDenied);
  // Delete does not expand wildcards, so "*.VOC" is looked up as a plain name.
  EXPECT_EQ(pc::DosDelete("*.VOC"), pc::kDosFileNotFound);
}

TEST_F(DosFilesTest, DirectoriesAreMadeEnteredAndRemoved) {
  EXPECT_EQ(pc::DosMakeDirectory("WORK"), 0);
  EXPECT_TRUE(fs::is_directory(C("WORK")));
  // Making an existing folder again, in another case, is refused.
  EXPECT_EQ(pc::DosMakeDirectory("work"), pc::kDosAccessDenied);
  EXPECT_EQ(pc::DosMakeDirectory("NONE\\X"), pc::kDosPathNotFound);
  EXPECT_EQ(pc::DosChangeDirectory("work"), 0);
  std::string current;
  pc::DosGetCurrentDirectory(0, current);
  EXPECT_EQ(current, "WORK");
  uint16_t handle;
  ASSERT_EQ(pc::DosCreate("IN.VOC", 0, handle), 0);
  pc::DosClose(handle);
  EXPECT_TRUE(fs::exists(C("WORK/IN.VOC")));
  // The current directory cannot be removed, and a folder that still holds a file gives access
  // denied.
  EXPECT_EQ(pc::DosRemoveDirectory("\\WORK"), pc::kDosCurrentDirectory);
  EXPECT_EQ(pc::DosChangeDirectory("\\"), 0);
  EXPECT_EQ(pc::DosRemoveDirectory("WORK"), pc::kDosAccessDenied);  // not empty
  pc::DosDelete("WORK\\IN.VOC");
  EXPECT_EQ(pc::DosRemoveDirectory("WORK"), 0);
  EXPECT_EQ(pc::DosRemoveDirectory("WORK"), pc::kDosPathNotFound);

  // Each drive keeps its own current directory; "D:SUB" is relative to D:'s.
  fs::create_directories(D("sub/deeper"));
  // Changing D:'s directory leaves the current drive at 2, and D:'s directory is read back through
  // drive number 4.
  EXPECT_EQ(pc::DosChangeDirectory("D:SUB"), 0);
  EXPECT_EQ(pc::DosCurrentDrive(), 2);
  EXPECT_EQ(pc::DosChangeDirectory("D:DEEPER"), 0);
  pc::DosGetCurrentDirectory(4, current);
  EXPECT_EQ(current, "SUB\\DEEPER");
  WriteHostFile(D("sub/deeper/f.voc"), "f");
  // A file cannot be entered as a directory.
  EXPECT_EQ(pc::DosChangeDirectory("D:F.VOC"), pc::kDosPathNotFound);
  // "D:f.voc" is resolved against D:'s own current directory, SUB\DEEPER.
  EXPECT_EQ(pc::DosToHostPath("D:f.voc"), D("sub/deeper/f.voc"));
}

TEST_F(DosFilesTest, FreeSpaceFitsSixteenBitFields) {
  pc::DosFreeSpace space;
  ASSERT_EQ(pc::DosGetFreeSpace(3, space), 0);
  EXPECT_EQ(space.bytesPerSector, 512);
  // The cluster size stays within 32768 bytes so every figure fits a 16-bit field.
  EXPECT_LE(space.sectorsPerCluster * space.bytesPerSector, 32768);
  EXPECT_LE(space.freeClusters, space.totalClusters);
  EXPECT_GT(space.totalClusters, 0);
  // Drive 1 fails through the critical-error path, whose code is then fetched separately; drive 5
  // is simply invalid.
  EXPECT_EQ(pc::DosGetFreeSpace(1, space), pc::kDosFailedCritical);
  EXPECT_EQ(pc::DosTakeCriticalError(), pc::kCriticalDriveNotReady);
  EXPECT_EQ(pc::DosGetFreeSpace(5, space), pc::kDosInvalidDrive);
}

TEST_F(DosFilesTest, FoldersWithoutPermissionAreAccessDenied) {
  WriteHostFile(C("open/ok.voc"), "x");
  WriteHostFile(C("locked/inner.voc"), "x");
  // The folder gets no permissions at all; the calls run as an ordinary user, since host
  // permissions decide the outcome here.
  fs::permissions(C("locked"), fs::perms::none);
  std::vector<int> codes = AsOrdinaryUser([this] {
    uint16_t handle;
    int open = pc::DosOpen("OPEN\\OK.VOC", pc::DosAccess::Read, handle);
    if (open == 0) pc::DosClose(handle);
    int locked = pc::DosOpen("LOCKED\\INNER.VOC", pc::DosAccess::Read, handle);
    std::vector<std::string> found = Find("LOCKED\\*.*", 0);
    // The third entry is 1 when the search of the locked folder reports access denied, "#5".
    return std::vector<int>{open, locked, found == std::vector<std::string>{"#5"}};
  });
  EXPECT_EQ(codes, (std::vector<int>{0, pc::kDosAccessDenied, 1}));
}

}  // namespace
