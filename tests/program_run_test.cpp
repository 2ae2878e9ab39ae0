// The editor as a user runs it: headless with a script, its options and its ways out.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "host/png.h"
#include "host/wav_file.h"
#include "run_process.h"

namespace fs = std::filesystem;

namespace {

// A temporary folder named after the process and the test, emptied on entry and removed on
// destruction, so runs of different tests never share files.
struct RunFolder {
  RunFolder() {
    path = fs::temp_directory_path() / ("tonmeld-run-" + std::to_string(getpid()) + "-" +
                                        testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(path);
    fs::create_directories(path);
  }
  ~RunFolder() { fs::remove_all(path); }
  // Returns the full path of the written file.
  std::string Write(const std::string& name, const std::string& text) {
    std::ofstream(path / name) << text;
    return (path / name).string();
  }
  fs::path path;
};

TEST(EditorRun, HeadlessScriptShowsTheScreenAndQuitsThroughTheNormalExit) {
  RunFolder dir;
  std::string shot = (dir.path / "screen.png").string();
  // The title screen comes after the card's detection, some two seconds of the PC's time.
  std::string script = dir.Write("s.txt", "wait 3000\nscreenshot " + shot + "\nquit\n");
  ProcessResult r = RunProcess(TONMELD_BINARY, {"--headless", "--script", script});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("Tonmeld"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("V 6.2 "), std::string::npos) << r.out;
  host::Picture picture;
  std::string error;
  ASSERT_TRUE(host::ReadPng(shot, &picture, &error)) << error;
  // 640 × 350 is the size of a screenshot.
  ASSERT_EQ(picture.pixels.size(), 640u * 350u);
  // The title screen's band is cyan in the default palette.
  EXPECT_EQ(picture.pixels[340 * 640 + 600], 0x00AAAAu);
}

TEST(EditorRun, AScriptErrorNamesTheLineAndNothingRuns) {
  RunFolder dir;
  std::string script = dir.Write("bad.txt", "wait 10\n\nkey nosuchkey\n");
  ProcessResult r = RunProcess(TONMELD_BINARY, {"--headless", "--script", script});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("line 3: unknown key 'nosuchkey'"), std::string::npos) << r.err;
  // The script is checked before the program starts, so nothing reaches standard output.
  EXPECT_EQ(r.out, "");
}

TEST(EditorRun, BadOptionsAndMissingFilesAreRefusedClearly) {
  const struct {
    std::vector<std::string> args;
    int status;
    const char* says;
  } cases[] = {
      {{"--frobnicate"}, 2, "unknown option --frobnicate"},
      {{"--script"}, 2, "--script needs a file name"},
      {{"--headless", "--script", "/nonexistent/script.txt"}, 2, "cannot read the script"},
      {{"--headless", "--audio-in", "/nonexistent/in.wav"}, 2, "--audio-in /nonexistent/in.wav"},
      {{"--headless", "--audio-out", "/nonexistent/out.wav"}, 2, "cannot create /nonexistent/out.wav"},
  };
  // Each bad option must end with status 2 and a message on standard error naming the problem.
  for (const auto& c : cases) {
    ProcessResult r = RunProcess(TONMELD_BINARY, c.args);
    EXPECT_EQ(r.status, c.status) << c.args[0];
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
  }
}

TEST(EditorRun, AnUnknownSoundCardOrABusyLineThatIsNoneIsRefusedClearly) {
  const struct {
    const char* setting;
    const char* message;
  } cases[] = {
      {"TONMELD_CARD=sb32", "TONMELD_CARD is sb32, not one of none, sb1, sb2, sbpro, sb16, pas"},
      {"TONMELD_CARD=sbpro A240 I1", "TONMELD_CARD is sbpro A240 I1, not one of"},
      {"TONMELD_BUSY_IRQ=16", "TONMELD_BUSY_IRQ is 16, not an interrupt line from 2 to 15"},
  };
  for (const auto& c : cases) {
    // The setting is handed to RunProcess in its list of environment entries; a refused value must
    // stop the program before any output.
    ProcessResult r = RunProcess(TONMELD_BINARY, {"--headless"}, "", {c.setting});
    EXPECT_EQ(r.status, 2) << c.setting;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "") << "refused before anything starts";
  }
}

TEST(EditorRun, WithoutADisplayTheWindowIsRefusedClearly) {
  // DISPLAY, WAYLAND_DISPLAY and SDL_VIDEODRIVER are given with a leading '-', and --headless is
  // absent, so the window must be refused with status 2.
  ProcessResult r = RunProcess(TONMELD_BINARY, {}, "",
                               {"-DISPLAY", "-WAYLAND_DISPLAY", "-SDL_VIDEODRIVER"});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("cannot open a window: there is no display to show it on (try --headless)"),
            std::string::npos)
      << r.err;
  EXPECT_EQ(r.out, "");
}

TEST(EditorRun, HelpAndVersionAnswerAndEnd) {
  ProcessResult help = RunProcess(TONMELD_BINARY, {"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("--headless"), std::string::npos);
  // The help text must mention both the --headless option and the TONMELD_DRIVES variable.
  EXPECT_NE(help.out.find("TONMELD_DRIVES"), std::string::npos);
  ProcessResult version = RunProcess(TONMELD_BINARY, {"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_NE(version.out.find("V 6.2"), std::string::npos);
}

TEST(EditorRun, TheEndOfTheScriptClosesTheProgramAndAudioOutCoversTheRun) {
  RunFolder dir;
  std::string wav = (dir.path / "out.wav").string();
  std::string script = dir.Write("s.txt", "wait 2000\n");
  // The script only waits, so reaching its end must close the program with status 0.
  ProcessResult r = RunProcess(TONMELD_BINARY, {"--headless", "--script", script, "--audio-out", wav});
  EXPECT_EQ(r.status, 0) << r.err;
  host::WavSound sound;
  std::string error;
  ASSERT_TRUE(host::ReadWav(wav, sound, &error)) << error;
  EXPECT_EQ(sound.rate, 44100);
  EXPECT_EQ(sound.channels, 2);
  // Two seconds of program time (and the few milliseconds the exit took), all silent.
  EXPECT_NEAR(double(sound.samples.size()) / 2 / 44100, 2.0, 0.05);
  for (int16_t s : sound.samples) ASSERT_EQ(s, 0);
}

TEST(EditorRun, SigtermTakesTheNormalExitPath) {
  RunFolder dir;
  // The screenshot shows that the program runs (and so has its signal handlers) before the
  // signal is sent, however slowly it starts; it is taken once the card's detection is over.
  std::string ready = (dir.path / "ready.png").string();
  std::string script = dir.Write("long.txt", "wait 3000\nscreenshot " + ready + "\nwait 86400000\n");
  std::string out = (dir.path / "out.txt").string();
  // The child redirects standard output to out.txt before exec and calls _exit(127) if exec fails.
  pid_t pid = fork();
  if (pid == 0) {
    freopen(out.c_str(), "w", stdout);
    execl(TONMELD_BINARY, TONMELD_BINARY, "--headless", "--script", script.c_str(), nullptr);
    _exit(127);
  }
  // Polls at most 600 × 100 ms, one minute, for the screenshot.
  for (int i = 0; i < 600 && !fs::exists(ready); i++)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  bool started = fs::exists(ready);
  // A child that never started is killed outright, and waitpid reaps it before any assertion can
  // return early.
  kill(pid, started ? SIGTERM : SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(started) << "the program did not start within a minute";
  // The program must exit normally with status 0, not die from the signal.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_NE(ReadWholeFile(out).find("V 6.2"), std::string::npos);
}

}  // namespace
