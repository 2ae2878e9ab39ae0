// The volume, fade and reverse dialogs driven by scripted keys: the parameters they hand back, what
// they refuse, and what they show.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "dialog_fixture.h"
#include "soundfile/voc.h"
#include "ui/effect_dialogs.h"

namespace {

using host::Key;

// A script step: text to type, or one of the keys below.
struct Input {
  // When text is set the step types it and key and shift are ignored; otherwise the step presses
  // key, with shift held when shift is true.
  const char* text = nullptr;
  Key key = Key::None;
  bool shift = false;
};
// Only text is set, so Script always types such a step.
Input T(const char* text) { return {text}; }
const Input kEnter{nullptr, Key::Enter};
const Input kTab{nullptr, Key::Tab};
// Back-tab is Tab with the shift flag; the fade and echo cases use it to return to an earlier
// field.
const Input kBackTab{nullptr, Key::Tab, true};
const Input kHome{nullptr, Key::Home};
const Input kEsc{nullptr, Key::Escape};
const Input kRight{nullptr, Key::Right};
const Input kLeft{nullptr, Key::Left};
const Input kEnd{nullptr, Key::End};
const Input kDown{nullptr, Key::Down};

class EffectDialogTest : public DialogTest {
 protected:
  // Feeds the steps in order before the dialog function is called, so the dialog reads them
  // afterwards as if they were pressed while it was open.
  void Script(const std::vector<Input>& inputs) {
    for (const Input& input : inputs) {
      if (input.text) Type(input.text);
      else Key(input.key, input.shift);
    }
  }
  // A VOC file with `samples` sample bytes at `rate`.
  void PutSound(const std::string& name, int rate, int samples, int channels = 1) {
    // The header comes from VocHeaderBytes for the rate and channel count, and every sample byte
    // is 128; the fade maximum depends only on how many there are.
    Put(name, SoundFile(VocHeaderBytes(rate, channels), Bytes(size_t(samples), 128)));
  }
};

TEST_F(EffectDialogTest, VolumeGivesTheFactorOfTheDirectionAndPercentage) {
  struct Case {
    const char* name;
    std::vector<Input> inputs;
    std::optional<float> factor;
    int beeps;
  } cases[] = {
      {"increase", {T("I"), kEnter, T("050"), kEnter}, 1.5f, 0},
      {"decrease", {T("D"), kEnter, T("050"), kEnter}, 0.5f, 0},
      {"small letter", {T("d"), kEnter, T("025"), kEnter}, 0.25f, 0},
      {"decrease to silence", {T("D"), kEnter, kEnter}, 0.0f, 0},
      // The zeros the field starts with give way to the first digit typed.
      {"increase typed without zeros", {T("I"), kEnter, T("50"), kEnter}, 1.5f, 0},
      {"one digit", {T("I"), kEnter, T("7"), kEnter}, 1.07f, 0},
      {"volume first", {kTab, T("200"), kEnter, T("I"), kEnter}, 3.0f, 0},
      {"decrease of 100 refused", {T("D"), kEnter, T("100"), kEnter, kHome, T("080"), kEnter}, 0.8f, 1},
      // The fields are read as they stand: a refused 150 changed before the direction
      // is taken again does not linger.
      {"changed after refusal",
       {T("D"), kEnter, T("150"), kEnter, kHome, T("010"), kBackTab, T("I"), kEnter}, 1.1f, 1},
      {"no direction", {kTab, T("050"), kEnter, kEnter, T("I"), kEnter}, 1.5f, 0},
      {"cancel", {T("I"), kEnter, kTab, kEnter}, std::nullopt, 0},
      {"esc", {T("I"), kEsc}, std::nullopt, 0},
  };
  for (const Case& c : cases) {
    Again();
    std::vector<std::string> rows;
    // Snapshot fills rows with the screen while the dialog is up; the checks below read it after
    // the call returns, when the title must be gone from the live screen.
    Snapshot(rows);
    Script(c.inputs);
    std::optional<VolumeChange> change = VolumeDialog();
    // A returned change is compared through its Factor as an optional, so a cancel, which returns
    // nothing, matches a nullopt case; the floats are compared exactly.
    EXPECT_EQ(change ? std::optional<float>(change->Factor) : std::nullopt, c.factor) << c.name;
    EXPECT_EQ(speaker.beeps, c.beeps) << c.name;
    EXPECT_TRUE(Shows(rows, "ADJUST VOLUME")) << c.name;
    EXPECT_TRUE(Shows(rows, "Increase/Decrease (I/D):")) << c.name;
    EXPECT_TRUE(Shows(rows, "Volume: 000")) << c.name;
    EXPECT_TRUE(Shows(rows, "Cancel")) << c.name;
    EXPECT_FALSE(Shows(pc::TextCellRows(pc::Machine().video), "ADJUST VOLUME")) << c.name;
  }
}

// The maximum shown is half the data's playing time. For example, 32000 bytes at 8000 Hz last 4
// seconds, giving 2, and 1234567 bytes give about 77.16, shown as 77.1. A value below one is shown
// without its leading zero, as .5 and .25.
TEST_F(EffectDialogTest, FadeShowsHalfTheSoundAsItsMaximum) {
  struct Case {
    int dataBytes;  // beyond the first 40 bytes of the file, at 8000 Hz
    const char* shown;
  } cases[] = {
      {32000, "(2 Max)"}, {8000, "(.5 Max)"}, {4000, "(.25 Max)"}, {100000, "(6.25 Max)"},
      {200000, "(12.5 Max)"}, {1234567, "(77.1 Max)"},
  };
  for (const Case& c : cases) {
    Again();
    // A 32-byte lead: 7 sample bytes and the terminator are needed to reach byte 40.
    PutSound("S.VOC", 8000, c.dataBytes + 7);
    std::vector<std::string> rows;
    Snapshot(rows);
    // Esc alone closes the dialog with nothing, so this case only checks what it displayed.
    Script({kEsc});
    EXPECT_EQ(FadeDialog("S.VOC"), std::nullopt);
    EXPECT_TRUE(Shows(rows, "FADE IN/OUT")) << c.shown;
    EXPECT_TRUE(Shows(rows, std::string("Fade In Seconds ") + c.shown)) << c.shown;
    EXPECT_TRUE(Shows(rows, std::string("Fade Out Seconds ") + c.shown)) << c.shown;
  }
}

TEST_F(EffectDialogTest, FadeGivesTheLengthsLimitedToTheMaximum) {
  // An empty in or out field counts as 0, and a value above the 2-second maximum, such as 9, comes
  // back as 2. Going back with back-tab and typing 0 over the in field replaces the 1 entered
  // first. Three Enters with nothing typed give nothing.
  struct Case {
    const char* name;
    std::vector<Input> inputs;
    std::optional<FadeTimes> seconds;
  } cases[] = {
      {"in then out", {T("1"), kEnter, T(".5"), kEnter}, FadeTimes{1.0f, 0.5f}},
      {"in only, above the maximum", {T("9"), kEnter, kEnter}, FadeTimes{2.0f, 0.0f}},
      {"out only", {kEnter, T("1.5"), kEnter}, FadeTimes{0.0f, 1.5f}},
      {"in changed before out is entered", {T("1"), kEnter, kBackTab, T("0  "), kTab, T("1"), kEnter},
       FadeTimes{0.0f, 1.0f}},
      {"nothing either way, then cancel", {kEnter, kEnter, kEnter}, std::nullopt},
      {"esc", {T("1"), kEsc}, std::nullopt},
  };
  for (const Case& c : cases) {
    Again();
    PutSound("S.VOC", 8000, 32007);  // 2 seconds at most each way
    Script(c.inputs);
    std::optional<FadeTimes> seconds = FadeDialog("S.VOC");
    // Asserting first keeps the field checks below from reading an empty expected or returned
    // value.
    ASSERT_EQ(seconds.has_value(), c.seconds.has_value()) << c.name;
    if (seconds) {
      EXPECT_EQ(seconds->InSeconds, c.seconds->InSeconds) << c.name;
      EXPECT_EQ(seconds->OutSeconds, c.seconds->OutSeconds) << c.name;
    }
    EXPECT_FALSE(Shows(pc::TextCellRows(pc::Machine().video), "FADE IN/OUT")) << c.name;
  }
}

// Only Enter on the OK button gives a value; Enter after tabbing to Cancel, and Esc, both give
// nothing.
TEST_F(EffectDialogTest, ReverseGoesOnOnlyFromOk) {
  struct Case {
    const char* name;
    std::vector<Input> inputs;
    bool goesOn;
  } cases[] = {
      {"enter on OK", {kEnter}, true},
      {"enter on Cancel", {kTab, kEnter}, false},
      {"esc", {kEsc}, false},
  };
  // rows is kept across cases so the click loop below can look up the buttons' positions in the
  // last snapshot.
  std::vector<std::string> rows;
  for (const Case& c : cases) {
    Again();
    Snapshot(rows);
    Script(c.inputs);
    EXPECT_EQ(ReverseDialog().has_value(), c.goesOn) << c.name;
    EXPECT_TRUE(Shows(rows, "Reverse File")) << c.name;
    EXPECT_TRUE(Shows(rows, "- OK -")) << c.name;
    EXPECT_TRUE(Shows(rows, "Cancel")) << c.name;
    EXPECT_FALSE(Shows(pc::TextCellRows(pc::Machine().video), "Reverse File")) << c.name;
  }
  // A click on either button answers as Enter on it does.
  for (auto [caption, goesOn] : {std::pair{"Cancel", false}, {"- OK -", true}}) {
    // Scans the first 24 snapshot rows for the caption; the assertion stops the test if the button
    // was not captured.
    int row = 0;
    while (row < 24 && rows[size_t(row)].find(caption) == std::string::npos) row++;
    ASSERT_LT(row, 24) << caption;
    Again();
    // Clicks two cells into the caption, passing the zero-based row found plus one, before the
    // dialog is called.
    ClickCell(int(rows[size_t(row)].find(caption)) + 2, row + 1);
    EXPECT_EQ(ReverseDialog().has_value(), goesOn) << caption;
  }
}

// With no readable file the dialog returns nothing, even though the script would have entered 1
// second each way.
TEST_F(EffectDialogTest, FadeOfAFileThatCannotBeReadGivesNothing) {
  Script({T("1"), kEnter, T("1"), kEnter});
  EXPECT_EQ(FadeDialog("MISSING.VOC"), std::nullopt);
  EXPECT_FALSE(Shows(pc::TextCellRows(pc::Machine().video), "FADE IN/OUT"));
}

// The slider opens at 1.1, each Right adds 0.1 and each Left takes it off, so four Rights and a
// Left give 1.4, and End moves to 2.0. Both directions show the same factors for the same keys and
// differ only in title.
TEST_F(EffectDialogTest, SpeedGivesTheFactorOfTheSlidersPosition) {
  struct Case {
    const char* name;
    SpeedDirection direction;
    std::vector<Input> inputs;
    std::optional<float> factor;
    const char* shown;  // the factor's text when the dialog is left
  } cases[] = {
      {"as it opens", SpeedDirection::Up, {kTab, kEnter}, 1.1f, "1.1 Times"},
      {"four on, one back", SpeedDirection::Up, {kRight, kRight, kRight, kRight, kLeft, kTab, kEnter}, 1.4f,
       "1.4 Times"},
      {"to the end", SpeedDirection::Down, {kEnd, kTab, kEnter}, 2.0f, "2.0 Times"},
      {"cancel", SpeedDirection::Down, {kRight, kTab, kTab, kEnter}, std::nullopt, "1.2 Times"},
      {"esc", SpeedDirection::Up, {kRight, kEsc}, std::nullopt, "1.2 Times"},
  };
  for (const Case& c : cases) {
    Again();
    std::vector<std::string> opened, left;
    Snapshot(opened);
    // All steps but the last run before the second snapshot, so left shows the factor that the
    // final Enter or Esc acts on; a cancelled slider still shows its moved value, 1.2.
    Script(std::vector<Input>(c.inputs.begin(), c.inputs.end() - 1));
    Snapshot(left);
    Script({c.inputs.back()});
    std::optional<SpeedChange> change = SpeedDialog(c.direction);
    EXPECT_EQ(change ? std::optional<float>(change->Factor) : std::nullopt, c.factor) << c.name;
    const char* title = c.direction == SpeedDirection::Up ? "SPEED UP SOUND FILE" : "SLOW DOWN SOUND FILE";
    EXPECT_TRUE(Shows(opened, title)) << c.name;
    EXPECT_TRUE(Shows(opened, "1.1 Times")) << c.name;
    EXPECT_TRUE(Shows(opened, "- OK -")) << c.name;
    EXPECT_TRUE(Shows(left, c.shown)) << c.name;
    EXPECT_FALSE(Shows(pc::TextCellRows(pc::Machine().video), title)) << c.name;
  }
}

// Both fields open at 000, and the delay range shown is 60 to 400 milliseconds; a missing file
// gives nothing.
TEST_F(EffectDialogTest, EchoShowsTheLongestDelayOfTheSound) {
  std::vector<std::string> rows;
  PutSound("S.VOC", 8000, 100);
  Snapshot(rows);
  Script({kEsc});
  EXPECT_EQ(EchoSoundDialog("S.VOC"), std::nullopt);
  EXPECT_TRUE(Shows(rows, "ECHO SOUND FILE"));
  EXPECT_TRUE(Shows(rows, "Delay Milliseconds (60-400): 000"));
  EXPECT_TRUE(Shows(rows, "Delay Volume (1-100): 000"));
  EXPECT_TRUE(Shows(rows, "Infinite"));
  EXPECT_TRUE(Shows(rows, "Finite"));
  EXPECT_FALSE(Shows(pc::TextCellRows(pc::Machine().video), "ECHO SOUND FILE"));
  EXPECT_EQ(EchoSoundDialog("MISSING.VOC"), std::nullopt);
}

TEST_F(EffectDialogTest, EchoGivesDelayVolumeAndTheModeShown) {
  // Delay is kept in milliseconds, Volume is the percentage over 100 (50 gives 0.5, 5 gives 0.05),
  // and Repeating is true for Infinite. Delays below 60 become 60, delays above 400 become 400,
  // and a volume of 150 becomes 100.
  struct Case {
    const char* name;
    std::vector<Input> inputs;
    std::optional<EchoSettings> echo;
    const char* shown;  // what the fields show before the last input
  } cases[] = {
      // Infinite is chosen as the dialog opens: repeating echoes.
      {"delay, volume, Ok", {T("250"), kEnter, T("50"), kTab, kTab, kTab, kEnter}, EchoSettings{250, 0.5f, true},
       "Delay Volume (1-100): 50"},
      // Enter on the volume with both set stays there; choosing Finite moves on to Ok.
      {"finite", {T("100"), kEnter, T("100"), kEnter, kTab, kDown, kEnter}, EchoSettings{100, 1.0f, false},
       "(60-400): 100"},
      {"finite and back to infinite", {T("60"), kEnter, T("10"), kEnter, kTab, kDown, kBackTab, kDown, kEnter},
       EchoSettings{60, 0.1f, true}, "(60-400): 60"},
      // Values beyond the range are brought into it, and shown so.
      {"too short and too loud", {T("30"), kEnter, T("150"), kEnter, kTab, kTab, kTab, kEnter},
       EchoSettings{60, 1.0f, true}, "Delay Volume (1-100): 100"},
      {"too long", {T("900"), kEnter, T("20"), kEnter, kTab, kTab, kTab, kEnter}, EchoSettings{400, 0.2f, true},
       "(60-400): 400"},
      // Ok with a field unset goes to that field instead.
      {"ok without a volume", {T("80"), kEnter, kTab, kTab, kTab, kEnter, T("5"), kEnter, kTab, kTab, kTab, kEnter},
       EchoSettings{80, 0.05f, true}, "Delay Volume (1-100): 5"},
      {"cancel", {T("80"), kEnter, T("5"), kEnter, kTab, kTab, kTab, kTab, kEnter}, std::nullopt, "(60-400): 80"},
      {"esc", {T("80"), kEsc}, std::nullopt, "(60-400): 80"},
  };
  for (const Case& c : cases) {
    Again();
    PutSound("S.VOC", 8000, 100);
    std::vector<std::string> before;
    // As in the speed test, the snapshot sits before the last step, so shown is checked against
    // the fields just before Ok, Cancel or Esc.
    Script(std::vector<Input>(c.inputs.begin(), c.inputs.end() - 1));
    Snapshot(before);
    Script({c.inputs.back()});
    std::optional<EchoSettings> echo = EchoSoundDialog("S.VOC");
    ASSERT_EQ(echo.has_value(), c.echo.has_value()) << c.name;
    if (echo) {
      EXPECT_EQ(echo->Milliseconds, c.echo->Milliseconds) << c.name;
      EXPECT_EQ(echo->Volume, c.echo->Volume) << c.name;
      EXPECT_EQ(echo->Repeating, c.echo->Repeating) << c.name;
    }
    EXPECT_TRUE(Shows(before, c.shown)) << c.name;
  }
}

}  // namespace
