// The file window's lists and name parsing, in a scratch folder mapped as drives C: and D:.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "dos_fixture.h"
#include "pc/dos.h"
#include "startup/initialise.h"
#include "test_program.h"
#include "ui/file_lists.h"
#include "ui/file_screen_buttons.h"

namespace {

// Each test works in a fresh scratch folder whose c and d subfolders become drives C: and D:.
class FileListsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(scratch.Root() / "c" / "sounds");
    fs::create_directories(scratch.Root() / "d");
  }
  // Boots a fresh machine and program with C: and D: mapped, starting in `start` below c/.
  void Boot(const std::string& start = "sounds") {
    // The old program is destroyed before the new one is built, so only one exists at a time.
    program.reset();
    pc::MachineSetup setup;
    setup.drives = "C=" + scratch.Path("c") + ",D=" + scratch.Path("d");
    setup.startDirectory = scratch.Path("c/" + start);
    program = std::make_unique<TestProgram>(setup);
    CreateTables();
  }
  void Touch(const std::string& relative) { WriteHostFile(scratch.Path(relative), "x"); }
  // Lists drive:directory as the file window would.
  void List(const std::string& drive, const std::string& directory) {
    Program().CurrentDrive = drive;
    Program().CurrentDirectory = directory;
    FillFileLists();
  }
  // Only the first FileNameCount entries are live; anything beyond the count is ignored.
  std::vector<std::string> Files() const {
    return {Program().FileNameList.begin(), Program().FileNameList.begin() + Program().FileNameCount};
  }
  std::vector<std::string> Directories() const {
    return {Program().DirectoryList.begin(), Program().DirectoryList.begin() + Program().DirectoryCount};
  }

  ScratchFolder scratch;
  std::unique_ptr<TestProgram> program;
};

// Nine extensions are listed, upper-cased and sorted, while the text file, the name without an
// extension and the $$-prefixed name are left out. The directory list puts .. first, then the
// subdirectories sorted, then one entry per drive; a directory named like a sound file stays a
// directory.
TEST_F(FileListsTest, ListsTheNineKindsSortedWithDirectoriesThenDrives) {
  for (const char* name : {"zeta.voc", "a.wav", "B.NTI", "c.mod", "d.sam", "e.snd", "f.8sv", "g.iff", "h.vox",
                           "notes.txt", "$$untit.voc", "noext"}) {
    Touch(std::string("c/sounds/") + name);
  }
  fs::create_directories(scratch.Root() / "c/sounds/sub");
  fs::create_directories(scratch.Root() / "c/sounds/Alpha.voc");  // a directory, whatever its name
  Boot();
  List("C:", "\\SOUNDS\\");
  EXPECT_EQ(Files(), (std::vector<std::string>{"A.WAV", "B.NTI", "C.MOD", "D.SAM", "E.SND", "F.8SV", "G.IFF",
                                               "H.VOX", "ZETA.VOC"}));
  EXPECT_EQ(Directories(), (std::vector<std::string>{"..", "ALPHA.VOC", "SUB", "[-A-]", "[-B-]", "[-C-]", "[-D-]"}));
}

// At a root there is no .. entry, and with no files the list holds the single placeholder No
// files!
TEST_F(FileListsTest, RootHasNoParentEntryAndAnEmptyFolderShowsNoFiles) {
  Boot("");
  List("D:", "\\");
  EXPECT_EQ(Files(), std::vector<std::string>{"No files!"});
  EXPECT_EQ(Directories(), (std::vector<std::string>{"[-A-]", "[-B-]", "[-C-]", "[-D-]"}));
}

// Listing changes D:'s current directory as the system sees it, but not the current drive; the
// directory query takes 4 for D:, and the drive query gives 2 for C:.
TEST_F(FileListsTest, ListingMakesThePlaceTheDrivesCurrentDirectory) {
  fs::create_directories(scratch.Root() / "d/music/old");
  Boot();
  List("D:", "\\MUSIC\\OLD\\");
  std::string directory;
  pc::DosGetCurrentDirectory(4, directory);
  EXPECT_EQ(directory, "MUSIC\\OLD");
  List("D:", "\\");
  pc::DosGetCurrentDirectory(4, directory);
  EXPECT_EQ(directory, "");
  EXPECT_EQ(pc::DosCurrentDrive(), 2) << "the current drive stays C:";
}

// The numbered names sort in creation order, so the 501 kept of the 530 run from S1000 to S1500.
TEST_F(FileListsTest, FileListStopsAt501Names) {
  for (int i = 0; i < 530; i++) Touch("c/sounds/s" + std::to_string(1000 + i) + ".voc");
  Boot();
  List("C:", "\\SOUNDS\\");
  ASSERT_EQ(Program().FileNameCount, kFileNameListBound + 1);
  EXPECT_EQ(Files().front(), "S1000.VOC");
  EXPECT_EQ(Files().back(), "S1500.VOC");
}

// With 230 subdirectories the list is full at its bound, yet .. stays first and the last four
// slots still hold the drives.
TEST_F(FileListsTest, AFullDirectoryListStillEndsWithEveryDrive) {
  for (int i = 0; i < 230; i++) fs::create_directories(scratch.Root() / ("c/sounds/d" + std::to_string(100 + i)));
  Boot();
  List("C:", "\\SOUNDS\\");
  std::vector<std::string> directories = Directories();
  ASSERT_EQ(int(directories.size()), kDirectoryListBound + 1);
  EXPECT_EQ(directories.front(), "..");
  EXPECT_EQ(std::vector<std::string>(directories.end() - 4, directories.end()),
            (std::vector<std::string>{"[-A-]", "[-B-]", "[-C-]", "[-D-]"}));
}

TEST_F(FileListsTest, TheCdRomDriveOfTheDefaultsIsNotTestedAndTakesTheLastResult) {
  Boot();
  // E: is not mapped; named twice as the CD-ROM drive it is not tested, and D:'s success counts.
  Program().DefaultsTable[0] = Program().DefaultsTable[6] = 5;
  List("C:", "\\SOUNDS\\");
  EXPECT_EQ(Directories(), (std::vector<std::string>{"..", "[-A-]", "[-B-]", "[-C-]", "[-D-]", "[-E-]"}));
  // Named only once, it is tested like any other drive.
  Program().DefaultsTable[6] = 0;
  List("C:", "\\SOUNDS\\");
  EXPECT_EQ(Directories().back(), "[-D-]");
}

// A long name is kept whole, non-ASCII bytes pass through while the ASCII letters are upper-cased,
// and a link whose target is missing is skipped.
TEST_F(FileListsTest, OddNamesAreListedOrSkippedWithoutHarm) {
  std::string longName = "a-rather-long-recording-name-from-today.voc";
  Touch("c/sounds/" + longName);
  Touch("c/sounds/caf\xc3\xa9.voc");
  fs::create_symlink(scratch.Path("c/sounds/gone.voc"), scratch.Path("c/sounds/broken.voc"));
  Boot();
  List("C:", "\\SOUNDS\\");
  EXPECT_EQ(Files(), (std::vector<std::string>{"A-RATHER-LONG-RECORDING-NAME-FROM-TODAY.VOC", "CAF\xc3\xa9.VOC"}));
}

TEST_F(FileListsTest, AnUnreadableFolderListsNoFiles) {
  Touch("c/sounds/locked/a.voc");
  Touch("c/sounds/b.voc");
  // The locked folder loses all owner and other permissions, while the folders above it gain read
  // and search for others, so the ordinary user can reach sounds but cannot read locked.
  fs::permissions(scratch.Root() / "c/sounds/locked", fs::perms::owner_all | fs::perms::others_all,
                  fs::perm_options::remove);
  fs::permissions(scratch.Root(), fs::perms::others_read | fs::perms::others_exec, fs::perm_options::add);
  for (const char* folder : {"c", "c/sounds"}) {
    fs::permissions(scratch.Root() / folder, fs::perms::others_read | fs::perms::others_exec, fs::perm_options::add);
  }
  std::vector<int> counts = AsOrdinaryUser([&] {
    Boot();
    List("C:", "\\SOUNDS\\");
    // readable confirms the child could list sounds at all, so the locked result below means
    // something.
    int readable = Program().FileNameCount == 1 && Program().FileNameList[0] == "B.VOC";
    List("C:", "\\SOUNDS\\LOCKED\\");
    // The locked folder still yields the No files! placeholder with a count of one, and keeps its
    // .. entry.
    return std::vector<int>{readable, Program().FileNameCount, Program().FileNameList[0] == "No files!",
                            Program().DirectoryList[0] == ".."};
  });
  ASSERT_EQ(counts.size(), 4u);
  EXPECT_EQ(counts[0], 1) << "the child could not read the scratch folder";
  EXPECT_EQ(counts[1], 1);
  EXPECT_EQ(counts[2], 1);
  EXPECT_EQ(counts[3], 1);
}

TEST_F(FileListsTest, ParseNameFieldSplitsDriveDirectoryAndName) {
  fs::create_directories(scratch.Root() / "d/sub");
  struct Case {
    std::string field, drive, directory, name;
  };
  const std::vector<Case> cases = {
      {"  *.wav   ", "C:", "\\SOUNDS\\", "*.WAV"},
      {"", "C:", "\\SOUNDS\\", "*.VOC"},
      {"d:\\music\\a.voc", "D:", "\\MUSIC\\", "A.VOC"},
      {"d:take.voc", "D:", "\\SUB\\", "TAKE.VOC"},
      {"C:\\", "C:", "\\", "*.VOC"},
      {"\\other\\", "C:", "\\OTHER\\", "*.VOC"},
  };
  Boot();
  pc::DosChangeDirectory("D:\\SUB");
  for (const Case& c : cases) {
    SetNameField(c.field);
    ParseNameField();
    EXPECT_EQ(Program().CurrentDrive, c.drive) << c.field;
    EXPECT_EQ(Program().CurrentDirectory, c.directory) << c.field;
    EXPECT_EQ(Program().ChosenName, c.name) << c.field;
    std::string shown = c.name;
    shown.resize(kNameFieldWidth, ' ');
    // The field is rewritten to the chosen name alone, padded to kNameFieldWidth.
    EXPECT_EQ(Program().NameField, shown) << c.field;
  }
}

TEST_F(FileListsTest, ParseNameFieldAtTheRootAndReadFolderPath) {
  fs::create_directories(scratch.Root() / "d/deep/er");
  Boot("");
  SetNameField("x.voc");
  ParseNameField();
  EXPECT_EQ(Program().CurrentDirectory, "\\");
  ReadFolderPath("D:");
  EXPECT_EQ(Program().CurrentDirectory, "\\");
  pc::DosChangeDirectory("D:\\DEEP\\ER");
  ReadFolderPath("D:");
  EXPECT_EQ(Program().CurrentDirectory, "\\DEEP\\ER\\");
}

TEST(FileScreenButtons, CaptionsAndShortcuts) {
  EXPECT_EQ(SelectCaption(FileWindowMode::Select), "Select");
  EXPECT_EQ(SelectCaption(FileWindowMode::Insert), "Insert");
  EXPECT_EQ(SelectCaption(FileWindowMode::MixIn), "Mix In");
  // Each pair is a key code and the button number expected; codes not mapped give 0.
  const std::vector<std::pair<int, int>> keys = {
      {0x1900, 4}, {0x1300, 5}, {0x1600, 6}, {0x3000, 7}, {0x1E00, 8}, {27, 9},
      {0x2E00, 0}, {0x1700, 0}, {13, 0},     {'p', 0},    {0, 0}};
  for (auto [key, button] : keys) EXPECT_EQ(FileScreenShortcut(key), button) << key;
}

}  // namespace
