// The screens around playing a file from the file window: the "PLAYBACK" information panel
// and the notice for a file that cannot be played there, read by their text cells.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialog_fixture.h"
#include "pc/timer.h"
#include "sound_fixtures.h"
#include "ui/file_info_panel.h"
#include "ui/not_playable_notice.h"
#include "util/handle_library.h"

namespace {

using namespace voc_fixture;

// The panel's window frame starts at screen column 21, row 6: its window cell (c, r) is the
// screen cell (21 + c, 6 + r).
std::string PanelCells(const std::vector<std::string>& rows, int column, int row, size_t length) {
  // Window cells are counted from 1 and the rows and strings from 0, hence the minus one. For
  // example, cell (3, 1) is rows[6] from index 23.
  return rows[size_t(6 + row - 1)].substr(size_t(21 + column - 1), length);
}

// Each value is trimmed of its trailing spaces; a field of nothing but spaces comes back empty.
struct PanelText {
  std::string name, length, rate, packing, type;
};

class PanelTest : public DialogTest {
 protected:
  // Draws the panel for `name`, passing -1 when no handle is given. It reads the five value fields
  // and checks the fixed labels and the title. It closes the panel before returning, so the next
  // call draws on a screen without it.
  PanelText Panel(const std::string& name, int16_t handle = -1) {
    FileInformationPanel(name, handle);
    std::vector<std::string> rows = pc::TextCellRows(pc::Machine().video);
    auto field = [&](int column, int row) {
      // The length makes every field end at the same screen index, 59. A field at column 17 is 23
      // cells wide and one at column 16 is 24.
      std::string text = PanelCells(rows, column, row, size_t(61 - 21 - column));
      // On an all-space field find_last_not_of gives npos, and npos + 1 wraps to 0, so the result
      // is "". That is how NOTES.TXT shows an empty type.
      return text.substr(0, text.find_last_not_of(' ') + 1);
    };
    // Length and rate are read from column 16, one cell left of the others, so their expected
    // values begin with a space.
    PanelText shown{field(17, 1), field(16, 2), field(16, 3), field(17, 4), field(17, 5)};
    EXPECT_EQ(PanelCells(rows, 3, 1, 13), "Sound File  :");
    EXPECT_EQ(PanelCells(rows, 3, 5, 13), "File Type   :");
    EXPECT_EQ(PanelCells(rows, 7, 7, 27), "Press [ESC] to End Playback");
    // rows[5] is screen row 6, the top of the frame, where the title is drawn.
    EXPECT_NE(rows[5].find("PLAYBACK"), std::string::npos) << rows[5];
    CloseWindow(4);
    return shown;
  }
};

TEST_F(PanelTest, ShowsTheKindOfEachFile) {
  fs::create_directories(Host("SUB"));
  Put("SUB/TONE.VOC", Join({FileHeader(), Sound(156, Ramp(100)), {0}}));
  Put("PACKED.VOC", Join({FileHeader(), Block(1, Join({{156, 1}, Ramp(50)})), {0}}));
  // The extended block comes before the sound block, and the panel reports this file as Stereo
  // with a rate unlike the plain 10000.
  Put("TWO.VOC", Join({FileHeader(), Extended(0xF0, 1), Block(1, Join({{0xF0, 0}, Ramp(64)})), {0}}));
  Put("NOTES.TXT", Bytes(300, 'x'));
  struct Case {
    std::string name;
    PanelText expected;
  } cases[] = {
      {"C:\\SUB\\TONE.VOC", {"TONE.VOC", " 133", " 10000", "None", "MONO"}},
      {"PACKED.VOC", {"PACKED.VOC", " 83", " 10000", "4 bits packed", "MONO"}},
      {"TWO.VOC", {"TWO.VOC", " 105", " 30750", "None", "Stereo"}},
      // Bytes of no sound file: the rate is read from where a VOC file keeps its time constant.
      {"NOTES.TXT", {"NOTES.TXT", " 300", " 7353", "None", ""}},
  };
  // Each case's name is streamed into its failure messages so a failing file can be told apart.
  for (const Case& c : cases) {
    PanelText shown = Panel(c.name);
    EXPECT_EQ(shown.name, c.expected.name) << c.name;
    EXPECT_EQ(shown.length, c.expected.length) << c.name;
    EXPECT_EQ(shown.rate, c.expected.rate) << c.name;
    EXPECT_EQ(shown.packing, c.expected.packing) << c.name;
    EXPECT_EQ(shown.type, c.expected.type) << c.name;
  }
}

// Removing write permission adds " WRITE PROTECTED" after the length, in the same field.
TEST_F(PanelTest, AReadOnlyFileIsMarkedWriteProtected) {
  Put("KEEP.VOC", Join({FileHeader(), Sound(156, Ramp(100)), {0}}));
  fs::permissions(Host("KEEP.VOC"), fs::perms::owner_read);
  PanelText shown = Panel("KEEP.VOC");
  EXPECT_EQ(shown.length, " 133 WRITE PROTECTED");
  EXPECT_EQ(shown.type, "MONO") << "the header is still read";
}

// The length, 133, comes from MONO.VOC's directory entry, while the type, Stereo, comes from the
// header read through TWO.VOC's handle. The handle was opened at offset 0, and TellFile must still
// report 0 after the panel.
TEST_F(PanelTest, AGivenHandleIsReadFromWhereItStandsAndPutBackThere) {
  Put("MONO.VOC", Join({FileHeader(), Sound(156, Ramp(100)), {0}}));
  Put("TWO.VOC", Join({FileHeader(), Extended(0xF0, 1), Block(1, Join({{0xF0, 0}, Ramp(64)})), {0}}));
  int16_t handle = OpenFile("TWO.VOC");
  ASSERT_GT(handle, 0);
  // The name gives the directory entry, the handle the header.
  PanelText shown = Panel("MONO.VOC", handle);
  EXPECT_EQ(shown.length, " 133");
  EXPECT_EQ(shown.type, "Stereo");
  EXPECT_EQ(TellFile(handle), 0);
  CloseFile(handle);
}

class NoticeTest : public DialogTest {};

// For a wildcard name the notice only beeps once: page 0 stays byte for byte the same, and less
// than a second of virtual time passes.
TEST_F(NoticeTest, AWildcardNameGetsOnlyTheAlert) {
  std::vector<uint8_t> before = pc::Machine().video.pages[0];
  uint64_t start = Front().NowMicros();
  NotPlayableNotice("*.VOC", 4);
  EXPECT_EQ(speaker.beeps, 1);
  EXPECT_EQ(pc::Machine().video.pages[0], before);
  EXPECT_LT(Front().NowMicros() - start, 1000000u) << "nothing waited for the user";
}

// The snapshot captures the notice while it is up. It closes itself between 14.9 and 15.5 seconds,
// measured in timer ticks, and page 0 is then restored exactly.
TEST_F(NoticeTest, ExplainsAndClosesByItselfAfterFifteenSeconds) {
  std::vector<uint8_t> before = pc::Machine().video.pages[0];
  std::vector<std::string> rows;
  Snapshot(rows);
  uint32_t start = pc::TickCount();
  NotPlayableNotice("SONG.WAV", 4);
  double seconds = double(pc::TickCount() - start) / pc::kTicksPerSecond;
  EXPECT_GE(seconds, 14.9);
  EXPECT_LT(seconds, 15.5);
  EXPECT_EQ(speaker.beeps, 1);
  ASSERT_EQ(rows.size(), 25u);
  EXPECT_NE(rows[5].find("SONG.WAV"), std::string::npos) << rows[5];
  EXPECT_EQ(rows[6].substr(22, 35), "This file is not Playable from this");
  EXPECT_EQ(rows[7].substr(22, 36), "screen. It is a format not currently");
  EXPECT_EQ(rows[8].substr(22, 37), "supported. You may select it and Play");
  EXPECT_EQ(rows[9].substr(22, 31), "it from the Wave Editor screen.");
  EXPECT_EQ(rows[11].substr(24, 32), "Press any Key or click the Right");
  EXPECT_EQ(rows[12].substr(24, 27), "Mouse Button to Continue...");
  EXPECT_EQ(pc::Machine().video.pages[0], before);
}

// Again() resets the machine for each pass. The key or the click at cell (5, 24) arrives 2 s
// later, so the notice must close between 1.5 and 3 seconds.
TEST_F(NoticeTest, AKeyOrAMouseButtonClosesItEarly) {
  for (bool key : {true, false}) {
    SCOPED_TRACE(key ? "key" : "mouse");
    Again();
    Pause(2000000);
    if (key) {
      Key(host::Key::Escape);
    } else {
      ClickCell(5, 24);
    }
    uint32_t start = pc::TickCount();
    NotPlayableNotice("SONG.WAV", 4);
    double seconds = double(pc::TickCount() - start) / pc::kTicksPerSecond;
    EXPECT_GT(seconds, 1.5);
    EXPECT_LT(seconds, 3.0);
  }
}

}  // namespace
