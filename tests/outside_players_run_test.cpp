// The real program, run headless from scripts, with outside players set up in its
// configuration dialog: what a player is given when a file is played from the file window and
// from the editor, whatever the file's name holds, and the notice for a player that is not
// there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "dos_fixture.h"
#include "outside_program.h"
#include "run_process.h"
#include "sound_fixtures.h"

namespace {

// Names that a shell would split, quote or run.
constexpr const char* kOddWav = "it's; $(touch X).wav";
constexpr const char* kOddVoc = "odd name's; $(touch X).voc";

class OutsidePlayersRun : public ::testing::Test {
 protected:
  void SetUp() override {
    // The configuration file lives beside the program, so the program runs from a folder of
    // the test's own.
    fs::path binary(TONMELD_BINARY);
    fs::create_directories(scratch.Root() / "prog");
    std::error_code linkError;
    fs::create_hard_link(binary, scratch.Root() / "prog/tonmeld", linkError);
    if (linkError) fs::copy_file(binary, scratch.Root() / "prog/tonmeld");
    fs::copy_file(binary.parent_path() / "TONMELD.ICN", scratch.Root() / "prog/TONMELD.ICN");
    WriteArgumentsProgram(scratch.Path("bin"));
    WriteHostFile(scratch.Path(std::string("sounds/") + kOddWav), "RIFF, or not quite");
    voc_fixture::Bytes voc = voc_fixture::Join({voc_fixture::FileHeader(), voc_fixture::Sound(131, voc_fixture::Ramp(4000)), {0}});
    WriteHostFile(scratch.Path(std::string("sounds/") + kOddVoc), voc_fixture::AsText(voc));
  }

  // Runs the program in sounds/ with bin/ on the PATH; the first run passes the no-card
  // notice, which no longer shows once the configuration is saved.
  ProcessResult Run(const std::string& script) {
    std::string start = fs::exists(scratch.Path("prog/TONMELD.CFG")) ? "wait 500\n" : "wait 300\nkey enter\nwait 1000\n";
    WriteHostFile(scratch.Path("script.txt"), start + script + "wait 300\n");
    const char* path = std::getenv("PATH");
    return RunProcess(scratch.Path("prog/tonmeld"), {"--headless", "--script", scratch.Path("script.txt")},
                      scratch.Path("sounds"),
                      {"TONMELD_DRIVES=C=/", "-TMDEFS", "TONMELD_CARD=none", "-PATH",
                       "PATH=" + scratch.Path("bin") + ":" + (path ? path : "/usr/bin:/bin")});
  }
  // The file window's Config dialog with the WAV and VOC templates typed in and saved.
  std::string Configure(const std::string& wavPlayer, const std::string& vocPlayer, const std::string& look = "") {
    // Each text gets the time to be taken in before the next key: the type-ahead buffer
    // holds 15 keys.
    std::string typeVoc = vocPlayer.empty() ? "" : "type " + vocPlayer + "\nwait 500\n";
    return "key alt+b\nwait 300\ntype " + wavPlayer + "\nwait 500\nkey tab\nkey tab\n" + typeVoc + look +
           "clickcell 6 12\nwait 500\n";
  }
  std::string Host(const std::string& name) { return scratch.Path("sounds/" + name); }
  bool NoXAnywhere() {
    for (const char* folder : {"", "sounds", "bin", "prog"}) {
      if (fs::exists(scratch.Root() / folder / "X")) return false;
    }
    return true;
  }
  ScratchFolder scratch;
};

TEST_F(OutsidePlayersRun, TheFileWindowHandsTheFileNameAsOneArgument) {
  std::string look = "dump-text " + scratch.Path("dialog.txt") + "\n";
  ProcessResult r = Run(Configure("argsout %F", "argsout -r %R %F", look) + "key alt+n\ntype " + kOddWav +
                        "\nwait 500\nkey alt+p\nwait 3000\nkey esc\n");
  ASSERT_EQ(r.status, 0) << r.err;
  std::string dialog = ReadHostFile(scratch.Path("dialog.txt"));
  EXPECT_NE(dialog.find("External Player Configuration"), std::string::npos) << dialog;
  EXPECT_NE(dialog.find("External WAV Player Path"), std::string::npos) << dialog;
  EXPECT_EQ(ArgumentsSeen(scratch.Path("bin")), "[" + Host(kOddWav) + "]\n");
  EXPECT_EQ(ReadHostFile(scratch.Path("bin/cwd.txt")), scratch.Path("sounds") + "\n");
  EXPECT_TRUE(NoXAnywhere());
  EXPECT_FALSE(fs::exists(Host("$player.msg")));
  std::string config = ReadHostFile(scratch.Path("prog/TONMELD.CFG"));
  ASSERT_EQ(config.size(), 208u);
  EXPECT_EQ(config.substr(32, 44), "argsout %F" + std::string(34, ' '));
  EXPECT_EQ(config.substr(120, 44), "argsout -r %R %F" + std::string(28, ' '));
}

TEST_F(OutsidePlayersRun, TheEditorPlaysThroughThePlayerUnlessCtrlPTurnedItOff) {
  ASSERT_EQ(Run(Configure("argsout %F", "argsout -r %R %F") + "key esc\n").status, 0);
  std::string play = "key alt+n\ntype " + std::string(kOddVoc) + "\nwait 500\nkey alt+a\nwait 2000\n";
  // Off, played (by the card, which is not there), on again, played.
  ProcessResult r = Run(play + "key ctrl+p\nkey alt+p\nwait 1000\nkey ctrl+p\nkey alt+p\nwait 3000\n" + "dump-text " +
                        scratch.Path("editor.txt") + "\nkey esc\nwait 1500\nkey esc\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(ReadHostFile(scratch.Path("editor.txt")).find("ODD NAME"), std::string::npos) << "the editor was open";
  EXPECT_EQ(ReadHostFile(scratch.Path("bin/runs.txt")), "run\n");
  EXPECT_EQ(ArgumentsSeen(scratch.Path("bin")), "[-r]\n[8000]\n[" + Host(kOddVoc) + "]\n");
  EXPECT_TRUE(NoXAnywhere());
}

TEST_F(OutsidePlayersRun, APlayerThatIsNotThereIsNamedInANotice) {
  ProcessResult r = Run(Configure("tonmeld-no-such-player %F", "") + "key alt+n\ntype " + kOddWav +
                        "\nwait 500\nkey alt+p\nwait 500\ndump-text " + scratch.Path("notice.txt") + "\nwait 3000\nkey esc\n");
  ASSERT_EQ(r.status, 0) << r.err;
  std::string notice = ReadHostFile(scratch.Path("notice.txt"));
  EXPECT_NE(notice.find("  Could not start tonmeld-no-such-player  "), std::string::npos) << notice;
  EXPECT_FALSE(fs::exists(Host("$player.msg")));
}

TEST_F(OutsidePlayersRun, TheRecordDialogRecordsThroughTheRecorderWhenOneIsSet) {
  std::string configure = "key alt+b\nwait 300\nkey tab\nkey tab\nkey tab\nwait 300\ntype argsout -r %R %S %F\n"
                          "wait 500\nclickcell 6 12\nwait 500\n";
  ProcessResult r = Run(configure + "key alt+r\nwait 300\ntype REC\nwait 300\nkey tab\nwait 100\nkey tab\nwait 100\n"
                                    "key enter\nwait 2000\nkey esc\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(ArgumentsSeen(scratch.Path("bin")), "[-r]\n[12000]\n[MIC]\n[" + Host("REC.VOC") + "]\n");
  EXPECT_FALSE(fs::exists(Host("REC.VOC"))) << "the card recorded nothing beside the recorder";
}

}  // namespace
