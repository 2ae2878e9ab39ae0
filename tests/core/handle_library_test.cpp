/*
 * Tests the handle-based file routines on the emulated DOS of DosTest: creating, opening, reading,
 * writing, seeking, measuring and resizing files, and reading the program's path from the
 * environment. Failures show both in return values (-1 from a failed open, length or tell) and in
 * the global HandleError, which a successful call is seen to leave at 0. Upper-case DOS names
 * reach host files of other case through C(), so WORK.VOC finds work.voc. Each test opens and
 * closes its own handles.
 */
#include "util/handle_library.h"

#include <gtest/gtest.h>

#include "dos_fixture.h"
#include "pc/dos.h"
#include "util/pc_access.h"

namespace {

class HandleLibraryTest : public DosTest {};

// The raw bytes of a string, for comparing read buffers.
std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

TEST_F(HandleLibraryTest, CreateMakesAnEmptyFileAndTruncatesAnOldOne) {
  WriteHostFile(C("work.voc"), "old contents");
  CreateFile("WORK.VOC");
  CreateFile("FRESH.VOC");
  EXPECT_EQ(HandleError, 0);
  EXPECT_EQ(fs::file_size(C("work.voc")), 0u);
  EXPECT_EQ(fs::file_size(C("FRESH.VOC")), 0u);
}

TEST_F(HandleLibraryTest, OpenFailsWithMinusOneForNamesItCannotUse) {
  WriteHostFile(C("ro.voc"), "r");
  fs::permissions(C("ro.voc"), fs::perms::owner_read);
  fs::create_directories(C("folder"));
  // Each of these gives -1: an empty name, a missing file, a missing folder, a read-only file, a
  // folder, 5000 characters, and the A: and B: drives. The read-only case shows that the open asks
  // for write access.
  const std::string names[] = {"", "MISSING.VOC", "NOPATH\\X.VOC", "RO.VOC", "FOLDER", std::string(5000, 'n'), "A:\\X.VOC", "B:\\X.VOC"};
  for (const std::string& name : names) EXPECT_EQ(OpenFile(name), -1) << name.substr(0, 20);
  // A name longer than the 64 characters of DOS's own buffer is fine.
  const std::string longName = std::string(100, 'q') + ".voc";
  WriteHostFile(C(longName), "long");
  int16_t handle = OpenFile(longName);
  // Handles 0 to 4 are DOS's standard ones, so an opened file's handle is at least 5.
  EXPECT_GE(handle, 5);
  CloseFile(handle);
}

TEST_F(HandleLibraryTest, ACriticalErrorEndsTheRoutineAsAFailure) {
  EXPECT_EQ(OpenFile("A:\\SOUND.VOC"), -1);
  EXPECT_EQ(HandleError, kHandleCriticalError);
  EXPECT_EQ(pc::DosTakeCriticalError(), -1);  // answered inside the routine
  WriteHostFile(C("ok.voc"), "ok");
  int16_t handle = OpenFile("OK.VOC");
  // The next successful open puts HandleError back to 0.
  EXPECT_EQ(HandleError, 0);
  CloseFile(handle);
}

TEST_F(HandleLibraryTest, AShortReadFillsOnlyTheFrontOfTheBuffer) {
  WriteHostFile(C("short.voc"), "abc");
  int16_t handle = OpenFile("SHORT.VOC");
  // Eight bytes are asked for and three exist: only the front is filled, and HandleError reports a
  // short transfer.
  std::vector<uint8_t> buffer = Bytes("XXXXXXXX");
  ReadBytes(handle, buffer);
  EXPECT_EQ(buffer, Bytes("abcXXXXX"));
  EXPECT_EQ(HandleError, kHandleShortTransfer);
  std::string text = "----";
  SeekFile(handle, 1);
  ReadBytes(handle, text);
  // From position 1 the 4-character string receives b and c; at the end of the file, a read
  // changes nothing.
  EXPECT_EQ(text, "bc--");
  std::string none = "zz";
  ReadBytes(handle, none);
  EXPECT_EQ(none, "zz");
  CloseFile(handle);
}

TEST_F(HandleLibraryTest, WritesGoAtThePositionAndAnEmptyBufferLeavesTheFileAlone) {
  WriteHostFile(C("w.voc"), "0123456789");
  int16_t handle = OpenFile("W.VOC");
  SeekFile(handle, 3);
  WriteBytes(handle, std::string("abc"));
  // The write overwrites in place and moves the position past the written bytes, 3 + 3 = 6. The
  // file keeps its 10 bytes, and empty writes of either buffer type leave it alone.
  EXPECT_EQ(TellFile(handle), 6);
  WriteBytes(handle, std::vector<uint8_t>{});
  WriteBytes(handle, std::string());
  EXPECT_EQ(HandleLength(handle), 10);
  CloseFile(handle);
  EXPECT_EQ(ReadHostFile(C("w.voc")), "012abc6789");
}

TEST_F(HandleLibraryTest, LengthLeavesThePositionAndBadHandlesGiveMinusOne) {
  WriteHostFile(C("len.voc"), std::string(70000, 's'));
  int16_t handle = OpenFile("LEN.VOC");
  // 65540 lies beyond 16 bits, so the position is carried in 32 bits; asking for the length does
  // not move it.
  SeekFile(handle, 65540);
  EXPECT_EQ(HandleLength(handle), 70000);
  EXPECT_EQ(TellFile(handle), 65540);
  CloseFile(handle);
  // After the close the handle gives -1, as does handle -1. Seeking on handle 0 sets the
  // invalid-handle error.
  EXPECT_EQ(HandleLength(handle), -1);
  EXPECT_EQ(TellFile(handle), -1);
  EXPECT_EQ(TellFile(-1), -1);
  SeekFile(0, 10);
  EXPECT_EQ(HandleError, int16_t(pc::kDosInvalidHandle));
}

TEST_F(HandleLibraryTest, SetFileLengthExtendsOrCutsAndReportsWhatTheDirectorySays) {
  WriteHostFile(C("set.voc"), "0123456789");
  struct Case {
    int32_t wanted;
    int32_t reported;
    uint64_t size;
  } cases[] = {{100000, 100000, 100000}, {4, 4, 4}, {0, 0, 0}};
  for (const Case& c : cases) {
    int32_t length = c.wanted;
    // The length goes in as wanted and comes back as the size then reported: grown to 100000, cut
    // to 4, cut to 0.
    SetFileLength("set.VOC", length);
    EXPECT_EQ(length, c.reported);
    EXPECT_EQ(fs::file_size(C("set.voc")), c.size);
  }
  // A file that cannot be opened for writing keeps its size, and the caller learns it.
  WriteHostFile(C("ro.voc"), "12345");
  fs::permissions(C("ro.voc"), fs::perms::owner_read);
  int32_t length = 99;
  SetFileLength("RO.VOC", length);
  // A read-only file keeps its 5 bytes, and the length reports them. A missing file leaves the
  // length as passed and is not created. Both cases set HandleError.
  EXPECT_EQ(length, 5);
  EXPECT_NE(HandleError, 0);
  length = 7;
  SetFileLength("MISSING.VOC", length);
  EXPECT_EQ(length, 7);
  EXPECT_NE(HandleError, 0);
  EXPECT_FALSE(fs::exists(C("MISSING.VOC")));
}

// The path stored after the environment strings comes back as a C: path with backslashes. A
// program placed outside the folder given for C yields an empty string.
TEST_F(HandleLibraryTest, ProgramPathReadsThePathAfterTheEnvironment) {
  Boot("C=" + C(""), C(""), {"BLASTER=A220 I7 D1", "TMPORT=220"}, C("bin/tonmeld"));
  EXPECT_EQ(ProgramPath(), "C:\\bin\\tonmeld");
  Boot("C=" + C(""), C(""), {}, C("tonmeld"));
  EXPECT_EQ(ProgramPath(), "C:\\tonmeld");
  Boot("C=" + C(""), C(""), {"A=1"}, scratch.Path("outside/tonmeld"));
  EXPECT_EQ(ProgramPath(), "");
}

TEST_F(HandleLibraryTest, ProgramPathStopsInADamagedEnvironment) {
  uint16_t psp = pc::DosGetPsp();
  // The environment's segment is the little-endian word at offsets 0x2C and 0x2D of the PSP.
  uint16_t environment = uint16_t(PeekByte(psp, 0x2C) | (PeekByte(psp, 0x2D) << 8));
  // No double NUL anywhere in reach: the search gives up instead of running on.
  for (uint32_t i = 0; i < 0x11000; i++) PokeByte('x', uint16_t(i & 15), uint16_t(environment + (i >> 4)));
  PokeByte(environment & 0xFF, 0x2C, psp);  // the filling ran over the PSP's pointer
  PokeByte(environment >> 8, 0x2D, psp);
  EXPECT_EQ(ProgramPath(), "");
}

}  // namespace
