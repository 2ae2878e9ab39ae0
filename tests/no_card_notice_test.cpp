// The no-card notice: shown until a configuration file exists, closed by any key.
#include <gtest/gtest.h>

#include "dos_fixture.h"
#include "pc/video.h"
#include "test_program.h"
#include "ui/no_card_notice.h"
#include "ui/window_kit.h"
#include "util/player_config.h"

namespace {

struct NoCardScreen {
  explicit NoCardScreen(const std::string& programPath) : program(Setup(programPath)) {
    KitInit(7);
    SetScreenMode(pc::kGraphicsMode);
    DefineScreenWindow();
    HideWindowCursor(1);
  }
  pc::MachineSetup Setup(const std::string& programPath) {
    fs::create_directories(scratch.Root() / "c" / "TM");
    pc::MachineSetup setup;
    setup.drives = "C=" + scratch.Path("c");
    setup.startDirectory = scratch.Path("c");
    setup.programPath = programPath.empty() ? "" : scratch.Path("c/" + programPath);
    return setup;
  }
  std::vector<std::string> Rows() { return pc::TextCellRows(program.machine.machine->video); }

  ScratchFolder scratch;
  TestProgram program;
};

TEST(NoCardNotice, TheConfigurationFileIsLookedForBesideTheProgram) {
  struct Case {
    std::string programPath, expected;
  } cases[] = {{"TM/TONMELD", "C:\\TM\\TONMELD.CFG"}, {"", "TONMELD.CFG"}};
  for (const Case& c : cases) {
    NoCardScreen s(c.programPath);
    EXPECT_EQ(ConfigurationFilePath(), c.expected) << c.programPath;
  }
}

TEST(NoCardNotice, ExplainsWhatIsOffAndWaitsForAKey) {
  NoCardScreen s("TM/TONMELD");
  std::vector<uint8_t> before = s.program.machine.machine->video.pages[0];
  std::vector<std::string> shown;
  host::VirtualFrontend& front = s.program.machine.frontend;
  front.Schedule(500000, [&](host::EventSink& sink) {
    shown = s.Rows();
    host::KeyEvent space;
    space.key = host::Key::Character;
    space.character = U' ';
    sink.OnKey(space);
  });
  NoCardNotice();
  ASSERT_EQ(shown.size(), 25u);
  EXPECT_NE(shown[4].find("SOUNDCARD NOT FOUND!"), std::string::npos) << shown[4];
  EXPECT_EQ(shown[6].substr(20, 32), "Tonmeld requires a Sound Blaster");
  EXPECT_EQ(shown[7].substr(20, 40), "or a true compatible. You can still edit");
  EXPECT_EQ(shown[8].substr(20, 37), "sound files, but the PLAY, RECORD and");
  EXPECT_EQ(shown[9].substr(20, 31), "SCOPE options will be disabled.");
  EXPECT_EQ(shown[11].substr(25, 28), "Press any key to continue...");
  EXPECT_GE(front.NowMicros(), 500000u);  // it waited for the key
  EXPECT_EQ(s.program.machine.machine->video.pages[0], before);
}

TEST(NoCardNotice, NothingOnceTheUserHasSavedAConfiguration) {
  NoCardScreen s("TM/TONMELD");
  WriteHostFile(s.scratch.Path("c/TM/tonmeld.cfg"), std::string(32, '\0'));
  std::vector<uint8_t> before = s.program.machine.machine->video.pages[0];
  NoCardNotice();
  EXPECT_EQ(s.program.machine.frontend.NowMicros(), 0u);
  EXPECT_EQ(s.program.machine.machine->video.pages[0], before);
}

}  // namespace
