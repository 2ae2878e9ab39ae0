/*
 * Tests the DOS layer of a DosTest machine booted over scratch folders. They cover how host paths
 * and drive paths map to each other, how bad or escaping names turn into DOS error codes, which
 * floppy drives exist, what goes into the environment block and how paragraphs are allocated. Each
 * test sets up its files on the host first and calls Boot again when it needs different drives, so
 * the machine only sees the mapping it was booted with. The helpers below reduce each DOS call to
 * the one value the test compares.
 */
#include <gtest/gtest.h>

#include "dos_fixture.h"
#include "pc/dos.h"
#include "pc/memory.h"

namespace {

// Reduces an open for reading to its DOS error code, where 0 is success, and closes the handle
// again on success so that repeated cases do not pile up open handles.
uint16_t OpenCode(const std::string& path) {
  uint16_t handle = 0;
  uint16_t code = pc::DosOpen(path, pc::DosAccess::Read, handle);
  if (!code) pc::DosClose(handle);
  return code;
}

// The drive numbers here differ from DosCurrentDrive: 0 means the current drive and 3 means C:,
// while DosCurrentDrive reports C: as 2 and D: as 3. The path comes back with no drive and no
// leading backslash, so a root is "".
std::string CurrentDirectory(int drive = 0) {
  std::string path;
  EXPECT_EQ(pc::DosGetCurrentDirectory(drive, path), 0);
  return path;
}

// The BIOS equipment word: bit 0 says floppy drives are present and bits 6 and 7 hold their count
// minus one, so masking with 0xC1 gives 0x01 for one drive and 0x41 for two.
uint16_t EquipmentWord() { return pc::ReadMemoryWord(pc::kBiosEquipmentWord); }

std::string WithBackslashes(std::string path) {
  for (char& c : path) {
    if (c == '/') c = '\\';
  }
  return path;
}

// The start folder lies inside D:, so D: becomes current and its directory is shown upper-cased,
// while C: keeps its root.
TEST_F(DosTest, StartDirectoryBecomesTheCurrentDriveAndDirectory) {
  fs::create_directories(D("Sounds/new"));
  Boot("C=" + C("") + ",D=" + D(""), D("Sounds/new"));
  EXPECT_EQ(pc::DosCurrentDrive(), 3);
  EXPECT_EQ(CurrentDirectory(), "SOUNDS\\NEW");
  EXPECT_EQ(CurrentDirectory(3), "");  // C: stays at its root
}

// Drive letters are accepted in lower case, and entries without a letter and an equals sign, or
// with a digit for a letter, still leave a working machine. Because C: here is the whole scratch
// folder, a file in <scratch>/c is C:\c\a.voc.
TEST_F(DosTest, LongestMappingWinsAndCIsTheHostRootByDefault) {
  fs::create_directories(D("deep"));
  // C: maps the scratch folder and D: a folder inside it: D: is the closer drive.
  Boot("c=" + scratch.Path("") + ",d=" + D("") + ",junk,=x,9=/tmp", D("deep"));
  EXPECT_EQ(pc::DosCurrentDrive(), 3);
  EXPECT_EQ(CurrentDirectory(), "DEEP");
  EXPECT_EQ(pc::HostToDosPath(C("a.voc")), "C:\\c\\a.voc");

  // With no drives at all, C: becomes the host's root, so any absolute host path lies under it.
  Boot("", C(""));
  EXPECT_EQ(pc::DosCurrentDrive(), 2);
  EXPECT_EQ(pc::HostToDosPath("/tmp/a.voc"), "C:\\tmp\\a.voc");
  // The start folder, upper-cased as DOS shows it, below C:\.
  std::string expected = WithBackslashes(scratch.Path("c"));
  for (char& ch : expected) ch = char(std::toupper(static_cast<unsigned char>(ch)));
  // The host path starts with "/", which turns into the leading backslash that the current
  // directory never carries; substr(1) drops it.
  EXPECT_EQ(CurrentDirectory(), expected.substr(1));
}

// "a/b/../c.voc" is folded before the mapping. An empty result means no DOS path exists, either
// because no drive covers the file or because its name holds a character DOS cannot write.
// Non-ASCII bytes pass through unchanged.
TEST_F(DosTest, HostPathsBecomeDosPathsOnlyWhereADriveCoversThem) {
  struct Case {
    std::string host;
    std::string dos;
  } cases[] = {
      {C("song.voc"), "C:\\song.voc"},
      {C("a/b/../c.voc"), "C:\\a\\c.voc"},
      {D(""), "D:\\"},
      {scratch.Path("elsewhere.voc"), ""},    // above both drives
      {C("odd:name.voc"), ""},                // ":" cannot be written in DOS
      {C("my song \xC3\xA9.voc"), "C:\\my song \xC3\xA9.voc"},
  };
  // Each case is labelled with its host path, so a failure shows which one.
  for (const Case& c : cases) EXPECT_EQ(pc::HostToDosPath(c.host), c.dos) << c.host;
}

// The second and third files differ only in case. The exact spelling is preferred, and when there
// is none, as for "Take.wav", any spelling that matches without regard to case is used. Relative
// paths start from C:\.
TEST_F(DosTest, NamesMatchWithoutRegardToCaseAndPreferTheExactSpelling) {
  WriteHostFile(C("Sub/Song.voc"), "mixed");
  WriteHostFile(C("Sub/SONG.VOC"), "upper");
  WriteHostFile(C("Sub/take.WAV"), "wav");
  EXPECT_EQ(pc::DosToHostPath("C:\\SUB\\Song.voc"), C("Sub/Song.voc"));
  EXPECT_EQ(pc::DosToHostPath("c:\\sub\\SONG.VOC"), C("Sub/SONG.VOC"));
  EXPECT_EQ(pc::DosToHostPath("sub\\Take.wav"), C("Sub/take.WAV"));
  // A missing final name is kept as written, where a create would put it.
  EXPECT_EQ(pc::DosToHostPath("SUB\\New.Voc"), C("Sub/New.Voc"));
  // A missing directory gives no path, unlike a missing final name.
  EXPECT_EQ(pc::DosToHostPath("NOSUCH\\New.Voc"), "");
}

// ".." stops at the drive root, whether the path is absolute, relative or written with "/". The D:
// case would end inside C:'s folder on the host, yet it still fails, because it climbs out of D:.
TEST_F(DosTest, NoPathClimbsAboveItsDrive) {
  WriteHostFile(scratch.Path("secret.txt"), "outside");
  WriteHostFile(C("sub/inside.txt"), "inside");
  struct Case {
    const char* path;
    uint16_t code;
  } cases[] = {
      {"..\\secret.txt", pc::kDosPathNotFound},
      {"C:\\..\\secret.txt", pc::kDosPathNotFound},
      {"\\sub\\..\\..\\secret.txt", pc::kDosPathNotFound},
      {"sub/../../secret.txt", pc::kDosPathNotFound},
      {"D:..\\c\\sub\\inside.txt", pc::kDosPathNotFound},
      {"sub\\..\\sub\\.\\inside.txt", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(OpenCode(c.path), c.code) << c.path;
  // At the root, a change to ".." fails and the current directory stays at the root.
  EXPECT_EQ(pc::DosChangeDirectory(".."), pc::kDosPathNotFound);
  EXPECT_EQ(CurrentDirectory(), "");
}

// Every name is tried with both open and create. Afterwards C: must hold only "sub", which shows
// that no failed create left a file behind.
TEST_F(DosTest, BadNamesGiveDosErrorsAndTouchNothing) {
  WriteHostFile(C("sub/a.txt"), "a");
  struct Case {
    std::string path;
    uint16_t code;
  } cases[] = {
      {"a<b.txt", pc::kDosPathNotFound},
      {"a>b.txt", pc::kDosPathNotFound},
      {"a|b.txt", pc::kDosPathNotFound},
      {"a\"b.txt", pc::kDosPathNotFound},
      {"ab:c.txt", pc::kDosPathNotFound},
      {"a\x01z.txt", pc::kDosPathNotFound},
      {std::string("a\0b", 3), pc::kDosPathNotFound},
      {"*.txt", pc::kDosFileNotFound},
      {"s?b\\a.txt", pc::kDosPathNotFound},
      {"", pc::kDosFileNotFound},
      {"sub\\", pc::kDosFileNotFound},
      {std::string(300, 'x'), pc::kDosFileNotFound},
      {std::string(5000, 'x') + "\\a", pc::kDosPathNotFound},
      {"1:\\a.txt", pc::kDosInvalidDrive},
      {"Q:\\a.txt", pc::kDosInvalidDrive},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(OpenCode(c.path), c.code) << c.path;
    uint16_t handle;
    EXPECT_NE(pc::DosCreate(c.path, 0, handle), 0) << c.path;
  }
  size_t entries = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(C(""))) entries++;
  EXPECT_EQ(entries, 1u);  // only "sub"
}

// A: exists but has nothing mapped, so opening it fails critically and queues exactly one critical
// error, which is taken once and then reads as -1. B: does not exist at all.
TEST_F(DosTest, FloppyDrivesAreEmptyUnlessMapped) {
  EXPECT_EQ(EquipmentWord() & 0xC1, 0x01);  // one floppy drive
  EXPECT_EQ(OpenCode("A:\\X.VOC"), pc::kDosFailedCritical);
  EXPECT_EQ(pc::DosTakeCriticalError(), pc::kCriticalDriveNotReady);
  EXPECT_EQ(pc::DosTakeCriticalError(), -1);
  EXPECT_EQ(OpenCode("B:\\X.VOC"), pc::kDosInvalidDrive);
  EXPECT_EQ(pc::DosTakeCriticalError(), -1);  // B: was never touched

  fs::create_directories(scratch.Path("floppy"));
  WriteHostFile(scratch.Path("floppy/x.voc"), "x");
  Boot("B=" + scratch.Path("floppy"), C(""));
  EXPECT_EQ(EquipmentWord() & 0xC1, 0x41);  // two floppy drives
  EXPECT_EQ(OpenCode("B:\\X.VOC"), 0);
  EXPECT_EQ(OpenCode("A:\\X.VOC"), pc::kDosFailedCritical);
}

// The empty entry and the 40000-byte one are not kept, and a lookup must match the whole name, so
// "BLAST" does not find "BLASTER".
TEST_F(DosTest, EnvironmentBlockHoldsWhatFitsAndThePathOfTheProgram) {
  Boot("C=" + C(""), C(""),
       {"PATH=C:\\DOS", "", "HUGE=" + std::string(40000, 'h'), "BLASTER=A220 I5 D1 T6", "TMDEFS=NOFM"},
       C("bin/tonmeld"));
  EXPECT_EQ(pc::GetEnvironment("BLASTER"), "A220 I5 D1 T6");
  EXPECT_EQ(pc::GetEnvironment("TMDEFS"), "NOFM");
  EXPECT_EQ(pc::GetEnvironment("PATH"), "C:\\DOS");
  EXPECT_EQ(pc::GetEnvironment("HUGE"), "");
  EXPECT_EQ(pc::GetEnvironment("BLAST"), "");
  uint16_t psp = pc::DosGetPsp();
  // Offset 0x2C of the PSP holds the environment's segment. Its first byte being 'P' shows that
  // PATH, the first entry given, is stored first.
  uint16_t environment = pc::ReadMemoryWord(pc::LinearAddress(psp, 0x2C));
  EXPECT_EQ(pc::ReadMemory(pc::LinearAddress(environment, 0)), 'P');
}

// a starts the arena and b follows directly after it. An allocation that fails sets the segment to
// 0, and a size of 0 is refused.
TEST_F(DosTest, MemoryIsHandedOutInParagraphsFirstFit) {
  uint16_t a, b, c, d;
  ASSERT_EQ(pc::DosAllocate(0x100, a), 0);
  ASSERT_EQ(pc::DosAllocate(0x200, b), 0);
  EXPECT_EQ(a, pc::kDosArenaFirst);
  EXPECT_EQ(b, a + 0x100);
  EXPECT_EQ(pc::DosAllocate(0xA000, c), pc::kDosOutOfMemory);
  EXPECT_EQ(c, 0);
  EXPECT_EQ(pc::DosAllocate(0, c), pc::kDosOutOfMemory);
  EXPECT_EQ(pc::DosFree(a), 0);
  EXPECT_EQ(pc::DosFree(a), pc::kDosInvalidBlock);
  // 0x80 paragraphs fit into the 0x100 hole freed at a, so first fit reuses it and leaves 0x80
  // free there.
  ASSERT_EQ(pc::DosAllocate(0x80, c), 0);
  EXPECT_EQ(c, a);  // back in the hole
  uint16_t rest = pc::kDosArenaEnd - (b + 0x200);
  // rest fills the arena from the end of b to kDosArenaEnd exactly. After that the largest hole is
  // the 0x80 left at a+0x80, so 0x81 does not fit.
  ASSERT_EQ(pc::DosAllocate(rest, d), 0);
  EXPECT_EQ(d, b + 0x200);
  EXPECT_EQ(pc::DosAllocate(0x81, d), pc::kDosOutOfMemory);
}

}  // namespace
