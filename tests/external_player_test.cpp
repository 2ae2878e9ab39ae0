// The outside players in the program: the configuration dialog, loading the configuration
// at start-up, and running the configured player or recorder for a file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialog_fixture.h"
#include "outside_program.h"
#include "pc/video.h"
#include "records/program_state.h"
#include "ui/colour_keys.h"
#include "ui/external_player.h"
#include "ui/player_config_dialog.h"
#include "util/player_config.h"

namespace {

// The text currently on the machine's video, one string per row.
std::vector<std::string> Rows() { return pc::TextCellRows(pc::Machine().video); }

// Joins the rows with newlines for failure messages.
std::string Screen(const std::vector<std::string>& rows) {
  std::string text;
  for (const std::string& row : rows) text += row + "\n";
  return text;
}

// Writes each palette colour low byte first, so 0x1234 becomes 0x34 then 0x12, matching the colour
// block at the start of the configuration file.
Bytes Words(const std::array<uint16_t, kPaletteWords>& colours) {
  Bytes bytes;
  for (uint16_t colour : colours) {
    bytes.push_back(uint8_t(colour));
    bytes.push_back(uint8_t(colour >> 8));
  }
  return bytes;
}

// Pads text with spaces to kTemplateWidth, the width of each template field in the file; text must
// not be longer than that width.
Bytes Field(const std::string& text) {
  std::string field = text + std::string(kTemplateWidth - text.size(), ' ');
  return Bytes(field.begin(), field.end());
}

Bytes Append(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

class PlayerConfigTest : public DialogTest {
 protected:
  // Sizes the player table so every entry index used below exists, each one starting empty.
  void SetUp() override {
    DialogTest::SetUp();
    Program().PlayerTable.assign(kPlayerTableBound + 1, "");
  }
  std::vector<std::string>& Table() { return Program().PlayerTable; }
};

// Two tabs from the WAV field skip the SND field to the VOC field, whose leading spaces are
// dropped on save. A new file gets the current palette words followed by the four fields padded to
// full width, in the order WAV, SND, VOC, recorder, and the untouched SND field keeps its old
// text.
TEST_F(PlayerConfigTest, SaveTakesTheFieldsAndANewFileGetsThePalette) {
  Table()[kSndPlayerEntry] = "old snd player";
  std::vector<std::string> rows;
  Snapshot(rows);
  Type("aplay %F");
  Tabs(2);
  Type("  sox %F -d");
  ClickCell(3 + 1 + 2, 4 + 8);  // "  Save  "
  PlayerConfigDialog();

  ASSERT_EQ(rows.size(), 25u);
  // The dialog's title sits on the fourth of the 25 rows.
  EXPECT_NE(rows[3].find("External Player Configuration"), std::string::npos) << rows[3];
  for (const char* shown : {"External WAV Player Path", "External SND Player Path", "External VOC Player Path",
                            "External Recorder Path", "%F = File Name      %M = MONO/STEREO",
                            "%R = Sample Rate    %S = Input Source", "  Save  ", " Cancel ", "old snd player"}) {
    EXPECT_TRUE(Shows(rows, shown)) << shown;
  }
  EXPECT_EQ(Table()[kWavPlayerEntry], "aplay %F");
  EXPECT_EQ(Table()[kSndPlayerEntry], "old snd player");
  EXPECT_EQ(Table()[kVocPlayerEntry], "sox %F -d");
  EXPECT_EQ(Table()[kRecorderEntry], "");
  Bytes expected = Words(PaletteColours());
  for (const char* field : {"aplay %F", "old snd player", "sox %F -d", ""}) expected = Append(expected, Field(field));
  EXPECT_EQ(Get("TONMELD.CFG"), expected);
  EXPECT_FALSE(Shows(Rows(), "External Player Configuration"));
}

// When the file exists, its 32 colour bytes come back unchanged and only the templates after them
// are replaced.
TEST_F(PlayerConfigTest, SaveKeepsTheColoursOfAnExistingFile) {
  Bytes colours(32, 0x11);
  Put("TONMELD.CFG", Append(colours, Bytes(176, 'z')));
  // Three tabs reach the recorder field, and one more reaches the Save button.
  Tabs(3);
  Type("rec -r %R %F");
  Tabs(1);
  Key(host::Key::Enter);  // on "  Save  "
  PlayerConfigDialog();
  Bytes expected = colours;
  for (const char* field : {"", "", "", "rec -r %R %F"}) expected = Append(expected, Field(field));
  EXPECT_EQ(Get("TONMELD.CFG"), expected);
  EXPECT_EQ(Table()[kRecorderEntry], "rec -r %R %F");
}

TEST_F(PlayerConfigTest, CancelEscAndEnterInAFieldChangeNothing) {
  for (const char* way : {"Cancel", "Esc", "Enter in a field"}) {
    SCOPED_TRACE(way);
    Again();
    Table()[kWavPlayerEntry] = "kept %F";
    Put("TONMELD.CFG", Bytes(32, 0x22));
    Type("changed %F");
    // A first letter C picks a click on Cancel; otherwise the second letter, s for Esc, picks
    // Escape over Enter.
    if (way[0] == 'C') {
      ClickCell(3 + 1 + 14, 4 + 8);  // " Cancel "
    } else {
      Key(way[1] == 's' ? host::Key::Escape : host::Key::Enter);
    }
    PlayerConfigDialog();
    EXPECT_EQ(Table()[kWavPlayerEntry], "kept %F");
    EXPECT_EQ(Get("TONMELD.CFG"), Bytes(32, 0x22));
  }
}

// The closing prompt's OK saves a file of the palette words alone, with no template fields after
// them.
TEST_F(PlayerConfigTest, ColourKeysChangeTheColoursAndOfferToSaveThem) {
  std::vector<std::string> rows;
  Key(host::Key::F1);
  Key(host::Key::F1);
  Key(host::Key::Escape);
  Snapshot(rows);
  Key(host::Key::Enter);  // "- OK -"
  PlayerConfigDialog();
  // The dialog's counter starts at 0, so two presses give register 3 the colour 2.
  EXPECT_EQ(GetPaletteRegister(3), 2);
  EXPECT_TRUE(Shows(rows, "Save Screen Colors"));
  EXPECT_EQ(Get("TONMELD.CFG"), Words(PaletteColours()));
}

// Loading trims spaces around each template and puts the four into entries 1 to 4 of the table.
TEST_F(PlayerConfigTest, StartUpLoadsTheColoursAndTheTemplates) {
  std::array<uint16_t, kPaletteWords> colours{};
  for (int i = 0; i < kPaletteWords; i++) colours[size_t(i)] = uint16_t(63 - i);
  Bytes file = Words(colours);
  for (const char* field : {" aplay %F", "", "play %F", "rec %F "}) file = Append(file, Field(field));
  Put("TONMELD.CFG", file);
  LoadPlayerConfig();
  EXPECT_EQ(PaletteColours(), colours);
  EXPECT_EQ(Table(), (std::vector<std::string>{"", "aplay %F", "", "play %F", "rec %F", "", ""}));

  // A file of colours alone leaves the templates; no file leaves everything.
  colours[3] = 9;
  Put("TONMELD.CFG", Words(colours));
  LoadPlayerConfig();
  EXPECT_EQ(GetPaletteRegister(3), 9);
  EXPECT_EQ(Table()[kWavPlayerEntry], "aplay %F");
  fs::remove(Host("TONMELD.CFG"));
  // Register 3 is set by hand so that the next load, with no file, can be seen to leave it at 4.
  SetPaletteRegister(3, 4);
  LoadPlayerConfig();
  EXPECT_EQ(GetPaletteRegister(3), 4);
  EXPECT_EQ(Table()[kRecorderEntry], "rec %F");
}

class ExternalPlayerTest : public PlayerConfigTest {
 protected:
  void SetUp() override {
    PlayerConfigTest::SetUp();
    bin = scratch.Path("bin");
    tool = WriteArgumentsProgram(bin);
  }
  // Takes a snapshot once the slow recorder has started, then presses Esc.
  void SnapshotThenEscOnceRecording(std::vector<std::string>& rows) {
    host::VirtualFrontend& front = Front();
    std::string sign = bin + "/recorded.txt";
    // Polls every 20000 microseconds of the virtual clock, rescheduling itself until the sign file
    // appears; rows is captured by reference, so it must outlive the run.
    front.Schedule(front.NowMicros() + 20000, [this, sign, &rows](host::EventSink& s) {
      if (!fs::exists(sign)) return SnapshotThenEscOnceRecording(rows);
      rows = s.TextRows();
      host::KeyEvent esc{host::Key::Escape};
      s.OnKey(esc);
    });
  }
  std::string bin, tool;
};

// Each case expects one bracketed line per argument. %F becomes the host path and %R the rate
// passed in; %S gives CD, and with RecordStereo at -1, %M gives STEREO and %M1 gives -s. The last
// extension picks the template, so A.WAV.VOC uses the VOC one. A kind without an entry, a wildcard
// name or an emptied WAV template starts nothing and gives false.
TEST_F(ExternalPlayerTest, TheTemplateFollowsTheFileKindAndThePurpose) {
  Table()[kWavPlayerEntry] = tool + " W %F";
  Table()[kSndPlayerEntry] = tool + " S %F";
  Table()[kVocPlayerEntry] = tool + " V %R %F";
  Table()[kRecorderEntry] = tool + " R %S %M %M1 %R %F";
  Program().Editor.RecordStereo = -1;
  Program().Editor.RecordingSource = kSourceCd;
  Put("a.wav", {});  // the name upper-cased still reaches the file as the host spells it
  struct Case {
    std::string file;
    PlayerPurpose purpose;
    std::string arguments;  // empty: no outside program runs
  } cases[] = {
      {"c:\\a.wav", PlayerPurpose::PlayFromEditor, "[W]\n[" + Host("a.wav") + "]\n"},
      {"C:\\A.SND", PlayerPurpose::PlayFromEditor, "[S]\n[" + Host("A.SND") + "]\n"},
      {"C:\\A.VOC", PlayerPurpose::PlayFromEditor, "[V]\n[8000]\n[" + Host("A.VOC") + "]\n"},
      {"C:\\A.WAV.VOC", PlayerPurpose::PlayFromEditor, "[V]\n[8000]\n[" + Host("A.WAV.VOC") + "]\n"},
      {"C:\\NEW.VOC", PlayerPurpose::Record, "[R]\n[CD]\n[STEREO]\n[-s]\n[8000]\n[" + Host("NEW.VOC") + "]\n"},
      {"C:\\A.SAM", PlayerPurpose::PlayFromEditor, ""},
      {"C:\\*.WAV", PlayerPurpose::PlayFromEditor, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // Removing the previous arguments file means a case that starts nothing must see no arguments
    // at all.
    fs::remove(bin + "/args.txt");
    EXPECT_EQ(RunExternalPlayer(c.file, c.purpose, 8000, 1), !c.arguments.empty());
    EXPECT_EQ(ArgumentsSeen(bin), c.arguments);
    EXPECT_FALSE(Has("$player.msg"));
  }
  Table()[kWavPlayerEntry] = "";
  EXPECT_FALSE(RunExternalPlayer("C:\\A.WAV", PlayerPurpose::PlayFromEditor, 8000, 1));
}

// The snapshot is taken once the slow program has written its sign file, so the panel's title and
// file name are checked while it runs.
TEST_F(ExternalPlayerTest, ThePanelStaysWhileTheFilePlaysAndEscEndsThePlayer) {
  Put("SONG.WAV", Bytes(100, 0));
  Table()[kWavPlayerEntry] = WriteSlowRecorder(bin) + " %F";
  std::vector<std::string> rows;
  SnapshotThenEscOnceRecording(rows);
  EXPECT_TRUE(RunExternalPlayer("C:\\SONG.WAV", PlayerPurpose::PlayWithPanel, 11025, 20));
  EXPECT_TRUE(Shows(rows, "PLAYBACK")) << Screen(rows);
  EXPECT_TRUE(Shows(rows, "SONG.WAV"));
  EXPECT_FALSE(Shows(Rows(), "PLAYBACK"));
  EXPECT_FALSE(Has("$player.msg"));
}

TEST_F(ExternalPlayerTest, TheRecorderRunsUnderANoticeUntilEsc) {
  Table()[kRecorderEntry] = WriteSlowRecorder(bin) + " %F";
  std::vector<std::string> rows;
  SnapshotThenEscOnceRecording(rows);
  EXPECT_TRUE(RunExternalPlayer("C:\\TAKE.VOC", PlayerPurpose::Record, 11025, 0));
  EXPECT_TRUE(Shows(rows, "   Press ESC to End Recording   ")) << Screen(rows);
  EXPECT_FALSE(Shows(Rows(), "Press ESC to End Recording"));
  // The program's file holds both lines by the time the call returns.
  EXPECT_EQ(ReadHostFile(bin + "/recorded.txt"), "recording\nfinished\n");
}

// An unstartable template gives false, names the program's first word in a notice and beeps once.
TEST_F(ExternalPlayerTest, AProgramThatCannotStartIsNamedAndTheBuiltInPlayerTakesOver) {
  Table()[kVocPlayerEntry] = "tonmeld-no-such-player %F";
  std::vector<std::string> rows;
  Snapshot(rows);
  EXPECT_FALSE(RunExternalPlayer("C:\\A.VOC", PlayerPurpose::PlayFromEditor, 8000, 1));
  EXPECT_TRUE(Shows(rows, "  Could not start tonmeld-no-such-player  ")) << Screen(rows);
  EXPECT_EQ(speaker.beeps, 1);
  EXPECT_FALSE(Has("$player.msg"));
}

}  // namespace
