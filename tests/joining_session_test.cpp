// The real program, headless from a script, inserting a WAV made by sox at a point chosen
// each of the four ways, mixing it in at 50 %, and inserting silence from the Tools menu
// and undoing it; the sound left behind is checked byte by byte.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "dos_fixture.h"
#include "run_process.h"
#include "session_fixture.h"
#include "sound_fixtures.h"

namespace {

using voc_fixture::Bytes;
using voc_fixture::Join;

// A one-block sound file: the header, one sound block at the session's time constant, and the
// terminator byte 0.
Bytes VocFile(const Bytes& samples) {
  return Join({voc_fixture::FileHeader(), voc_fixture::Sound(kSessionTimeConstant, samples), {0}});
}

// The samples of a sound file the program wrote: after its 32-byte lead, without the
// terminator.
Bytes SamplesOf(const std::string& text) {
  // A file under 33 bytes has nothing after the 32-byte lead and the one-byte terminator. It gives
  // empty rather than a reversed range.
  Bytes bytes = voc_fixture::AsBytes(text);
  if (bytes.size() < 33) return {};
  return Bytes(bytes.begin() + 32, bytes.end() - 1);
}

class JoiningSession : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(scratch.Path("work"));
    WriteHostFile(scratch.Path("work/SOUND.VOC"), voc_fixture::AsText(VocFile(SessionSamples())));
    std::string wav = scratch.Path("work/TONE.WAV");
    // Sox makes 0.05 s of 440 Hz at 10000 Hz as 8-bit unsigned mono: 500 samples after the 44-byte
    // header, as checked below.
    ProcessResult made = RunProcess("/usr/bin/sox", {"-n", "-r", "10000", "-c", "1", "-b", "8", "-e",
                                                     "unsigned-integer", wav, "synth", "0.05", "sine", "440"});
    ASSERT_EQ(made.status, 0) << made.err;
    tone = voc_fixture::AsBytes(ReadHostFile(wav).substr(44));
    ASSERT_EQ(tone.size(), 500u);
  }
  ProcessResult Run(const std::string& script) {
    // Removing UNSAVED1.VOC first keeps Left from reading what an earlier run left.
    fs::remove(scratch.Path("work/UNSAVED1.VOC"));
    // Every script begins with Enter after 300 ms and a 1.5 s wait, then runs the steps given.
    WriteHostFile(scratch.Path("script.txt"), "wait 300\nkey enter\nwait 1500\n" + script);
    return RunProcess(TONMELD_BINARY, {"--headless", "--script", scratch.Path("script.txt"), "SOUND.VOC"},
                      scratch.Path("work"), {"TONMELD_DRIVES=C=/", "-TMDEFS", "TONMELD_CARD=none"});
  }
  // The path a dump-text step writes the screen's text to. Text reads that file and Shows searches
  // it.
  std::string Dump(const std::string& step) { return scratch.Path(step + ".txt"); }
  std::string Text(const std::string& step) { return ReadHostFile(Dump(step)); }
  bool Shows(const std::string& step, const std::string& text) { return Text(step).find(text) != std::string::npos; }
  // What the run left as the untitled sound, kept under a name of its own at its end.
  Bytes Left() { return SamplesOf(ReadHostFile(scratch.Path("work/UNSAVED1.VOC"))); }

  ScratchFolder scratch;
  Bytes tone;
};

// The file window in Insert mode takes TONE.WAV by its name; it is imported to "$$IMP".
const std::string kChooseTone = "type TONE.WAV\nkey alt+a\nwait 2000\n";

TEST_F(JoiningSession, AWavIsInsertedAtAPointChosenEachWay) {
  struct Case {
    const char* way;
    std::string script;  // after the file is chosen
    // The sample index the tone is expected to land before. The mouse case expects 100 samples per
    // pixel, so x 200 gives 20000. The time case expects 0.5 s at 10000 Hz, giving 5000.
    int32_t point;
  } cases[] = {
      {"by mouse", "key enter\nwait 300\nclick 200 150\nwait 2000\n", 200 * 100},
      {"by samples", "key tab\nkey enter\nwait 300\ntype 1000\nkey enter\nwait 2000\n", 1000},
      {"by time", "key tab\nkey tab\nkey enter\nwait 300\ntype 0.5\nkey enter\nwait 2000\n", 5000},
      {"by marker", "key tab\nkey tab\nkey tab\nkey enter\nwait 2000\n", 250 * 100},
  };
  for (const Case& c : cases) {
    // Only the marker case first sets a marker with a right click at x 250. The insert point is
    // then expected at 25000.
    std::string marker = std::string(c.way) == "by marker" ? "click 250 150 right\nwait 300\n" : "";
    ProcessResult r = Run(marker + "key alt+i\nwait 1000\ndump-text " + Dump("window") + "\n" + kChooseTone +
                          "dump-text " + Dump("choice") + "\n" + c.script + "dump-text " + Dump("inserted") + "\n");
    ASSERT_EQ(r.status, 0) << c.way << ": " << r.err;
    EXPECT_TRUE(Shows("window", "Insert Sound File")) << c.way << "\n" << Text("window");
    EXPECT_TRUE(Shows("choice", "SELECT INSERT POINT")) << c.way << "\n" << Text("choice");
    // 64000 session samples plus the 500 of the tone.
    EXPECT_TRUE(Shows("inserted", "Size of File: 64500")) << c.way << "\n" << Text("inserted");
    Bytes own = SessionSamples();
    EXPECT_EQ(Left(), Join({Bytes(own.begin(), own.begin() + c.point), tone, Bytes(own.begin() + c.point, own.end())}))
        << c.way;
    // The source on disk must be untouched. The change lives only in the untitled sound.
    EXPECT_FALSE(fs::exists(scratch.Path("work/$$IMP"))) << "the imported sound is deleted afterwards";
    EXPECT_EQ(voc_fixture::AsBytes(ReadHostFile(scratch.Path("work/SOUND.VOC"))), VocFile(SessionSamples()));
  }
}

TEST_F(JoiningSession, MixInAtFiftyPercentFromTheToolsMenu) {
  ProcessResult r = Run("move 100 5\nwait 300\nkey t\nwait 300\nkey m\nwait 300\nmove 320 200\nwait 1000\n"
                        "dump-text " + Dump("window") + "\n" + kChooseTone + "dump-text " + Dump("volume") +
                        "\ntype 50\nkey enter\nwait 300\ndump-text " + Dump("choice") +
                        "\nkey tab\nkey enter\nwait 300\ntype 1000\nkey enter\nwait 2000\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(Shows("window", "Mix In Sound File")) << Text("window");
  EXPECT_TRUE(Shows("volume", "MIX SOUND FILE")) << Text("volume");
  EXPECT_TRUE(Shows("choice", "SELECT MIX POINT")) << Text("choice");
  Bytes mixed = SessionSamples();
  for (size_t i = 0; i < tone.size(); i++) {
    // Adds half the tone's offset from 128 to the sound's own sample, clamps to 1..255 and rounds
    // to nearest. For example, own 200 with tone 228 gives 72 + 50 + 128 = 250.
    float y = float(mixed[1000 + i] - 128) + float(tone[i] - 128) * 0.5f + 128.0f;
    mixed[1000 + i] = uint8_t(std::nearbyint(std::fmin(255.0f, std::fmax(1.0f, y))));
  }
  EXPECT_EQ(Left(), mixed);
  EXPECT_FALSE(fs::exists(scratch.Path("work/$$IMP")));
}

TEST_F(JoiningSession, SilenceFromTheToolsMenuIsInsertedAndUndone) {
  // The undo is reached through a menu by keys o then r, with the mouse moved away afterwards.
  const std::string undo = "move 100 5\nwait 300\nkey o\nwait 300\nkey r\nwait 300\nmove 320 200\nwait 2000\n";
  ProcessResult r = Run("move 100 5\nwait 300\nkey t\nwait 300\nkey l\nwait 300\nmove 320 200\nwait 500\n"
                        "dump-text " + Dump("choice") + "\nkey tab\nkey enter\nwait 300\ntype 1000\nkey enter\n"
                        "wait 300\ndump-text " + Dump("seconds") + "\ntype 0.1\nkey enter\nwait 2000\ndump-text " +
                        Dump("silenced") + "\n" + undo + "dump-text " + Dump("undone") + "\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(Shows("choice", "SELECT SILENCE POINT")) << Text("choice");
  EXPECT_TRUE(Shows("seconds", "Insert Silence")) << Text("seconds");
  // 0.1 s at 10000 Hz is 1000 silent samples, so 64000 becomes 65000. The undo brings it back to
  // 64000 under the file's own name.
  EXPECT_TRUE(Shows("silenced", "Size of File: 65000")) << Text("silenced");
  EXPECT_TRUE(Shows("undone", "Size of File: 64000")) << Text("undone");
  EXPECT_TRUE(Shows("undone", "Editing File: SOUND.VOC")) << Text("undone");
  EXPECT_FALSE(fs::exists(scratch.Path("work/UNSAVED1.VOC"))) << "nothing is left changed";
}

TEST_F(JoiningSession, SilenceIsTheSixthButtonOfTheSecondPage) {
  // More at the bar's lower right, then Silence where Reverse is on the first page.
  ProcessResult r = Run("click 567 315\nwait 500\ndump-text " + Dump("page2") + "\nclick 318 315\nwait 500\n"
                        "key tab\nkey tab\nkey enter\nwait 300\ntype 1\nkey enter\nwait 300\n"
                        "type 0.05\nkey enter\nwait 2000\ndump-text " + Dump("silenced") + "\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(Shows("page2", "Silnce")) << Text("page2");
  EXPECT_TRUE(Shows("silenced", "Size of File: 64500")) << Text("silenced");
  Bytes own = SessionSamples();
  // 0.05 s is 500 samples of 128, inserted at 1 s, which is sample 10000.
  EXPECT_EQ(Left(), Join({Bytes(own.begin(), own.begin() + 10000), Bytes(500, 128), Bytes(own.begin() + 10000, own.end())}));
}

TEST_F(JoiningSession, AVocOfSeveralBlocksIsInsertedAsItsSamplesAlone) {
  Bytes blocks = Join({voc_fixture::FileHeader(), voc_fixture::Sound(kSessionTimeConstant, {1, 2}),
                       voc_fixture::Sound(kSessionTimeConstant, {3, 4}), {0}});
  WriteHostFile(scratch.Path("work/BLOCKS.VOC"), voc_fixture::AsText(blocks));
  ProcessResult r = Run("key alt+i\nwait 1000\ntype BLOCKS.VOC\nkey alt+a\nwait 2000\n"
                        "key tab\nkey enter\nwait 300\ntype 1000\nkey enter\nwait 2000\n");
  ASSERT_EQ(r.status, 0) << r.err;
  Bytes own = SessionSamples();
  // Only the samples of both blocks, 1 to 4, are inserted, and BLOCKS.VOC itself stays as written.
  EXPECT_EQ(Left(), Join({Bytes(own.begin(), own.begin() + 1000), {1, 2, 3, 4}, Bytes(own.begin() + 1000, own.end())}));
  EXPECT_EQ(voc_fixture::AsBytes(ReadHostFile(scratch.Path("work/BLOCKS.VOC"))), blocks);
  EXPECT_FALSE(fs::exists(scratch.Path("work/$$JOIN.VOC"))) << "the one-block copy is deleted afterwards";
}

TEST_F(JoiningSession, AStereoSoundOrTheSoundItselfIsNotInserted) {
  std::string stereo = scratch.Path("work/BOTH.WAV");
  ProcessResult made = RunProcess("/usr/bin/sox", {"-n", "-r", "10000", "-c", "2", "-b", "8", "-e", "unsigned-integer",
                                                   stereo, "synth", "0.05", "sine", "440"});
  ASSERT_EQ(made.status, 0) << made.err;
  // The stereo file is refused with a notice. Choosing SOUND.VOC while it is being edited goes
  // straight back to the editor without asking for a point.
  ProcessResult r = Run("key alt+i\nwait 1000\ntype BOTH.WAV\nkey alt+a\nwait 1000\ndump-text " + Dump("refused") +
                        "\nwait 3000\nkey alt+i\nwait 1000\ntype SOUND.VOC\nkey alt+a\nwait 1000\ndump-text " +
                        Dump("itself") + "\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(Shows("refused", "The sounds differ: one is stereo, the other mono")) << Text("refused");
  EXPECT_FALSE(Shows("itself", "SELECT INSERT POINT")) << Text("itself");
  EXPECT_TRUE(Shows("itself", "Editing File: SOUND.VOC")) << Text("itself");
  EXPECT_FALSE(fs::exists(scratch.Path("work/UNSAVED1.VOC"))) << "nothing was changed";
  EXPECT_FALSE(fs::exists(scratch.Path("work/$$IMP")));
}

}  // namespace
