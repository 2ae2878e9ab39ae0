// The dialogs of panning, vocal removal, conversion to mono, the noise gate and octave
// doubling, driven by scripted keys: what they hand back and what they show.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "dialog_fixture.h"
#include "ui/channel_dialogs.h"

namespace {

using K = host::Key;

class ChannelDialogTest : public DialogTest {
 protected:
  // Each key is queued in order, to be consumed once the dialog runs.
  void Keys(const std::vector<K>& keys) {
    for (K key : keys) DialogTest::Key(key);
  }
  // Runs `dialog` after `keys`, with the screen as it stood before the last key in `shown`.
  template <class Dialog>
  auto RunWith(const std::vector<K>& keys, Dialog dialog) {
    Again();
    Keys(std::vector<K>(keys.begin(), keys.end() - 1));
    Snapshot(shown);
    Keys({keys.back()});
    auto result = dialog();
    closed = pc::TextCellRows(pc::Machine().video);
    return result;
  }
  std::vector<std::string> shown, closed;
};

// The buttons run Left to Right, Right to Left, Cancel. Enter takes the focused one, so each extra
// Tab moves one button along, and both Cancel and Escape give no direction.
TEST_F(ChannelDialogTest, PanningGivesTheDirectionOfTheButton) {
  struct Case {
    std::vector<K> keys;
    std::optional<bool> leftToRight;
  } cases[] = {{{K::Enter}, true},
               {{K::Tab, K::Enter}, false},
               {{K::Tab, K::Tab, K::Enter}, std::nullopt},
               {{K::Tab, K::Escape}, std::nullopt}};
  for (const Case& c : cases) {
    std::optional<PanDirection> direction = RunWith(c.keys, PanDialog);
    // The result is reduced to an optional bool, so one comparison covers both a cancelled dialog
    // and the direction chosen.
    EXPECT_EQ(direction ? std::optional(direction->LeftToRight) : std::nullopt, c.leftToRight);
    for (const char* text : {"Stereo Panning", "Left to Right", "Right to Left", "Cancel"}) {
      EXPECT_TRUE(Shows(shown, text)) << text;
    }
    EXPECT_FALSE(Shows(closed, "Stereo Panning"));
  }
}

// The four buttons in Tab order are Mix, Left, Right and Cancel; three Tabs reach Cancel.
TEST_F(ChannelDialogTest, ConvertToMonoGivesTheChannelsOfTheButton) {
  struct Case {
    std::vector<K> keys;
    std::optional<MonoChannels> channels;
  } cases[] = {{{K::Enter}, MonoChannels::Mix},
               {{K::Tab, K::Enter}, MonoChannels::Left},
               {{K::Tab, K::Tab, K::Enter}, MonoChannels::Right},
               {{K::Tab, K::Tab, K::Tab, K::Enter}, std::nullopt},
               {{K::Escape}, std::nullopt}};
  for (const Case& c : cases) {
    std::optional<MonoChoice> choice = RunWith(c.keys, MonoDialog);
    EXPECT_EQ(choice ? std::optional(choice->Channels) : std::nullopt, c.channels);
    for (const char* text : {"Convert to Mono", "Mix Both Channels", "Left Channel Only", "Right Channel Only"}) {
      EXPECT_TRUE(Shows(shown, text)) << text;
    }
    EXPECT_FALSE(Shows(closed, "Convert to Mono"));
  }
}

// Only whether a value came back is checked: OK is first, Cancel second, and Escape cancels.
TEST_F(ChannelDialogTest, RemoveVocalsGoesOnOnlyFromOk) {
  for (auto [keys, goesOn] : {std::pair{std::vector<K>{K::Enter}, true},
                              {std::vector<K>{K::Tab, K::Enter}, false},
                              {std::vector<K>{K::Escape}, false}}) {
    EXPECT_EQ(RunWith(keys, VocalsDialog).has_value(), goesOn);
    EXPECT_TRUE(Shows(shown, "Remove Vocals"));
    EXPECT_TRUE(Shows(shown, "- OK -"));
    EXPECT_FALSE(Shows(closed, "Remove Vocals"));
  }
}

// The slider opens at position 1, shown as 3, and each Right adds 3. End gives 36, the top
// position 12 × 3. Three Lefts from there give 9 × 3 = 27. After the slider, one Tab reaches OK
// and two reach Cancel.
TEST_F(ChannelDialogTest, TheNoiseGateGivesThreeTimesTheSlidersPosition) {
  struct Case {
    std::vector<K> keys;
    std::optional<int> threshold;
    const char* text;  // the threshold shown before the last key
  } cases[] = {{{K::Tab, K::Enter}, 3, "  3"},
               {{K::Right, K::Right, K::Tab, K::Enter}, 9, "  9"},
               {{K::End, K::Tab, K::Enter}, 36, "  36"},
               {{K::End, K::Left, K::Left, K::Left, K::Tab, K::Enter}, 27, "  27 "},
               {{K::Right, K::Tab, K::Tab, K::Enter}, std::nullopt, "  6"},
               {{K::Right, K::Escape}, std::nullopt, "  6"}};
  for (const Case& c : cases) {
    std::optional<GateThreshold> gate = RunWith(c.keys, NoiseGateDialog);
    EXPECT_EQ(gate ? std::optional(gate->Threshold) : std::nullopt, c.threshold);
    EXPECT_TRUE(Shows(shown, "NOISE GATE"));
    EXPECT_TRUE(Shows(shown, "Threshold"));
    EXPECT_TRUE(Shows(shown, c.text)) << c.text;
    EXPECT_FALSE(Shows(closed, "NOISE GATE"));
  }
}

// The mix opens at 50%, and each Right adds 10%; Home gives 10% and End gives 150%. From the
// slider, three Tabs reach OK and four reach Cancel. A Down after the first Tab picks Raise, after
// which one Tab reaches OK.
TEST_F(ChannelDialogTest, OctaviaGivesTheMixAndTheDirectionChosen) {
  struct Case {
    std::vector<K> keys;
    std::optional<OctaveShift> shift;
    const char* text;  // the mix shown before the last key
  } cases[] = {{{K::Tab, K::Tab, K::Tab, K::Enter}, OctaveShift{0.5f, false}, "50%"},
               {{K::Right, K::Right, K::Tab, K::Tab, K::Tab, K::Enter}, OctaveShift{0.7f, false}, "70%"},
               {{K::Tab, K::Down, K::Tab, K::Enter}, OctaveShift{0.5f, true}, "50%"},
               {{K::Home, K::Tab, K::Tab, K::Tab, K::Enter}, OctaveShift{0.1f, false}, "10% "},
               {{K::End, K::Tab, K::Down, K::Tab, K::Enter}, OctaveShift{1.5f, true}, "150%"},
               {{K::Tab, K::Tab, K::Tab, K::Tab, K::Enter}, std::nullopt, "50%"},
               {{K::Right, K::Escape}, std::nullopt, "60%"}};
  for (const Case& c : cases) {
    std::optional<OctaveShift> shift = RunWith(c.keys, OctaviaDialog);
    // ASSERT stops the case before `shift` is dereferenced when the presence of a value differs
    // from the expected one.
    ASSERT_EQ(shift.has_value(), c.shift.has_value()) << c.text;
    if (shift) {
      EXPECT_EQ(shift->Mix, c.shift->Mix) << c.text;
      EXPECT_EQ(shift->Up, c.shift->Up) << c.text;
    }
    for (const char* text : {"OCTAVIA", "Volume Mix", "Lower One Octave", "Raise One Octave", "- OK -", c.text}) {
      EXPECT_TRUE(Shows(shown, text)) << text;
    }
    EXPECT_FALSE(Shows(closed, "OCTAVIA"));
  }
}

// The notice must beep once through the fixture's speaker and be gone once the call returns.
TEST_F(ChannelDialogTest, TheStereoNoticeIsShownWithTheAlertAndClosed) {
  Snapshot(shown);
  StereoRequiredNotice();
  EXPECT_TRUE(Shows(shown, "  This function requires a STEREO file!  "));
  EXPECT_EQ(speaker.beeps, 1);
  EXPECT_FALSE(Shows(pc::TextCellRows(pc::Machine().video), "STEREO"));
}

}  // namespace
