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
  const char* text = nullptr;
  Key key = Key::None;
  bool shift = false;
};
Input T(const char* text) { return {text}; }
const Input kEnter{nullptr, Key::Enter};
const Input kTab{nullptr, Key::Tab};
const Input kBackTab{nullptr, Key::Tab, true};
const Input kHome{nullptr, Key::Home};
const Input kEsc{nullptr, Key::Escape};

class EffectDialogTest : public DialogTest {
 protected:
  void Script(const std::vector<Input>& inputs) {
    for (const Input& input : inputs) {
      if (input.text) Type(input.text);
      else Key(input.key, input.shift);
    }
  }
  // A mono VOC file with `samples` sample bytes at `rate`.
  void PutSound(const std::string& name, int rate, int samples) {
    Put(name, SoundFile(VocHeaderBytes(rate, 1), Bytes(size_t(samples), 128)));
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
    Snapshot(rows);
    Script(c.inputs);
    std::optional<VolumeChange> change = VolumeDialog();
    EXPECT_EQ(change ? std::optional<float>(change->Factor) : std::nullopt, c.factor) << c.name;
    EXPECT_EQ(speaker.beeps, c.beeps) << c.name;
    EXPECT_TRUE(Shows(rows, "ADJUST VOLUME")) << c.name;
    EXPECT_TRUE(Shows(rows, "Increase/Decrease (I/D):")) << c.name;
    EXPECT_TRUE(Shows(rows, "Volume: 000")) << c.name;
    EXPECT_TRUE(Shows(rows, "Cancel")) << c.name;
    EXPECT_FALSE(Shows(pc::TextCellRows(pc::Machine().video), "ADJUST VOLUME")) << c.name;
  }
}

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
    Script({kEsc});
    EXPECT_EQ(FadeDialog("S.VOC"), std::nullopt);
    EXPECT_TRUE(Shows(rows, "FADE IN/OUT")) << c.shown;
    EXPECT_TRUE(Shows(rows, std::string("Fade In Seconds ") + c.shown)) << c.shown;
    EXPECT_TRUE(Shows(rows, std::string("Fade Out Seconds ") + c.shown)) << c.shown;
  }
}

TEST_F(EffectDialogTest, FadeGivesTheLengthsLimitedToTheMaximum) {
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
    ASSERT_EQ(seconds.has_value(), c.seconds.has_value()) << c.name;
    if (seconds) {
      EXPECT_EQ(seconds->InSeconds, c.seconds->InSeconds) << c.name;
      EXPECT_EQ(seconds->OutSeconds, c.seconds->OutSeconds) << c.name;
    }
    EXPECT_FALSE(Shows(pc::TextCellRows(pc::Machine().video), "FADE IN/OUT")) << c.name;
  }
}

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
    int row = 0;
    while (row < 24 && rows[size_t(row)].find(caption) == std::string::npos) row++;
    ASSERT_LT(row, 24) << caption;
    Again();
    ClickCell(int(rows[size_t(row)].find(caption)) + 2, row + 1);
    EXPECT_EQ(ReverseDialog().has_value(), goesOn) << caption;
  }
}

TEST_F(EffectDialogTest, FadeOfAFileThatCannotBeReadGivesNothing) {
  Script({T("1"), kEnter, T("1"), kEnter});
  EXPECT_EQ(FadeDialog("MISSING.VOC"), std::nullopt);
  EXPECT_FALSE(Shows(pc::TextCellRows(pc::Machine().video), "FADE IN/OUT"));
}

}  // namespace
