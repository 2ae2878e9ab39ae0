// The point selection dialog and the dialogs of mix and insert silence, driven by scripted
// keys and clicks: the point each way gives, the limits of a typed point, the marker that
// must be set, and the conversion of a column to a count of sample bytes.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "dialog_fixture.h"
#include "soundfile/voc.h"
#include "ui/joining_commands.h"
#include "ui/joining_dialogs.h"
#include "ui/point_selection.h"

namespace {

using host::Key;

struct Input {
  const char* text = nullptr;
  Key key = Key::None;
  int clickColumn = 0, clickRow = 0;
};
Input T(const char* text) { return {text}; }
Input Click(int column, int row) { return {nullptr, Key::None, column, row}; }
const Input kEnter{nullptr, Key::Enter};
const Input kTab{nullptr, Key::Tab};
const Input kEsc{nullptr, Key::Escape};

class PointDialogTest : public DialogTest {
 protected:
  void Script(const std::vector<Input>& inputs) {
    for (const Input& input : inputs) {
      if (input.text) Type(input.text);
      else if (input.clickColumn) {
        // A click made while the status is being drawn is dropped, as a stale one.
        Pause(300000);
        ClickCell(input.clickColumn, input.clickRow);
      }
      else Key(input.key);
    }
  }
};

TEST_F(PointDialogTest, EachWayGivesItsPointAndTypedPointsStayWithinTheSamples) {
  // 16,000 mono samples at 8,000 Hz (2 seconds) and 22,000 stereo bytes.
  Bytes stereoHeader = VocHeaderBytes(11025, 2);
  int32_t stereoRate = QueryHeader(stereoHeader, kAskSampleRate);
  struct Case {
    const char* name;
    bool stereo;
    int marker;
    std::vector<Input> inputs;
    int32_t point;
    int beeps;
  } cases[] = {
      // A click at the cell (26, 10) is a press at x 204 in the waveform.
      {"by mouse", false, 0, {kEnter, Click(26, 10)}, -204, 0},
      {"by mouse, keys wait, Esc cancels", false, 0, {kEnter, T("x"), kEsc}, 0, 0},
      {"by samples", false, 0, {kTab, kEnter, T("4"), kEnter}, 4, 0},
      {"the last sample", false, 0, {kTab, kEnter, T("16000"), kEnter}, 16000, 0},
      {"0 and past the end refused", false, 0, {kTab, kEnter, T("0"), kEnter, T("16001"), kEnter, T("9"), kEnter}, 9, 2},
      {"by samples, Esc", false, 0, {kTab, kEnter, kEsc}, 0, 0},
      {"by time", false, 0, {kTab, kTab, kEnter, T("1.5"), kEnter}, 12000, 0},
      {"a time past the end refused", false, 0, {kTab, kTab, kEnter, T("2.1"), kEnter, T(".001"), kEnter}, 8, 1},
      // A second of stereo is a second of pairs.
      {"stereo time", true, 0, {kTab, kTab, kEnter, T("0.5"), kEnter}, 2 * int32_t(std::nearbyint(0.5 * stereoRate)), 0},
      {"stereo samples", true, 0, {kTab, kEnter, T("22000"), kEnter}, 22000, 0},
      {"by marker", false, 300, {kTab, kTab, kTab, kEnter}, -300, 0},
      {"no marker beeps and stays", false, 0, {kTab, kTab, kTab, kEnter, kTab, kEnter}, 0, 1},
      {"cancel", false, 0, {kTab, kTab, kTab, kTab, kEnter}, 0, 0},
      {"esc", false, 0, {kEsc}, 0, 0},
  };
  for (const Case& c : cases) {
    Again();
    if (c.stereo) Put("WORK.VOC", SoundFile(stereoHeader, Bytes(22000, 128)));
    else Put("WORK.VOC", SoundFile(VocHeaderBytes(8000, 1), Bytes(16000, 128)));
    ShowMouse();  // as the editor shows it
    Script(c.inputs);
    EXPECT_EQ(SelectPoint("WORK.VOC", c.marker, PointMode::Insert), c.point) << c.name;
    EXPECT_EQ(speaker.beeps, c.beeps) << c.name;
    EXPECT_EQ(pc::Machine().mouse.showCount, 0) << c.name << ": the pointer is shown as before";
  }
}

TEST_F(PointDialogTest, TheWindowsNameTheModeAndTheRangeOfAPoint) {
  struct Case {
    PointMode mode;
    bool stereo;
    std::vector<Input> toField;
    const char* title;
    const char* prompt;
    const char* status;
  } cases[] = {
      {PointMode::Insert, false, {kTab, kEnter}, "SELECT INSERT POINT", "Sample Point (1 - 11000)",
       "  Select Point to Insert  "},
      {PointMode::Mix, false, {kTab, kTab, kEnter}, "SELECT MIX POINT", "Time Point (0.001 - 1.375)",
       "  Select Point to Mix In  "},
      // The playing time of stereo counts pairs, at the rate the header reports (7,564 Hz).
      {PointMode::Silence, true, {kTab, kTab, kEnter}, "SELECT SILENCE POINT", "Time Point (0.001 - .727)",
       "  Select Point to Insert  "},
  };
  for (const Case& c : cases) {
    Again();
    Put("WORK.VOC", SoundFile(VocHeaderBytes(8000, c.stereo ? 2 : 1), Bytes(11000, 128)));
    std::vector<std::string> choice, field, status;
    Snapshot(choice);
    Script(c.toField);
    Snapshot(field);
    Script({kEsc});
    EXPECT_EQ(SelectPoint("WORK.VOC", 0, c.mode), 0) << c.title;
    // By Mouse shows the status while it waits for the click.
    Script({kEnter});
    Snapshot(status);
    Script({Click(26, 10)});
    EXPECT_EQ(SelectPoint("WORK.VOC", 0, c.mode), -204) << c.title;
    EXPECT_TRUE(Shows(choice, c.title)) << c.title;
    for (const char* way : {"By Mouse", "By Samples", "By Time", "By Marker", "Cancel"}) {
      EXPECT_TRUE(Shows(choice, way)) << c.title << " " << way;
    }
    EXPECT_TRUE(Shows(field, c.prompt)) << c.title << "\n" << field[8];
    EXPECT_TRUE(Shows(status, c.status)) << c.title;
  }
}

TEST(PointOfSelection, ColumnsBecomeCountsOfSampleBytes) {
  struct Case {
    int32_t selected;
    PointMode mode;
    int32_t point;
  } cases[] = {
      {1234, PointMode::Insert, 1234},  // a typed point as it is
      {-10, PointMode::Insert, 1000},
      {-639, PointMode::Insert, 50000},  // the last column: the end
      {-10, PointMode::Silence, 1000},
      {-639, PointMode::Silence, 63900},  // bounded by the operation
      {-10, PointMode::Mix, 960},
      {-1, PointMode::Mix, 0},
      {-639, PointMode::Mix, 50000},
  };
  for (const Case& c : cases) EXPECT_EQ(PointOfSelection(c.selected, 100, 50000, c.mode), c.point) << c.selected;
  // A mix column whose offset falls before the samples is the start.
  EXPECT_EQ(PointOfSelection(-2, 10, 50000, PointMode::Mix), 0);
}

TEST_F(PointDialogTest, TheMixVolumeIsTenToTwoHundredPercent) {
  struct Case {
    const char* name;
    std::vector<Input> inputs;
    std::optional<float> volume;
    int beeps;
  } cases[] = {
      {"fifty", {T("50"), kEnter}, 0.5f, 0},
      {"limits", {T("200"), kEnter}, 2.0f, 0},
      {"ten", {T("10"), kEnter}, 0.1f, 0},
      {"outside refused", {T("9"), kEnter, T("201"), kEnter, T("150"), kEnter}, 1.5f, 2},
      {"blank refused", {kEnter, T("100"), kEnter}, 1.0f, 1},
      {"esc", {T("50"), kEsc}, std::nullopt, 0},
  };
  for (const Case& c : cases) {
    Again();
    std::vector<std::string> rows;
    Snapshot(rows);
    ShowMouse();  // as the editor shows it
    Script(c.inputs);
    EXPECT_EQ(MixVolumeDialog(), c.volume) << c.name;
    // The point is chosen with the mouse next.
    EXPECT_EQ(pc::Machine().mouse.showCount, 0) << c.name;
    EXPECT_EQ(speaker.beeps, c.beeps) << c.name;
    EXPECT_TRUE(Shows(rows, "MIX SOUND FILE")) << c.name;
    EXPECT_TRUE(Shows(rows, "Mix Volume (10-200):")) << c.name;
  }
}

TEST_F(PointDialogTest, SilenceTakesTheSecondsTyped) {
  struct Case {
    const char* name;
    std::vector<Input> inputs;
    std::optional<float> seconds;
  } cases[] = {
      {"seconds", {T("2.5"), kEnter}, 2.5f},
      {"as it opens", {kEnter}, 0.0f},
      {"esc", {T("3"), kEsc}, std::nullopt},
  };
  for (const Case& c : cases) {
    Again();
    std::vector<std::string> rows;
    Snapshot(rows);
    Script(c.inputs);
    EXPECT_EQ(SilenceDialog(), c.seconds) << c.name;
    EXPECT_TRUE(Shows(rows, "Insert Silence")) << c.name;
    EXPECT_TRUE(Shows(rows, "Seconds: 0000")) << c.name;
    EXPECT_TRUE(Shows(rows, "Enter Time to Insert")) << c.name;
  }
}

}  // namespace
