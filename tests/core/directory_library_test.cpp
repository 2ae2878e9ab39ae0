/*
 * Checks the DOS-style directory helpers against a booted DOS fixture whose C: and D: are host
 * folders: drive probing and selection, path completion, wildcard filling, file facts, disk space,
 * and wildcard delete, rename, move and copy. Each test builds host files through the fixture,
 * calls a helper that reports a DOS error code through an int16_t out-parameter, then checks that
 * code and the host files. Drive numbers passed to the helpers count from 1 for A:, with 0 meaning
 * the current drive, and the fixture starts on C:.
 */
#include "util/directory_library.h"

#include <gtest/gtest.h>

#include "dos_fixture.h"
#include "pc/dos.h"
#include "util/pc_access.h"
#include "work_fixture.h"

namespace {

class DirectoryLibraryTest : public DosTest {
 protected:
  // Gives the host file a DOS date stamp through a handle.
  void Stamp(const std::string& dosName, int year, int month, int day) {
    uint16_t handle;
    // A failing ASSERT_EQ here returns only from Stamp, so the calling test goes on without the
    // date set.
    ASSERT_EQ(pc::DosOpen(dosName, pc::DosAccess::Read, handle), 0);
    // The time of day is fixed at noon; only the date is checked by the tests.
    pc::DosSetFileTime(handle, pc::DosPackDate(year, month, day), pc::DosPackTime(12, 0, 0));
    pc::DosClose(handle);
  }
};

TEST_F(DirectoryLibraryTest, TestDriveKnowsFloppiesHardDrivesAndMissingOnes) {
  struct Case {
    int16_t drive;
    int16_t error;
  } cases[] = {{0, 0}, {1, 21}, {2, 15}, {3, 0}, {4, 0}, {5, 15}, {26, 15}, {27, 15}, {-1, 15}};
  for (const Case& c : cases) {
    // Starting from 99 means a call that leaves the error untouched fails the check.
    int16_t error = 99;
    TestDrive(c.drive, error);
    EXPECT_EQ(error, c.error) << "drive " << c.drive;
  }
  EXPECT_EQ(pc::DosTakeCriticalError(), -1);

  int16_t error;
  // A mapped floppy drive has a disk in it.
  fs::create_directories(scratch.Path("floppy"));
  // Boot takes a drive map and a current folder, so only A: and C: exist from here on, and A: now
  // has a host folder behind it.
  Boot("A=" + scratch.Path("floppy") + ",C=" + C(""), C(""));
  TestDrive(1, error);
  EXPECT_EQ(error, 0);
}

TEST_F(DirectoryLibraryTest, DrivesAreChangedOnlyWhenTheTestPasses) {
  int16_t error;
  // GetDrive counts from 1, so 3 is C:.
  EXPECT_EQ(GetDrive(error), 3);
  EXPECT_EQ(error, 0);
  SetDrive(4, error);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(GetDrive(error), 4);
  // Neither the diskless A: nor the absent B: becomes current, which the last check confirms by
  // still finding D:.
  SetDrive(1, error);
  EXPECT_EQ(error, 21);
  SetDrive(2, error);
  EXPECT_EQ(error, 15);
  EXPECT_EQ(GetDrive(error), 4);
}

TEST_F(DirectoryLibraryTest, ChangeDirectoryTestsTheDriveFirst) {
  fs::create_directories(D("sounds"));
  int16_t error;
  // Changing directory on D: sets D:'s own current folder and leaves the current drive where it
  // was, which is why NEW below is made on C:.
  ChangeDirectory("D:\\SOUNDS", error);
  EXPECT_EQ(error, 0);
  std::string current;
  pc::DosGetCurrentDirectory(4, current);
  EXPECT_EQ(current, "SOUNDS");
  EXPECT_EQ(pc::DosCurrentDrive(), 2);
  ChangeDirectory("A:\\", error);
  EXPECT_EQ(error, 21);
  ChangeDirectory("E:\\", error);
  EXPECT_EQ(error, 15);
  ChangeDirectory("NOSUCH", error);
  EXPECT_EQ(error, 3);
  MakeDirectory("NEW", error);
  EXPECT_EQ(error, 0);
  EXPECT_TRUE(fs::is_directory(C("NEW")));
  // Making a folder that already exists gives 5.
  MakeDirectory("NEW", error);
  EXPECT_EQ(error, 5);
}

TEST_F(DirectoryLibraryTest, PathsAreCompletedWithDriveAndCurrentDirectory) {
  fs::create_directories(C("work/takes"));
  fs::create_directories(D("box"));
  // C:'s current folder becomes WORK and D:'s becomes BOX, so relative names complete against
  // these.
  ASSERT_EQ(pc::DosChangeDirectory("WORK"), 0);
  ASSERT_EQ(pc::DosChangeDirectory("D:\\BOX"), 0);
  // Writing a file inside it makes .dotdir a host folder.
  WriteHostFile(C("work/.dotdir/x"), "x");
  // Relative names take the drive and its current folder, and a leading backslash starts at the
  // root. Drive letters and name case are kept, and slashes become backslashes. An existing
  // folder, root included, gains \*.*, yet .dotdir stays bare although it is a folder too.
  struct Case {
    const char* path;
    const char* completed;
  } cases[] = {
      {"song.voc", "C:\\WORK\\song.voc"},
      {"\\song.voc", "C:\\song.voc"},
      {"d:song.voc", "d:\\BOX\\song.voc"},
      {"D:\\song.voc", "D:\\song.voc"},
      {"takes", "C:\\WORK\\takes\\*.*"},
      {"C:\\WORK", "C:\\WORK\\*.*"},
      {"takes\\*.voc", "C:\\WORK\\takes\\*.voc"},
      {"take?", "C:\\WORK\\take?"},
      {"takes/a.voc", "C:\\WORK\\takes\\a.voc"},
      {".dotdir", "C:\\WORK\\.dotdir"},
      {"C:\\", "C:\\*.*"},
      {"D:\\", "D:\\*.*"},
  };
  for (const Case& c : cases) EXPECT_EQ(CompletePath(c.path), c.completed) << c.path;
}

TEST_F(DirectoryLibraryTest, WildcardsAreFilledFromTheFoundName) {
  struct Case {
    const char* destination;
    const char* found;
    const char* result;
  } cases[] = {
      {"C:\\X\\*.BAK", "SONG.VOC", "C:\\X\\SONG.BAK"},
      {"C:\\X\\?A??.*", "SONG.VOC", "C:\\X\\SANG.VOC"},
      {"C:\\X\\NEW.TXT", "SONG.VOC", "C:\\X\\NEW.TXT"},
      {"C:\\X\\*.*", "README", "C:\\X\\README"},
      {"C:\\X\\*.?", "A.TXT", "C:\\X\\A.T"},
      {"C:\\X\\*.*", "ARCHIVE.TAR.GZ", "C:\\X\\ARCHIVE.TAR.GZ"},
      {"C:\\X\\K*.WAV", "SONG.VOC", "C:\\X\\KONG.WAV"},
      {"C:\\X\\????????.??", "AB.VOC", "C:\\X\\AB.VO"},
  };
  for (const Case& c : cases) EXPECT_EQ(FillWildcards(c.destination, c.found), c.result) << c.destination;
}

TEST_F(DirectoryLibraryTest, FileInfoReportsAttributesLengthAndDate) {
  WriteHostFile(C("take.voc"), std::string(1234, 't'));
  // The date set here through a DOS handle comes back as FileInfo's day, month and year.
  Stamp("TAKE.VOC", 1996, 3, 28);
  int16_t error = 99;
  FileFacts facts = FileInfo("take.voc", error);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(facts.attributes, pc::kAttrArchive);
  EXPECT_EQ(facts.length, 1234);
  EXPECT_EQ(facts.day, 28);
  EXPECT_EQ(facts.month, 3);
  EXPECT_EQ(facts.year, 1996);
  // A read-only host file reports the read-only attribute on top of archive, and the name is found
  // in either case.
  fs::permissions(C("take.voc"), fs::perms::owner_read);
  EXPECT_EQ(FileInfo("TAKE.VOC", error).attributes, pc::kAttrArchive | pc::kAttrReadOnly);
  struct Case {
    const char* path;
    int16_t error;
  } failures[] = {{"MISSING.VOC", 2}, {"NOWHERE\\X.VOC", 3}, {"A:\\X.VOC", 21}, {"B:\\X.VOC", 15}};
  for (const Case& c : failures) {
    FileInfo(c.path, error);
    EXPECT_EQ(error, c.error) << c.path;
  }
}

TEST_F(DirectoryLibraryTest, DiskSpaceMultipliesTheClusterFigures) {
  int32_t total = -1, free = -1;
  int16_t error = 99;
  DiskSpace(0, total, free, error);
  EXPECT_EQ(error, 0);
  pc::DosFreeSpace space;
  ASSERT_EQ(pc::DosGetFreeSpace(0, space), 0);
  // This is the cluster size in bytes. The total must be exactly this times totalClusters, and the
  // free space can be no more than the total.
  int32_t cluster = space.sectorsPerCluster * space.bytesPerSector;
  EXPECT_EQ(total, cluster * int32_t(space.totalClusters));
  EXPECT_GT(total, 0);
  EXPECT_LE(free, total);
  DiskSpace(1, total, free, error);
  EXPECT_EQ(error, 21);
  // Drive 7 lies beyond every mapped drive.
  DiskSpace(7, total, free, error);
  EXPECT_EQ(error, 15);
}

// A disk mounted below the drive's root: the free space is that of the folder the drive is
// in, asked for by the current drive or by its number.
TEST_F(DirectoryLibraryTest, DiskSpaceMeasuresTheFileSystemOfTheDrivesCurrentFolder) {
  constexpr int32_t kSmallDisk = 1 << 20;
  fs::create_directories(C("small"));
  // WithSmallDisk runs the lambda with a 1 MiB file system mounted at C:\SMALL. It gives its
  // result, or nothing when it cannot mount.
  std::optional<std::vector<int>> measured = WithSmallDisk(C("small"), kSmallDisk, [] {
    std::vector<int> free;
    int32_t total = 0, bytes = 0;
    int16_t error = 0;
    // The readings are pushed in this order: root by drive 0, root by drive 3, SMALL by drive 0,
    // then SMALL by drive 3.
    for (const char* folder : {"\\", "\\SMALL"}) {
      pc::DosChangeDirectory(folder);
      for (int16_t drive : {0, 3}) {
        DiskSpace(drive, total, bytes, error);
        // A failed call is marked -1 so it cannot pass for a measured size.
        free.push_back(error == 0 ? bytes : -1);
      }
    }
    return free;
  });
  if (!measured) GTEST_SKIP() << "no mount namespace for a small disk";
  ASSERT_EQ(measured->size(), 4u);
  EXPECT_GT((*measured)[0], kSmallDisk) << "the scratch folder's own disk";
  EXPECT_EQ((*measured)[1], (*measured)[0]);
  // Inside SMALL both drive numbers report the small disk's free space, exactly kSmallDisk.
  EXPECT_EQ((*measured)[2], kSmallDisk);
  EXPECT_EQ((*measured)[3], kSmallDisk);
}

TEST_F(DirectoryLibraryTest, DeleteRemovesEveryMatchingFileAndStopsAtTheFirstFailure) {
  // box/inner/z.voc also gives box a subfolder, which must survive deleting BOX.
  for (const char* name : {"a.tmp", "B.TMP", "keep.voc", "box/x.voc", "box/y.voc", "box/inner/z.voc"}) WriteHostFile(C(name), "x");
  int16_t error = 99;
  DeleteFiles("*.TMP", error);
  EXPECT_EQ(error, 0);
  EXPECT_FALSE(fs::exists(C("a.tmp")));
  EXPECT_FALSE(fs::exists(C("B.TMP")));
  EXPECT_TRUE(fs::exists(C("keep.voc")));
  // A directory stands for its files; its folders stay.
  DeleteFiles("BOX", error);
  EXPECT_EQ(error, 0);
  EXPECT_FALSE(fs::exists(C("box/x.voc")));
  EXPECT_TRUE(fs::exists(C("box/inner/z.voc")));
  // Nothing matches any more, which gives 18, no more files.
  DeleteFiles("*.TMP", error);
  EXPECT_EQ(error, 18);
  DeleteFiles("NONE.VOC", error);
  EXPECT_EQ(error, 2);
  DeleteFiles("NOWHERE\\*.*", error);
  EXPECT_EQ(error, 3);

  for (const char* name : {"r1.dat", "r2.dat", "r3.dat"}) WriteHostFile(C(name), "x");
  // The second of the three files becomes read-only.
  fs::permissions(C("r2.dat"), fs::perms::owner_read);
  DeleteFiles("*.DAT", error);
  // Deleting stops at r2 with 5, access denied: r1 is already gone and r3 is untouched.
  EXPECT_EQ(error, 5);
  EXPECT_FALSE(fs::exists(C("r1.dat")));
  EXPECT_TRUE(fs::exists(C("r2.dat")));
  EXPECT_TRUE(fs::exists(C("r3.dat")));
}

TEST_F(DirectoryLibraryTest, RenameFillsWildcardsAndStaysOnItsDrive) {
  for (const char* name : {"one.voc", "two.voc", "other.wav"}) WriteHostFile(C(name), name);
  int16_t error = 99;
  // Each .VOC keeps its found name with the extension BAK, and its contents stay the same.
  RenameFiles("*.VOC", "*.BAK", error);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(ReadHostFile(C("ONE.BAK")), "one.voc");
  EXPECT_EQ(ReadHostFile(C("TWO.BAK")), "two.voc");
  EXPECT_FALSE(fs::exists(C("one.voc")));
  // A destination on another drive gives 17 and renames nothing.
  RenameFiles("OTHER.WAV", "D:\\OTHER.WAV", error);
  EXPECT_EQ(error, 17);
  RenameFiles("*.BAK", "SAME.TXT", error);  // the second finds the name taken
  EXPECT_EQ(error, 5);
  // When no source matches, the result is 18.
  RenameFiles("*.NONE", "*.X", error);
  EXPECT_EQ(error, 18);
}

TEST_F(DirectoryLibraryTest, MoveKeepsNamesAndNeedsAnExistingDirectoryOnTheSameDrive) {
  for (const char* name : {"one.voc", "two.voc", "stay.wav"}) WriteHostFile(C(name), name);
  fs::create_directories(C("dest"));
  int16_t error = 99;
  // The moved files carry the upper-case names under which DOS finds them.
  MoveFiles("*.VOC", "DEST", error);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(ReadHostFile(C("dest/ONE.VOC")), "one.voc");
  EXPECT_TRUE(fs::exists(C("dest/TWO.VOC")));
  EXPECT_TRUE(fs::exists(C("stay.wav")));
  // A missing destination folder gives 3 and leaves the source in place.
  MoveFiles("STAY.WAV", "NOSUCH\\", error);
  EXPECT_EQ(error, 3);
  EXPECT_TRUE(fs::exists(C("stay.wav")));
  MoveFiles("STAY.WAV", "D:\\", error);
  EXPECT_EQ(error, 17);
}

TEST_F(DirectoryLibraryTest, CopyKeepsContentsAttributesAndDate) {
  std::string big(10000, '\0');
  // The byte values wrap around, so the 10000 bytes vary and a misplaced block would show.
  for (size_t i = 0; i < big.size(); i++) big[i] = char(i * 7);
  WriteHostFile(C("big.voc"), big);
  WriteHostFile(C("small.voc"), "small");
  Stamp("BIG.VOC", 2001, 9, 9);
  fs::permissions(C("small.voc"), fs::perms::owner_read);
  WriteHostFile(D("SMALL.VOC"), "old one");  // a writable file of that name is replaced
  // The existing D:\SMALL.VOC is writable before the copy.
  fs::permissions(D("SMALL.VOC"), fs::perms::owner_read | fs::perms::owner_write);
  int16_t error = 99;
  CopyFiles("*.VOC", "D:\\", error);
  EXPECT_EQ(error, 0);
  EXPECT_TRUE(ReadHostFile(D("BIG.VOC")) == big);
  EXPECT_EQ(ReadHostFile(D("SMALL.VOC")), "small");
  FileFacts facts = FileInfo("D:\\BIG.VOC", error);
  EXPECT_EQ(facts.year, 2001);
  EXPECT_EQ(facts.day, 9);
  // The read-only attribute of small.voc travels with its copy.
  EXPECT_EQ(FileInfo("D:\\SMALL.VOC", error).attributes, pc::kAttrArchive | pc::kAttrReadOnly);

  // The wildcard destination takes the found name, giving BIG.BAK.
  CopyFiles("BIG.VOC", "D:\\*.BAK", error);
  EXPECT_EQ(error, 0);
  EXPECT_TRUE(ReadHostFile(D("BIG.BAK")) == big);
  // A read-only destination is not overwritten.
  CopyFiles("small.voc", "D:\\", error);
  // The earlier copy made D:\SMALL.VOC read-only, so this second copy gives 5.
  EXPECT_EQ(error, 5);
}

TEST_F(DirectoryLibraryTest, ACopyThatFillsTheDiskReportsTooLittleSpace) {
  // The free space looks ample; the writes find the disk full all the same.
  WriteHostFile(C("big.voc"), std::string(20000, 'b'));
  // Inside WithFileSizeLimit the 20000-byte copy cannot be written in full, so CopyFiles must
  // answer kCopyNoSpace.
  bool noSpace = WithFileSizeLimit(4096, [] {
    int16_t error = 99;
    CopyFiles("BIG.VOC", "D:\\BIG.VOC", error);
    return error == kCopyNoSpace;
  });
  EXPECT_TRUE(noSpace);
  // The failed copy leaves its source unchanged.
  EXPECT_EQ(ReadHostFile(C("big.voc")), std::string(20000, 'b'));
}

TEST_F(DirectoryLibraryTest, CopyOntoItselfByAnotherNameIsRefusedAndWritesNothing) {
  fs::create_directories(C("work"));
  WriteHostFile(C("work/song.voc"), "precious");
  ASSERT_EQ(pc::DosChangeDirectory("WORK"), 0);
  // D: is a second name for C:\WORK.
  Boot("C=" + C("") + ",D=" + C("work"), C("work"));
  // The host symlink alias.voc points at the same file.
  fs::create_symlink(C("work/song.voc"), C("alias.voc"));
  // Every destination names song.voc itself: by full path, relatively, in another case, through
  // D:, through the symlink, or as the folder that completes to WORK\*.* and fills to SONG.VOC.
  const char* destinations[] = {"C:\\WORK\\SONG.VOC", "song.voc", "c:\\work\\Song.Voc", "D:\\SONG.VOC", "C:\\ALIAS.VOC",
                                "C:\\WORK"};
  for (const char* destination : destinations) {
    int16_t error = 99;
    CopyFiles("song.voc", destination, error);
    EXPECT_EQ(error, -2) << destination;
    EXPECT_EQ(ReadHostFile(C("work/song.voc")), "precious") << destination;
  }
}

TEST_F(DirectoryLibraryTest, CopyThatCannotFitIsRefusedBeforeWriting) {
  // Larger than any free space that DOS's 16-bit cluster counts can report.
  WriteHostFile(C("huge.voc"), "");
  fs::resize_file(C("huge.voc"), 0x7FFFFF00);
  int16_t error = 99;
  CopyFiles("HUGE.VOC", "D:\\", error);
  // -1 is the refusal that comes before any write, so no D:\HUGE.VOC appears.
  EXPECT_EQ(error, -1);
  EXPECT_FALSE(fs::exists(D("HUGE.VOC")));
}

TEST_F(DirectoryLibraryTest, CopyReportsMissingFilesAndDrives) {
  WriteHostFile(C("a.voc"), "a");
  struct Case {
    const char* source;
    const char* destination;
    int16_t error;
  } cases[] = {
      {"NONE.VOC", "D:\\", 2},  {"*.WAV", "D:\\", 18},     {"NOWHERE\\*.*", "D:\\", 3},
      {"A:\\X.VOC", "D:\\", 21}, {"A.VOC", "E:\\", 15},     {"A.VOC", "B:\\", 15},
      {"A.VOC", "D:\\NOWHERE\\", 3},
  };
  for (const Case& c : cases) {
    int16_t error = 99;
    CopyFiles(c.source, c.destination, error);
    EXPECT_EQ(error, c.error) << c.source << " -> " << c.destination;
  }
}

TEST_F(DirectoryLibraryTest, FoldersWithoutPermissionGiveAccessDenied) {
  WriteHostFile(C("open/a.voc"), "a");
  WriteHostFile(C("locked/a.voc"), "a");
  // The locked folder loses every permission.
  fs::permissions(C("locked"), fs::perms::none);
  std::vector<int> codes = AsOrdinaryUser([] {
    int16_t info = 99, deleted = 99, copied = 99;
    FileInfo("OPEN\\A.VOC", info);
    DeleteFiles("LOCKED\\*.*", deleted);
    CopyFiles("LOCKED\\A.VOC", "D:\\", copied);
    return std::vector<int>{info, deleted, copied};
  });
  // Reading inside the open folder still works, while deleting or copying from the locked one
  // gives 5, and the locked file survives.
  EXPECT_EQ(codes, (std::vector<int>{0, 5, 5}));
  EXPECT_TRUE(fs::exists(C("locked/a.voc")));
}

}  // namespace
