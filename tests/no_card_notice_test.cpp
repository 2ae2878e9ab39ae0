// The no-card notice: shown until a configuration file exists, closed by any key.
#include <gtest/gtest.h>

#include "dos_fixture.h"
#include "pc/video.h"
#include "test_program.h"
#include "ui/no_card_notice.h"
#include "ui/window_kit.h"

namespace {

// The program in C:\TM, run from there as from its build folder (its icons beside it) or
// installed (without them), with the user's configuration folder in C:\XDG.
struct NoCardScreen {
  // `scratch` is declared before `program`, so it already exists when Setup runs in the member
  // initialiser; swapping the two members would hand Setup an unbuilt folder. The body then puts
  // the screen into graphics mode for the notice.
  explicit NoCardScreen(bool installed = false) : program(Setup(installed)) {
    KitInit(7);
    SetScreenMode(pc::kGraphicsMode);
    DefineScreenWindow();
    HideWindowCursor(1);
  }
  // The C drive is the scratch c folder. The icon file beside the program is written only for a
  // build-folder run and left out when installed; the configuration home is C:\XDG in every case.
  pc::MachineSetup Setup(bool installed) {
    fs::create_directories(scratch.Root() / "c" / "TM");
    if (!installed) WriteHostFile(scratch.Path("c/TM/TONMELD.ICN"), "icons");
    pc::MachineSetup setup;
    setup.drives = "C=" + scratch.Path("c");
    setup.startDirectory = scratch.Path("c");
    setup.programPath = scratch.Path("c/TM/TONMELD");
    setup.environment = {"XDG_CONFIG_HOME=" + scratch.Path("c/XDG")};
    return setup;
  }
  std::vector<std::string> Rows() { return pc::TextCellRows(program.machine.machine->video); }

  ScratchFolder scratch;
  TestProgram program;
};

TEST(NoCardNotice, ExplainsWhatIsOffAndWaitsForAKey) {
  NoCardScreen s;
  std::vector<uint8_t> before = s.program.machine.machine->video.pages[0];
  std::vector<std::string> shown;
  host::VirtualFrontend& front = s.program.machine.frontend;
  // At 500 ms the callback first copies the text rows, while the notice is still up, and only then
  // presses space to close it.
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
  // The notice puts back the graphics page it covered.
  EXPECT_EQ(s.program.machine.machine->video.pages[0], before);
}

// The notice looks for the file where the start-up reads it from.
TEST(NoCardNotice, NothingOnceAConfigurationIsThere) {
  struct Case {
    const char* what;
    bool installed;
    std::string file;
  } cases[] = {
      {"beside the program in its build folder", false, "c/TM/tonmeld.cfg"},
      {"installed, saved by the user", true, "c/XDG/tonmeld/TONMELD.CFG"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NoCardScreen s(c.installed);
    // Thirty-two zero bytes are enough; the notice then returns at once, without the clock moving
    // and without touching the page.
    WriteHostFile(s.scratch.Path(c.file), std::string(32, '\0'));
    std::vector<uint8_t> before = s.program.machine.machine->video.pages[0];
    NoCardNotice();
    EXPECT_EQ(s.program.machine.frontend.NowMicros(), 0u);
    EXPECT_EQ(s.program.machine.machine->video.pages[0], before);
  }
}

TEST(NoCardNotice, AnInstalledProgramIgnoresAFileBesideItself) {
  NoCardScreen s(true);
  // A configuration beside the installed program is not where the start-up reads it, so the notice
  // still shows and waits for the key at 500 ms.
  WriteHostFile(s.scratch.Path("c/TM/TONMELD.CFG"), std::string(32, '\0'));
  s.program.machine.frontend.Schedule(500000, [](host::EventSink& sink) {
    host::KeyEvent space;
    space.key = host::Key::Character;
    space.character = U' ';
    sink.OnKey(space);
  });
  NoCardNotice();
  EXPECT_GE(s.program.machine.frontend.NowMicros(), 500000u) << "the notice waited for a key";
}

}  // namespace
