// The import on the file-selection screen: the notices and refusals as the user sees them,
// the .SND rate dialog and the MOD sample list, driven with keys on a virtual clock.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kit_screen.h"
#include "dos_fixture.h"
#include "import_fixtures.h"
#include "kit/fonts.h"
#include "pc/video.h"
#include "startup/initialise.h"
#include "test_program.h"
#include "ui/import_screen.h"
#include "ui/window_kit.h"

namespace {

using namespace import_fixture;

// The virtual clock counts microseconds, so one millisecond is 1000 of them. Every schedule offset
// below is written in these units.
constexpr uint64_t kMilli = 1000;

// Each test gets a fresh scratch folder mapped as drive C, with SOUNDS as the start directory. It
// also gets a TestProgram whose virtual frontend fires the scheduled key events and text snapshots
// while ImportSound runs. Events must be scheduled before the call that blocks on them.
class ImportScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The sounds folder must exist before the machine is set up, because it becomes the start
    // directory.
    fs::create_directories(scratch.Path("sounds"));
    pc::MachineSetup setup;
    setup.drives = "C=" + scratch.Path("");
    setup.startDirectory = scratch.Path("sounds");
    program = std::make_unique<TestProgram>(setup);
    std::string error;
    ASSERT_TRUE(StartFontScreen(4, &error)) << error;
    CreateTables();
    // Fills the whole 640 by 350 screen with colour 1. Any pixel that reads another colour
    // afterwards was drawn or cleared by the import.
    pc::FillBox(program->machine.machine->video, 0, 0, 639, 349, 1);
  }
  host::VirtualFrontend& Front() { return program->machine.frontend; }
  // Now is read when an event is scheduled, so every `at` given to Press, Type and Snapshot counts
  // from that moment, not from the start of the test.
  uint64_t Now() { return Front().NowMicros(); }
  void Put(const std::string& name, const Bytes& bytes) {
    // Files go straight to the host folder that drive C maps to, so the program finds them as
    // C:\SOUNDS\name.
    WriteHostFile(scratch.Path("sounds/" + name), std::string(bytes.begin(), bytes.end()));
  }
  Bytes Get(const std::string& name) {
    std::string text = ReadHostFile(scratch.Path("sounds/" + name));
    return Bytes(text.begin(), text.end());
  }
  bool Has(const std::string& name) { return fs::exists(scratch.Path("sounds/" + name)); }
  void Press(uint64_t at, host::Key key, char32_t character = 0) {
    // Key and character are captured by value because the lambda runs later, inside the pump.
    Front().Schedule(Now() + at, [key, character](host::EventSink& s) {
      host::KeyEvent e;
      e.key = key;
      e.character = character;
      s.OnKey(e);
    });
  }
  // Types `text` from `at` on, one key every 20 ms, and returns when it is done.
  uint64_t Type(uint64_t at, const std::string& text) {
    for (char c : text) {
      Press(at, host::Key::Character, char32_t(c));
      at += 20 * kMilli;
    }
    return at;
  }
  void Snapshot(uint64_t at, std::vector<std::string>& rows) {
    // Rows is captured by reference, so the vector must outlive the event. Each test declares it
    // before the blocking ImportSound call during which the event fires.
    Front().Schedule(Now() + at, [&rows](host::EventSink& s) { rows = s.TextRows(); });
  }
  int Pixel(int x, int y) { return pc::GetPixel(program->machine.machine->video, x, y); }

  ScratchFolder scratch;
  std::unique_ptr<TestProgram> program;
};

TEST_F(ImportScreenTest, AWaveFileBecomesTheEditFile) {
  Bytes data = Ramp(5000);
  Put("SPEECH.WAV", Wave(2, 22050, 8, data));
  // The trailing blanks show that ImportSound trims the name in place, as the next expectation
  // checks.
  std::string source = "C:\\SOUNDS\\SPEECH.WAV   ";
  EXPECT_EQ(ImportSound(source, false), "$$Edit.voc");
  EXPECT_EQ(source, "C:\\SOUNDS\\SPEECH.WAV");
  EXPECT_EQ(Get("$$Edit.voc"), ExpectedVoc(22050, 2, data));
  // The status area beneath the file window is cleared, the notice is gone.
  EXPECT_EQ(Pixel(6, 263), 3);
  EXPECT_EQ(Pixel(633, 343), 3);
  EXPECT_EQ(Pixel(5, 263), 1);
  EXPECT_EQ(Pixel(320, 120), 1);

  source = "C:\\SOUNDS\\SPEECH.WAV";
  // With the second argument true, the test expects the output in the source's own folder as
  // $$IMP, with its full path returned instead of the bare $$Edit.voc.
  EXPECT_EQ(ImportSound(source, true), "C:\\SOUNDS\\$$IMP");
  EXPECT_EQ(Get("$$IMP"), ExpectedVoc(22050, 2, data));
}

TEST_F(ImportScreenTest, RefusalsShowTheirWordsAndEmptyTheName) {
  Put("LOCKED.VOX", Ramp(100));
  // Dropping the write bits makes the read-only case.
  fs::permissions(scratch.Path("sounds/LOCKED.VOX"), fs::perms::owner_read | fs::perms::group_read);
  // A VOC body under a .WAV name.
  Put("VOICE.WAV", ExpectedVoc(8000, 1, Ramp(10)));
  Put("PACKED.WAV", Riff({RiffChunk("fmt ", Format(2, 1, 11025, 4)), RiffChunk("data", Ramp(10))}));
  Put("SLOW.WAV", Wave(1, 2000, 8, Ramp(10)));
  struct Case {
    std::string name, words;
    // True where the refusal comes after $$Edit.voc was created. That file must then be left
    // empty.
    bool outputMade;
  } cases[] = {
      {"C:\\SOUNDS\\LOCKED.VOX", "  C:\\SOUNDS\\LOCKED.VOX is WRITE PROTECTED  ", false},
      {"C:\\SOUNDS\\VOICE.WAV", "  File is mislabeled. Please RENAME as a .VOC file!  ", false},
      {"C:\\SOUNDS\\PACKED.WAV", "  MS ADPCM Compressed WAVE Files are NOT supported  ", true},
      {"C:\\SOUNDS\\SLOW.WAV", "  A Sample Rate of 2000 Hz is NOT supported  ", true},
  };
  for (const Case& c : cases) {
    // Removing the output first lets Has tell whether this case created it.
    if (Has("$$Edit.voc")) fs::remove(scratch.Path("sounds/$$Edit.voc"));
    std::vector<std::string> rows;
    // The snapshot at 200 ms falls while the notice is shown, since a refusal keeps ImportSound
    // busy for at least a second.
    Snapshot(200 * kMilli, rows);
    std::string source = c.name;
    uint64_t start = Now();
    EXPECT_EQ(ImportSound(source, false), "") << c.name;
    EXPECT_EQ(source, "") << c.name;
    EXPECT_GE(Now() - start, 1000 * kMilli) << c.name;  // 22 ticks
    ASSERT_EQ(rows.size(), 25u) << c.name;
    // The notice is centred in 80 columns. The 45-character rate notice starts at column (80 - 45)
    // / 2 = 17.
    int x1 = (80 - int(c.words.size())) / 2;
    EXPECT_EQ(rows[8].substr(size_t(x1), c.words.size()), c.words) << c.name;
    EXPECT_EQ(Has("$$Edit.voc"), c.outputMade) << c.name;
    if (c.outputMade) {
      EXPECT_TRUE(Get("$$Edit.voc").empty()) << c.name;
    }
  }
}

TEST_F(ImportScreenTest, SndRateIsAskedUntilItLiesWithinRange) {
  Bytes file = Ramp(300);
  Put("RAW.SND", file);
  std::vector<std::string> asked, again;
  Snapshot(100 * kMilli, asked);
  // 03000 is refused, and the field shows 00000 again in the second snapshot. The second entry,
  // 11025, is accepted.
  uint64_t at = Type(200 * kMilli, "03000");
  Press(at, host::Key::Enter);
  Snapshot(at + 2000 * kMilli, again);
  at = Type(at + 2100 * kMilli, "11025");
  Press(at, host::Key::Enter);

  std::string source = "C:\\SOUNDS\\RAW.SND";
  EXPECT_EQ(ImportSound(source, false), "$$Edit.voc");
  // The output keeps the .SND file from byte 16 on, written as mono at the typed rate.
  EXPECT_EQ(Get("$$Edit.voc"), ExpectedVoc(11025, 1, Bytes(file.begin() + 16, file.end())));
  ASSERT_EQ(asked.size(), 25u);
  EXPECT_NE(asked[7].find("Import .SND File"), std::string::npos) << asked[7];
  EXPECT_NE(asked[8].find("Sample Rate: 00000"), std::string::npos) << asked[8];
  ASSERT_EQ(again.size(), 25u);
  EXPECT_NE(again[8].find("Sample Rate: 00000"), std::string::npos) << again[8];
}

class ModScreenTest : public ImportScreenTest {
 protected:
  void SetUp() override {
    ImportScreenTest::SetUp();
    // Thirty-one headers make a module with a signature. Only sample 1 (3 words) and sample 3 (a
    // blank name, 5 words) have data. Sample 2 keeps length 0, and the module has one pattern.
    std::vector<Bytes> headers(31, ModSampleHeader("", 0));
    headers[0] = ModSampleHeader("kick drum", 3);
    headers[2] = ModSampleHeader(std::string(22, ' '), 5);
    Put("SONG.MOD", Module("Tonmeld Tune", headers, "M.K.", 1, Join({first, second})));
  }
  // Member initialisers run before SetUp, so both buffers are ready when the module is built.
  // Their 6 and 10 bytes match the 3 and 5 words, two bytes per word.
  Bytes first = Ramp(6, 1), second = Ramp(10, 50);
};

TEST_F(ModScreenTest, TheChosenSampleIsExtracted) {
  std::vector<std::string> rows;
  Snapshot(100 * kMilli, rows);
  // Down then Enter picks the second row of the list. The expectations show that row is the
  // 10-byte sample.
  Press(200 * kMilli, host::Key::Down);
  Press(300 * kMilli, host::Key::Enter);
  std::string source = "C:\\SOUNDS\\SONG.MOD";
  EXPECT_EQ(ImportSound(source, false), "$$Edit.voc");
  EXPECT_EQ(source, "C:\\SOUNDS\\SONG.MOD");
  // The extracted bytes are `second` with the sign of each 8-bit sample flipped, written mono at
  // 8368 Hz.
  EXPECT_EQ(Get("$$Edit.voc"), ExpectedVoc(8368, 1, FlipSign8(second)));
  ASSERT_EQ(rows.size(), 25u);
  EXPECT_NE(rows[1].find("EXTRACT MOD SAMPLE"), std::string::npos) << rows[1];
  EXPECT_NE(rows[2].find("Name: Tonmeld Tune"), std::string::npos) << rows[2];
  // The row shows the stored name with its NUL padding, then the length in bytes: 6 from 3 words.
  EXPECT_NE(rows[3].find("  kick drum" + std::string(12, '\0') + "      6"), std::string::npos) << rows[3];
  // A name of only blanks is listed under a numbered label, here with its 10 bytes.
  EXPECT_NE(rows[4].find("  Sample # 1                10"), std::string::npos) << rows[4];
}

TEST_F(ModScreenTest, EscapeCancelsTheImport) {
  Press(200 * kMilli, host::Key::Escape);
  std::string source = "C:\\SOUNDS\\SONG.MOD";
  EXPECT_EQ(ImportSound(source, false), "");
  EXPECT_EQ(source, "");
  EXPECT_TRUE(Get("$$Edit.voc").empty());
  EXPECT_EQ(Pixel(320, 100), 1);  // the list window is closed
}

}  // namespace
