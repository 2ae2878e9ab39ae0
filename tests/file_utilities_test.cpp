// The file utilities dialog driven by scripted clicks and keys over a temporary C:\ (and a
// D: beside it): what each operation does to the files, and the words of every failure,
// each brought about by a real one.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "dialog_fixture.h"
#include "ui/file_utilities.h"

namespace {

// The dialog's window has its frame at screen column 16, row 5.
constexpr int kLeft = 16, kTop = 5;
enum Operation { kDelete, kRename, kCopy, kMove };
constexpr int kOperationColumns[] = {5, 15, 25, 35};

const Bytes kSong = {1, 2, 3, 4, 5, 6, 7, 8};

class FileUtilitiesTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    fs::create_directories(scratch.Root() / "d");
    pc::Machine().dos.driveRoots[3] = scratch.Path("d");
    Put("SONG.VOC", kSong);
  }
  std::string HostD(const std::string& name) const { return scratch.Path("d/" + name); }

  void Click(int column, int row) { ClickCell(kLeft + column + 1, kTop + row); }
  // Picks the operation, types the destination and presses the process text.
  void Order(Operation operation, const std::string& destination) {
    Click(kOperationColumns[operation], 1);
    if (!destination.empty()) Type(destination);
    Click(5, 7);
  }
  void Cancel() { Click(25, 7); }
  // The screen while a failure's notice stands, then the dialog is cancelled.
  std::vector<std::string> NoticeThenCancel() {
    std::vector<std::string> rows;
    Pause(500000);
    Snapshot(rows);
    Pause(2500000);
    Cancel();
    return rows;
  }
  int Run(const std::string& name = "SONG.VOC") { return FileUtilities("C:", "\\", name); }
};

TEST_F(FileUtilitiesTest, EachOperationDoesItsWorkAndClosesTheDialog) {
  fs::create_directories(Host("BOX"));
  struct Case {
    Operation operation;
    std::string destination;
    const char* gone;    // host file that no longer exists, or ""
    const char* holds;   // host file that holds the song afterwards
  };
  const Case cases[] = {
      {kDelete, "", "c/SONG.VOC", ""},
      {kRename, "TUNE.VOC", "c/SONG.VOC", "c/TUNE.VOC"},
      {kCopy, "D:\\COPY.VOC", "", "d/COPY.VOC"},
      {kCopy, "BOX", "", "c/BOX/SONG.VOC"},
      {kMove, "BOX", "c/SONG.VOC", "c/BOX/SONG.VOC"},
      {kMove, "C:\\", "", "c/SONG.VOC"},
      {kMove, "D:\\", "c/SONG.VOC", "d/SONG.VOC"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.destination + " by operation " + std::to_string(c.operation));
    Again();
    fs::create_directories(Host("BOX"));
    std::vector<std::string> rows;
    Snapshot(rows);
    Order(c.operation, c.destination);
    EXPECT_EQ(Run(), -1);
    EXPECT_TRUE(Shows(rows, "File Utilities: SONG.VOC"));
    if (*c.gone) {
      EXPECT_FALSE(fs::exists(scratch.Path(c.gone)));
    }
    if (*c.holds) {
      EXPECT_EQ(ReadHostFile(scratch.Path(c.holds)), std::string(kSong.begin(), kSong.end()));
    }
    EXPECT_FALSE(Shows(pc::TextCellRows(pc::Machine().video), "File Utilities"));
  }
}

TEST_F(FileUtilitiesTest, FailuresShowTheDosErrorsWordsAndKeepTheDialogOpen) {
  struct Case {
    std::string name;
    Operation operation;
    std::string destination;
    std::string text;
  };
  const Case cases[] = {
      {"GONE.VOC", kRename, "TUNE.VOC", "     File Not Found     "},
      {"SONG.VOC", kCopy, "NOWHERE\\X.VOC", "     Path Not Found     "},
      {"SONG.VOC", kRename, "NOWHERE\\X.VOC", "     Path Not Found     "},
      // Into the folder it is in: no file of that name is asked about, the copy meets itself.
      {"SONG.VOC", kCopy, "C:\\", "     File Can Not be Copied Onto Itself     "},
      {"SONG.VOC", kCopy, "Q:\\X.VOC", "     Invalid Disk Drive     "},
      {"SONG.VOC", kMove, "Q:\\", "     Invalid Disk Drive     "},
      {"SONG.VOC", kCopy, "A:\\X.VOC", "     Drive Not Ready     "},
      {"SONG.VOC", kRename, "D:\\X.VOC", "     DOS Error # 17 Encountered     "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.destination);
    Again();
    Order(c.operation, c.destination);
    std::vector<std::string> rows = NoticeThenCancel();
    EXPECT_EQ(Run(c.name), 0);
    EXPECT_TRUE(Shows(rows, c.text)) << rows[8];
    EXPECT_TRUE(Shows(rows, "File Utilities")) << "the dialog stays beneath the notice";
    EXPECT_EQ(Get("SONG.VOC"), kSong);
    EXPECT_GE(speaker.beeps, 1);
  }
}

TEST_F(FileUtilitiesTest, AFullDiskStopsTheCopyWithItsOwnWordsAndAMoveWithTheNumber) {
  Put("SONG.VOC", Bytes(20000, 77));
  struct Case {
    Operation operation;
    const char* text;
  };
  for (Case c : {Case{kCopy, "     Destination Disk Out of Space     "}, Case{kMove, "     DOS Error #-1 Encountered     "}}) {
    bool shown = WithFileSizeLimit(4096, [&] {
      Order(c.operation, "D:\\BIG.VOC");
      std::vector<std::string> rows = NoticeThenCancel();
      int result = Run();
      return result == 0 && Shows(rows, c.text) && Get("SONG.VOC") == Bytes(20000, 77);
    });
    EXPECT_TRUE(shown) << c.text;
  }
}

TEST_F(FileUtilitiesTest, AReadOnlyFolderDeniesAccess) {
  Put("LOCKED/OLD.VOC", kSong);
  fs::permissions(Host("LOCKED"), fs::perms::owner_read | fs::perms::owner_exec);
  if (access(Host("LOCKED").c_str(), W_OK) == 0) {
    fs::permissions(Host("LOCKED"), fs::perms::owner_all);
    GTEST_SKIP() << "this user may write into a read-only folder (root), so nothing denies access";
  }
  // Copy into it, move into it, delete from it: three openings of the dialog.
  Order(kCopy, "LOCKED\\NEW.VOC");
  std::vector<std::string> copying = NoticeThenCancel();
  EXPECT_EQ(Run(), 0);
  Order(kMove, "LOCKED");
  std::vector<std::string> moving = NoticeThenCancel();
  EXPECT_EQ(Run(), 0);
  Order(kDelete, "");
  std::vector<std::string> deleting = NoticeThenCancel();
  EXPECT_EQ(FileUtilities("C:", "\\LOCKED\\", "OLD.VOC"), 0);
  fs::permissions(Host("LOCKED"), fs::perms::owner_all);
  for (const auto* rows : {&copying, &moving, &deleting}) EXPECT_TRUE(Shows(*rows, "     Access Denied     ")) << (*rows)[8];
  EXPECT_EQ(Get("SONG.VOC"), kSong);
  EXPECT_EQ(Get("LOCKED/OLD.VOC"), kSong);
  EXPECT_FALSE(Has("LOCKED/NEW.VOC"));
}

// The question's window has its frame at screen column 24, row 9: the text on row 10 from
// column 25, "Overwrite" at column 26 and " Keep It " at column 46 of row 12.
constexpr size_t kQuestionText = 24;
constexpr int kQuestionWidth = 31;

TEST_F(FileUtilitiesTest, CopyOntoAnExistingFileAsksFirst) {
  Put("OLD.VOC", {9, 9});
  std::vector<std::string> question, kept;
  Order(kCopy, "OLD.VOC");
  Pause(500000);
  Snapshot(question);
  ClickCell(48, 12);  // " Keep It "
  Pause(300000);
  Snapshot(kept);
  Click(5, 7);  // the same order again, overwriting this time
  Pause(500000);
  ClickCell(28, 12);  // "Overwrite"
  EXPECT_EQ(Run(), -1);
  std::string centred = "    OLD.VOC Already On File";
  centred.resize(kQuestionWidth, ' ');
  EXPECT_EQ(question[9].substr(kQuestionText, kQuestionWidth), centred);
  EXPECT_TRUE(Shows(question, "Overwrite"));
  EXPECT_TRUE(Shows(question, " Keep It "));
  EXPECT_TRUE(Shows(kept, "File Utilities"));
  EXPECT_FALSE(Shows(kept, "Already On File"));
  EXPECT_EQ(Get("OLD.VOC"), kSong);
}

TEST_F(FileUtilitiesTest, TheQuestionKeepsTheEndOfALongDestination) {
  Put("LONGNAME.VOC", {9});
  // Nothing of the destination is a folder: "C:LONGNAME.VOC Already On File" is 30 long.
  Order(kCopy, "C:LONGNAME.VOC");
  std::vector<std::string> question;
  Pause(500000);
  Snapshot(question);
  Key(host::Key::Escape);  // Esc keeps the file
  Pause(200000);
  Cancel();
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(question[9].substr(kQuestionText, kQuestionWidth), ":LONGNAME.VOC Already On File  ");
  EXPECT_EQ(Get("LONGNAME.VOC"), Bytes{9});
}

TEST_F(FileUtilitiesTest, RefusalsSoundTheLowToneAndLeaveTheFilesAlone) {
  // A pattern, or an empty name that would stand for the whole directory, opens nothing.
  for (const char* name : {"*.VOC", "SONG.VO?", ""}) {
    Again();
    EXPECT_EQ(Run(name), 0);
    EXPECT_EQ(speaker.beeps, 1);
    EXPECT_FALSE(Shows(pc::TextCellRows(pc::Machine().video), "File Utilities"));
  }

  // Rename with no destination; a move onto what is no directory empties the field.
  Again();
  Order(kRename, "");
  Pause(300000);
  Order(kMove, "ELSEWHERE.VOC");
  std::vector<std::string> rows;
  Pause(300000);
  Snapshot(rows);
  Cancel();
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(speaker.beeps, 2);
  EXPECT_FALSE(Shows(rows, "ELSEWHERE")) << rows[9];
  EXPECT_TRUE(Shows(rows, "  Process MOVE  "));
  EXPECT_EQ(Get("SONG.VOC"), kSong);

  // Deleting a name that is no file counts as done; Esc closes with nothing done.
  Again();
  Order(kDelete, "");
  EXPECT_EQ(Run("NOTHING.VOC"), -1);
  Key(host::Key::Escape);
  EXPECT_EQ(Run(), 0);
  EXPECT_TRUE(Has("SONG.VOC"));
}

TEST_F(FileUtilitiesTest, ErrorTextsOfTheCodesNoFailureHereCanBringAbout) {
  const std::pair<int16_t, const char*> texts[] = {
      {19, "Disk Write-Protected"}, {25, "Seek Error"}, {26, "Unknown Media Type"},
      {27, "Sector Not Found"},     {31, "General Failure"}, {0, "DOS Error # 0 Encountered"},
      {-2, "DOS Error #-2 Encountered"}};
  for (const auto& [code, text] : texts) EXPECT_EQ(FileUtilityErrorText(code, false), text);
}

}  // namespace
