// The real program, run headless from scripts in a folder the test makes: the title screen,
// the file window, choosing, changing directory, and the ways out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dos_fixture.h"
#include "host/folder_lock.h"
#include "host/png.h"
#include "run_process.h"

namespace {

constexpr uint32_t kCyan = 0x00AAAA;
constexpr uint32_t kBlue = 0x0000AA;

class FileScreenRun : public ::testing::Test {
 protected:
  // The sounds are text, not sound data, so any file the tests open is refused by the editor and
  // the file window comes back. other/more/far.wav is reached as D:\MORE\FAR.WAV because Run maps
  // D: to other/.
  void SetUp() override {
    for (const char* name : {"DEMO.VOC", "a.wav", "beat.mod", "voice.sam"}) {
      WriteHostFile(scratch.Path(std::string("sounds/") + name), "not much of a sound");
    }
    fs::create_directories(scratch.Root() / "sounds/sub");
    WriteHostFile(scratch.Path("sounds/sub/inner.voc"), "x");
    WriteHostFile(scratch.Path("other/more/far.wav"), "x");
  }
  // Runs the program in sounds/ with D: mapped to other/; the script first passes the
  // no-card notice.
  ProcessResult Run(const std::string& script, const std::vector<std::string>& tail = {}) {
    // The caller's script is appended after a fixed start: wait 300 ms, Enter to close the no-card
    // notice, then wait 1000 ms for the file window. Each test's own timings count from that
    // point.
    WriteHostFile(scratch.Path("script.txt"), "wait 300\nkey enter\nwait 1000\n" + script);
    std::vector<std::string> args = {"--headless", "--script", scratch.Path("script.txt")};
    args.insert(args.end(), tail.begin(), tail.end());
    // The working directory is sounds/, so the window opens there. C: maps to the host root.
    // TONMELD_CARD=none brings up the no-card notice that the script's first Enter passes.
    return RunProcess(TONMELD_BINARY, args, scratch.Path("sounds"),
                      {"TONMELD_DRIVES=C=/,D=" + scratch.Path("other"), "-TMDEFS", "TONMELD_CARD=none"});
  }
  std::string Dump(const std::string& name) { return ReadHostFile(scratch.Path(name)); }
  // The text row (1-based) of a dump.
  std::string Row(const std::string& dump, int row) {
    size_t at = 0;
    // Each pass moves just past the next newline. For example, Row("a\nb\nc", 3) gives at = 2,
    // then at = 4, and returns "c". On the last line find gives npos, and substr then takes
    // everything to the end.
    for (int r = 1; r < row && at != std::string::npos; r++) at = dump.find('\n', at) + 1;
    return dump.substr(at, dump.find('\n', at) - at);
  }
  ScratchFolder scratch;
};

// The lock is taken before the run starts, so the program meets a folder already held by another
// editor.
TEST_F(FileScreenRun, ShowsTheFolderAndQuitEndsWithTheTitleLines) {
  // Another editor works in sounds/: its work file is neither listed nor touched.
  WriteHostFile(scratch.Path("sounds/$$UNTIT.VOC"), "another editor's sound");
  host::FolderLock otherEditor;
  ASSERT_EQ(otherEditor.Take(scratch.Path("sounds"), "$$LOCK"), host::LockResult::Taken);
  ProcessResult r = Run("dump-text " + scratch.Path("list.txt") + "\nscreenshot " + scratch.Path("list.png") +
                        "\nkey esc\nwait 300\n");
  ASSERT_EQ(r.status, 0) << r.err;
  std::string dump = Dump("list.txt");
  EXPECT_NE(Row(dump, 2).find("Select Sound File"), std::string::npos) << dump;
  EXPECT_NE(Row(dump, 3).find("File Name:  *.VOC"), std::string::npos) << dump;
  // Row 5 carries both the current directory and the free-space figure.
  EXPECT_NE(Row(dump, 5).find("\\SOUNDS\\"), std::string::npos) << dump;
  EXPECT_NE(Row(dump, 5).find(" Free"), std::string::npos) << dump;
  // SUB and ".." are the directory list. [-C-] and [-D-] come from the two drives in
  // TONMELD_DRIVES.
  for (const char* shown : {"A.WAV", "BEAT.MOD", "DEMO.VOC", "VOICE.SAM", "SUB", "..", "[-C-]", "[-D-]"}) {
    EXPECT_NE(dump.find(shown), std::string::npos) << shown << "\n" << dump;
  }
  EXPECT_EQ(dump.find("UNTIT"), std::string::npos) << "the work file is never listed";
  EXPECT_NE(Row(dump, 16).find("Accept"), std::string::npos) << dump;
  EXPECT_NE(Row(dump, 16).find("Quit"), std::string::npos) << dump;
  EXPECT_NE(Row(dump, 19).find("Tonmeld Sound Editor"), std::string::npos) << dump;

  host::Picture picture;
  std::string error;
  ASSERT_TRUE(host::ReadPng(scratch.Path("list.png"), &picture, &error)) << error;
  // This indexes a 640-pixel-wide screenshot row by row. The mask keeps only the 24 RGB bits, so
  // it can be compared with kCyan and kBlue.
  auto at = [&](int x, int y) { return picture.pixels[size_t(y) * 640 + size_t(x)] & 0xFFFFFF; };
  EXPECT_EQ(at(600, 340), kCyan) << "the title band";
  EXPECT_EQ(at(320, 195), kBlue) << "inside the file window";

  // The whole of stdout is compared, including the space after "Editor" and the closing blank
  // line.
  EXPECT_EQ(r.out, "Initializing Soundcard...\nTonmeld Sound Editor \nV 6.2 (c) 2026 the Tonmeld developers\n\n");
  EXPECT_EQ(ReadHostFile(scratch.Path("sounds/$$UNTIT.VOC")), "another editor's sound");
  EXPECT_TRUE(fs::exists(scratch.Path("sounds/DEMO.VOC")));
}

TEST_F(FileScreenRun, FunctionKeysChangeTheColoursFromTheFileWindow) {
  // The dump is taken 300 ms after F1, and the same pixel as the title-band check is read.
  ProcessResult r = Run("key f1\nwait 300\nscreenshot " + scratch.Path("f1.png") + "\nkey esc\n");
  ASSERT_EQ(r.status, 0) << r.err;
  host::Picture picture;
  std::string error;
  ASSERT_TRUE(host::ReadPng(scratch.Path("f1.png"), &picture, &error)) << error;
  // F1 gives palette register 3, the title band's colour, the next colour of the counter.
  EXPECT_EQ(picture.pixels[340 * 640 + 600] & 0xFFFFFF, kBlue);
}

TEST_F(FileScreenRun, NoCardSwitchPrintsNothingBeforeTheWindow) {
  // With /i nothing is printed before the window. rfind(..., 0) == 0 checks that the output starts
  // with the title line.
  ProcessResult r = Run("key alt+c\nwait 300\n", {"/i"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.find("Initializing"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.rfind("Tonmeld Sound Editor", 0), 0u) << r.out;
}

// The run uses no script and a single drive, so the program ends on its own with status 1 and one
// line on stderr.
TEST_F(FileScreenRun, WithItsOwnFolderOnNoDriveTheProgramNamesTheDriveSettingAndEnds) {
  // Only the sounds are mapped: the program's own folder, with the icons, is out of reach.
  ProcessResult r = RunProcess(TONMELD_BINARY, {"--headless"}, scratch.Path("sounds"),
                               {"TONMELD_DRIVES=C=" + scratch.Path("sounds")});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "tonmeld: cannot start: no drive of TONMELD_DRIVES holds the program's folder " +
                       fs::path(TONMELD_BINARY).parent_path().string() + "\n")
      << r.err;
}

TEST_F(FileScreenRun, APatternIsKeptForTheNextDirectoryChange) {
  // alt+a is pressed with *.wav typed. The first dump shows the current list unchanged. The click
  // at column 61, row 7 then enters SUB, where the field still reads as typed and the list is
  // rebuilt for the new folder.
  ProcessResult r = Run("type *.wav\nkey alt+a\nwait 1000\ndump-text " + scratch.Path("mask.txt") +
                        "\nclickcell 61 7\nwait 1000\ndump-text " + scratch.Path("sub.txt") + "\nkey esc\n");
  ASSERT_EQ(r.status, 0) << r.err;
  std::string mask = Dump("mask.txt"), sub = Dump("sub.txt");
  EXPECT_NE(mask.find("BEAT.MOD"), std::string::npos) << "all nine kinds are still listed\n" << mask;
  EXPECT_NE(Row(sub, 5).find("\\SOUNDS\\SUB\\"), std::string::npos) << sub;
  EXPECT_NE(Row(sub, 3).find("*.wav"), std::string::npos) << "the pattern as typed\n" << sub;
  EXPECT_NE(sub.find("INNER.VOC"), std::string::npos) << sub;
  EXPECT_EQ(sub.find("BEAT.MOD"), std::string::npos) << sub;
}

TEST_F(FileScreenRun, ATypedPathChangesDriveAndDirectory) {
  // After the jump to D:\MORE, ".." is the first entry of the directory list, at row 6. The root
  // of D: holds only the folder MORE, hence "No files!".
  ProcessResult r = Run("type d:\\more\\*.*\nkey enter\nkey alt+a\nwait 1000\ndump-text " + scratch.Path("d.txt") +
                        "\nclickcell 61 6\nwait 1000\ndump-text " + scratch.Path("up.txt") + "\nkey esc\n");
  ASSERT_EQ(r.status, 0) << r.err;
  std::string d = Dump("d.txt"), up = Dump("up.txt");
  EXPECT_NE(Row(d, 5).find("D:\\MORE\\"), std::string::npos) << d;
  EXPECT_NE(d.find("FAR.WAV"), std::string::npos) << d;
  EXPECT_NE(Row(up, 5).find("D:\\ "), std::string::npos) << "'..' goes up to the root\n" << up;
  EXPECT_NE(up.find("MORE"), std::string::npos) << up;
  EXPECT_NE(up.find("No files!"), std::string::npos) << up;
}

TEST_F(FileScreenRun, ADoubleClickOpensOnlyWithinASecond) {
  // The file list's first entry (A.WAV) sits at column 5, row 6; DEMO.VOC is the third. The
  // editor's refusal chimes twice on the FM chip, some 2.6 seconds, then waits 22 ticks.
  ProcessResult r = Run("clickcell 6 8\nwait 1500\nclickcell 6 8\nwait 300\ndump-text " + scratch.Path("slow.txt") +
                        "\nclickcell 6 8\nwait 5000\ndump-text " + scratch.Path("opened.txt") + "\nkey esc\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(Row(Dump("slow.txt"), 3).find("DEMO.VOC"), std::string::npos) << "two slow clicks only choose\n"
                                                                            << Dump("slow.txt");
  std::string opened = Dump("opened.txt");
  EXPECT_NE(Row(opened, 3).find("*.VOC"), std::string::npos) << "opened, refused by the editor as no VOC file, and the window built anew\n" << opened;
  EXPECT_EQ(opened.find("SOUNDCARD"), std::string::npos) << "the no-card notice only comes the first time";
}

TEST_F(FileScreenRun, AFileThatCannotBeOpenedShowsTheErrorBoxAndTheWindowComesBack) {
  WriteHostFile(scratch.Path("sounds/LOCKED.VOC"), "x");
  // LOCKED.VOC loses every permission, while the scratch root and sounds/ get all permissions. The
  // folder stays listable for the ordinary user, but the file cannot be opened.
  fs::permissions(scratch.Path("sounds/LOCKED.VOC"), fs::perms::all, fs::perm_options::remove);
  fs::permissions(scratch.Root(), fs::perms::all, fs::perm_options::add);
  fs::permissions(scratch.Path("sounds"), fs::perms::all, fs::perm_options::add);
  // LOCKED.VOC is the fourth entry of the file list.
  std::vector<int> seen = AsOrdinaryUser([&] {
    // LOCKED.VOC sorts after A.WAV, BEAT.MOD and DEMO.VOC, hence row 9. The box is dumped 250 ms
    // after the double click, and again 2 s later once it has gone.
    ProcessResult r = Run("clickcell 6 9\nwait 100\nclickcell 6 9\nwait 250\ndump-text " + scratch.Path("box.txt") +
                          "\nwait 2000\ndump-text " + scratch.Path("back.txt") + "\nkey esc\n");
    std::string box = Dump("box.txt"), back = Dump("back.txt");
    // The bools become 0 or 1 so that all four outcomes are compared in one vector, and a failure
    // prints them together.
    return std::vector<int>{r.status, box.find("ERROR OPENING FILE") != std::string::npos,
                            back.find("Select Sound File") != std::string::npos,
                            back.find("ERROR OPENING FILE") == std::string::npos};
  });
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 1, 1}));
}

TEST_F(FileScreenRun, ACommandLineFileIsOpenedAtOnceAndAMissingOneIgnored) {
  // The refusal's two chimes and its pause take some four seconds.
  ProcessResult opened = Run("wait 5000\ndump-text " + scratch.Path("opened.txt") + "\nkey esc\n", {"demo.voc"});
  ASSERT_EQ(opened.status, 0) << opened.err;
  EXPECT_NE(Dump("opened.txt").find("Select Sound File"), std::string::npos)
      << "after the editor refused the file the cycle came round to the file window, without a second "
         "no-card notice\n"
      << Dump("opened.txt");
  // A file that does not exist is skipped, and the window appears at once, so no long wait is
  // needed.
  ProcessResult missing = Run("dump-text " + scratch.Path("missing.txt") + "\nkey esc\n", {"nothere.voc"});
  ASSERT_EQ(missing.status, 0) << missing.err;
  EXPECT_NE(Dump("missing.txt").find("Select Sound File"), std::string::npos) << Dump("missing.txt");
}

}  // namespace
