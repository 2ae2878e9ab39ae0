// The PC's command interpreter: the words a command line runs with, and a host program run,
// waited for, its output captured, and ended by Esc.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "outside_program.h"
#include "pc/command_interpreter.h"
#include "pc/dos.h"
#include "work_fixture.h"

namespace {

// SetUp writes a host program into the scratch bin folder that records the arguments it gets.
// `tool` holds its path for the tests to run.
class CommandInterpreterTest : public CoreWorkFileTest {
 protected:
  void SetUp() override {
    CoreWorkFileTest::SetUp();
    tool = WriteArgumentsProgram(scratch.Path("bin"));
  }
  // The second and third fields are the offset and length of the DOS path inside the text. For
  // example, Line("play ", "C:\\A.WAV") gives offset 5 and length 8.
  pc::CommandLine Line(const std::string& before, const std::string& path, const std::string& after = "") {
    return {before + path + after, before.size(), path.size()};
  }
  // Presses the key once the recorder has said that it records.
  void PressOnceRecording(const std::string& sign, host::KeyEvent key) {
    host::VirtualFrontend& front = program->machine.frontend;
    // Checks 20000 microseconds ahead on the virtual frontend's clock. If the sign file is still
    // missing, the call schedules itself again, so the key arrives only while the recorder runs.
    front.Schedule(front.NowMicros() + 20000, [this, sign, key](host::EventSink& s) {
      if (fs::exists(sign)) {
        s.OnKey(key);
      } else {
        PressOnceRecording(sign, key);
      }
    });
  }
  std::string tool;
};

TEST_F(CommandInterpreterTest, SplitsAtBlanksAndKeepsTheFileNameWhole) {
  // The name holds a blank, a quote, a semicolon and a shell substitution. Splitting at blanks or
  // passing it through a shell would break it into pieces.
  Put("SUB/my song's;$(touch X).wav", {});
  std::string song = Host("SUB/my song's;$(touch X).wav");
  struct Case {
    const char* what;
    pc::CommandLine line;
    std::vector<std::string> words;
  } cases[] = {
      {"a blank-separated name", Line("play  -q ", "C:\\SUB\\MY SONG'S;$(TOUCH X).WAV", " -d"),
       {"play", "-q", song, "-d"}},
      {"a name inside a word", Line("tool --in=", "C:\\SUB\\MY SONG'S;$(TOUCH X).WAV", ",x y"),
       {"tool", "--in=" + song + ",x", "y"}},
      {"a name that does not exist yet", Line("rec ", "C:\\SUB\\NEW FILE.VOC"), {"rec", Host("SUB/NEW FILE.VOC")}},
      {"no name marked", {"sox  a  b ", 0, 0}, {"sox", "a", "b"}},
  };
  // The cases cover three situations: a marked name glued to other text, where ",x y" still splits
  // into ",x" and "y"; a file that is missing from an existing folder, which still maps to its
  // host path; and no marked name (0, 0), where runs of blanks simply separate words.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string problem;
    EXPECT_EQ(pc::CommandWords(c.line, &problem), c.words);
    EXPECT_EQ(problem, "");
  }
  std::string problem;
  // When the folder of the marked name does not exist, no words come back and the problem quotes
  // the DOS path as written.
  EXPECT_TRUE(pc::CommandWords(Line("play ", "C:\\NO SUCH\\A.WAV"), &problem).empty());
  EXPECT_NE(problem.find("C:\\NO SUCH\\A.WAV"), std::string::npos) << problem;
}

TEST_F(CommandInterpreterTest, RunsTheProgramInTheCurrentFolderAndCapturesItsOutput) {
  Put("SUB/a b;'$(touch X)'.wav", {});
  // The current DOS folder decides two things: the folder the program runs in, as cwd.txt shows,
  // and where the message file named by the second argument is written.
  ASSERT_EQ(pc::DosChangeDirectory("C:\\SUB"), 0);
  pc::CommandOutcome outcome = pc::RunCommand(Line(tool + " -r 8000 ", "C:\\SUB\\A B;'$(TOUCH X)'.WAV"), "$player.msg");
  EXPECT_EQ(outcome.end, pc::CommandEnd::Finished);
  EXPECT_EQ(outcome.program, tool);
  // ArgumentsSeen gives one bracketed line per argument, so a name split at its blank would show
  // up as two lines.
  EXPECT_EQ(ArgumentsSeen(scratch.Path("bin")), "[-r]\n[8000]\n[" + Host("SUB/a b;'$(touch X)'.wav") + "]\n");
  EXPECT_EQ(ReadHostFile(scratch.Path("bin/cwd.txt")), Host("SUB") + "\n");
  // Both output streams go into the one message file, in this order.
  EXPECT_EQ(ReadHostFile(Host("SUB/$player.msg")), "to stdout\nto stderr\n");
  // No X in either folder shows that the $(touch X) inside the name never reached a shell.
  EXPECT_FALSE(fs::exists(Host("SUB/X")));
  EXPECT_FALSE(fs::exists(scratch.Path("bin/X")));
}

TEST_F(CommandInterpreterTest, AProgramThatCannotStartIsReported) {
  // Neither a bare name nor a full path that names no program starts. In each case the program
  // word comes back as given, with a problem text.
  for (const std::string& program : {std::string("tonmeld-no-such-player"), scratch.Path("bin/missing")}) {
    pc::CommandOutcome outcome = pc::RunCommand({program + " x", 0, 0}, "$player.msg");
    EXPECT_EQ(outcome.end, pc::CommandEnd::NotStarted);
    EXPECT_EQ(outcome.program, program);
    EXPECT_FALSE(outcome.problem.empty());
  }
}

TEST_F(CommandInterpreterTest, EscEndsTheProgramAsCtrlCWouldAndOtherKeysAreDropped) {
  std::string recorder = WriteSlowRecorder(scratch.Path("bin"));
  // Both keys wait for recorded.txt, so both arrive while the recorder runs. The empty keyboard
  // buffer checked later shows that Space was dropped rather than queued for the PC.
  PressOnceRecording(scratch.Path("bin/recorded.txt"), {host::Key::Space});
  PressOnceRecording(scratch.Path("bin/recorded.txt"), {host::Key::Escape});
  auto started = std::chrono::steady_clock::now();
  pc::CommandOutcome outcome = pc::RunCommand({recorder, 0, 0}, "$player.msg");
  EXPECT_EQ(outcome.end, pc::CommandEnd::Stopped);
  // The ten-second bound shows that Esc ended the run.
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
  // The recorder was asked to end, not killed: it could close its file.
  EXPECT_EQ(ReadHostFile(scratch.Path("bin/recorded.txt")), "recording\nfinished\n");
  EXPECT_TRUE(program->machine.machine->keyboard.buffer.empty());
}

}  // namespace
