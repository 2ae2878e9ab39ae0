// The Change Sample Rate and Change Pitch dialogs driven by scripted keys: the rates they
// hand back, what they refuse, and their two layouts.
#include "ui/rate_dialogs.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "dialog_fixture.h"
#include "sound_fixtures.h"
#include "soundfile/voc.h"

namespace {

using host::Key;
using voc_fixture::Join;

// One scripted step: non-null text is typed, otherwise the key is pressed.
struct Input {
  const char* text = nullptr;
  Key key = Key::None;
};
Input T(const char* text) { return {text}; }
// Keys without text; Tab moves the focus to the dialog's next control.
const Input kEnter{nullptr, Key::Enter};
const Input kTab{nullptr, Key::Tab};
const Input kEsc{nullptr, Key::Escape};
const Input kRight{nullptr, Key::Right};
const Input kLeft{nullptr, Key::Left};
const Input kEnd{nullptr, Key::End};

// A plain mono lead at 8000 Hz, an extended mono one at 10000 Hz, a stereo one at 11025.
Bytes PlainAt8000() { return Join({voc_fixture::FileHeader(), voc_fixture::Sound(131, Bytes(100, 128)), {0}}); }
// 156 is the time constant of the extended block and of the sound block after it.
Bytes ExtendedMono() {
  return Join({voc_fixture::FileHeader(), voc_fixture::Extended(156, 0), voc_fixture::Sound(156, Bytes(100, 128)),
               {0}});
}
Bytes Stereo() { return Join({VocHeaderBytes(11025, 2), Bytes(100, 128), {0}}); }

// Script queues the inputs before the dialog is called; the dialog then reads them in order.
class RateDialogTest : public DialogTest {
 protected:
  void Script(const std::vector<Input>& inputs) {
    for (const Input& input : inputs) {
      if (input.text) Type(input.text);
      else Key(input.key);
    }
  }
  // The text rows while the dialog is open, after `inputs`.
  std::vector<std::string> rows;
};

TEST_F(RateDialogTest, SampleRateGivesATypedRateTheSoundTakes) {
  struct Case {
    const char* name;
    Bytes sound;
    std::vector<Input> inputs;
    std::optional<int32_t> rate;
    int beeps;
  } cases[] = {
      {"new rate", PlainAt8000(), {T("11025"), kEnter}, 11025, 0},
      {"lowest", PlainAt8000(), {T("4000"), kEnter}, 4000, 0},
      {"too low, then again", PlainAt8000(), {T("3999"), kEnter, T("22050"), kEnter}, 22050, 1},
      {"above a plain lead's most", PlainAt8000(), {T("23001"), kEnter, T("23000"), kEnter}, 23000, 1},
      {"extended lead goes higher", ExtendedMono(), {T("44100"), kEnter}, 44100, 0},
      {"nothing typed", Stereo(), {kEnter, T("44101"), kEnter, T("8000"), kEnter}, 8000, 2},
      {"cancel", PlainAt8000(), {kTab, kEnter}, std::nullopt, 0},
      {"esc", PlainAt8000(), {T("8"), kEsc}, std::nullopt, 0},
  };
  for (const Case& c : cases) {
    Again();
    Put("S.VOC", c.sound);
    Snapshot(rows);
    Script(c.inputs);
    std::optional<RateChange> change = SampleRateDialog("S.VOC");
    EXPECT_EQ(change ? std::optional<int32_t>(change->NewRate) : std::nullopt, c.rate) << c.name;
    EXPECT_EQ(speaker.beeps, c.beeps) << c.name;
    EXPECT_TRUE(Shows(rows, "Change Sample Rate")) << c.name;
    EXPECT_TRUE(Shows(rows, "New Rate: 00000")) << c.name;
    EXPECT_TRUE(Shows(rows, "Cancel")) << c.name;
    // Once the dialog returns, its title must be gone from the screen.
    EXPECT_FALSE(Shows(pc::TextCellRows(pc::Machine().video), "Change Sample Rate")) << c.name;
  }
}

TEST_F(RateDialogTest, SampleRateShowsTheCurrentRateAndAFreshFieldAfterARefusal) {
  Put("S.VOC", Stereo());
  std::vector<std::string> refused;
  // 99999 is refused; the snapshot a moment later shows the field reset to zeros and the current
  // rate.
  Script({T("99999"), kEnter});
  Pause(1000000);
  Snapshot(refused);
  Script({kEsc});
  Snapshot(rows);
  EXPECT_EQ(SampleRateDialog("S.VOC"), std::nullopt);
  // The stereo lead written for 11025 Hz reads back as 10611 Hz per channel.
  EXPECT_TRUE(Shows(refused, "Current Rate: 10611")) << refused[8];
  EXPECT_TRUE(Shows(refused, "New Rate: 00000")) << refused[9];
  // A file that does not exist gives no change.
  EXPECT_EQ(SampleRateDialog("MISSING.VOC"), std::nullopt);
}

TEST_F(RateDialogTest, PitchGivesTheRateOfTheSliderOrTheCurrentOne) {
  struct Case {
    const char* name;
    Bytes sound;
    std::vector<Input> inputs;
    std::optional<int32_t> rate;
  } cases[] = {
      // 8000 Hz starts the slider at 5; three steps right are position 8.
      {"slider to 8", PlainAt8000(), {kRight, kRight, kRight, kTab, kEnter}, 11000},
      {"slider left", PlainAt8000(), {kLeft, kTab, kEnter}, 7000},
      {"unmoved", PlainAt8000(), {kTab, kEnter}, 8000},
      {"to the end of a plain lead", PlainAt8000(), {kEnd, kTab, kEnter}, 22000},
      {"to the end of an extended mono lead", ExtendedMono(), {kEnd, kTab, kEnter}, 44000},
      {"moved, then cancelled", PlainAt8000(), {kRight, kTab, kTab, kEnter}, std::nullopt},
      {"esc", PlainAt8000(), {kRight, kEsc}, std::nullopt},
  };
  for (const Case& c : cases) {
    Again();
    Put("S.VOC", c.sound);
    Script(c.inputs);
    std::optional<PitchChange> change = PitchDialog("S.VOC");
    EXPECT_EQ(change ? std::optional<int32_t>(change->NewRate) : std::nullopt, c.rate) << c.name;
    EXPECT_FALSE(Shows(pc::TextCellRows(pc::Machine().video), "Change Pitch")) << c.name;
  }
}

TEST_F(RateDialogTest, PitchIsWiderForAnExtendedMonoLeadAndShowsTheRateBeneathTheSlider) {
  // Text rows and columns counted from 0 here: the window's first row is the screen's row 7.
  struct Case {
    const char* name;
    Bytes sound;
    size_t minColumn, maxColumn;
    const char* rate;  // three steps right of where the slider starts
  } cases[] = {
      {"plain", PlainAt8000(), 25, 51, "11000"},
      {"stereo", Stereo(), 25, 51, "13000"},
      {"extended mono", ExtendedMono(), 15, 63, "13000"},
  };
  for (const Case& c : cases) {
    Again();
    Put("S.VOC", c.sound);
    Script({kRight, kRight, kRight});
    Snapshot(rows);
    Script({kEsc});
    EXPECT_EQ(PitchDialog("S.VOC"), std::nullopt);
    // The screen is 25 text rows; rows 7, 9 and 10 hold the slider's ends, the rate and the
    // buttons.
    ASSERT_EQ(rows.size(), 25u);
    EXPECT_NE(rows[6].find("Change Pitch"), std::string::npos) << c.name << ": " << rows[6];
    EXPECT_EQ(rows[7].find("MIN"), c.minColumn) << c.name << ": " << rows[7];
    EXPECT_EQ(rows[7].find("MAX"), c.maxColumn) << c.name << ": " << rows[7];
    EXPECT_NE(rows[9].find(c.rate), std::string::npos) << c.name << ": " << rows[9];
    EXPECT_NE(rows[10].find("- OK -"), std::string::npos) << c.name << ": " << rows[10];
    EXPECT_NE(rows[10].find("Cancel"), std::string::npos) << c.name << ": " << rows[10];
  }
}

}  // namespace
