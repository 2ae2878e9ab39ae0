// The record dialog's CD panel: the box with the track number, the seven icon buttons,
// and what a button does to the disc.
#include <gtest/gtest.h>

#include "card/cd_calls.h"
#include "cd_image_fixture.h"
#include "kit_screen.h"
#include "kit_test_input.h"
#include "ui/cd_panel.h"

namespace {

// Icons of one colour each, icon n in colour n, so a button shows which icon it has.
std::vector<IconBitmap> PlainIcons() {
  std::vector<IconBitmap> icons;
  for (int n = 1; n <= 15; n++) icons.push_back({"cdin", 16, 14, std::vector<uint8_t>(16 * 14, uint8_t(n))});
  return icons;
}

pc::MachineSetup WithDisc(const std::string& cue) {
  pc::MachineSetup setup;
  setup.cdDisc = host::CdDisc::Open(cue, nullptr);
  EXPECT_TRUE(setup.cdDisc);
  return setup;
}

struct CdPanelScreen : KitScreen {
  explicit CdPanelScreen(pc::MachineSetup setup = {}) : KitScreen(std::move(setup)) {
    Program().IconLibraryHandle = RegisterIcons(PlainIcons());
  }
};

TEST(CdTrackText, ShowsTheLastTwoCharactersOfTheNumberWithItsBlank) {
  struct Case {
    int16_t track;
    const char* text;
  };
  for (Case c : {Case{1, " 1"}, Case{9, " 9"}, Case{12, "12"}, Case{99, "99"}, Case{100, "00"}, Case{123, "23"}})
    EXPECT_EQ(CdTrackText(c.track), c.text) << c.track;
}

TEST(CdPanelTest, ShowDrawsTheBoxAndTheTrackOnlyWithADrive) {
  CdPanelScreen s;
  std::string before = s.Row(8);
  CdPanel(0, kCdPanelShow, 0, 7);
  EXPECT_EQ(s.Row(8), before);
  EXPECT_EQ(s.Pixel(CellXOf(40), CellYOf(8)), 0);

  CdPanel(-1, kCdPanelShow, 0, 123);
  EXPECT_EQ(s.Row(8).substr(48, 2), "23");
  // Attribute 240: black on white; the box's inside is blue (attribute 31).
  EXPECT_EQ(s.Pixel(CellXOf(49), CellYOf(8)), 15);
  EXPECT_EQ(s.Pixel(CellXOf(40), CellYOf(8) + 7), 1);
}

TEST(CdPanelTest, CreateMakesSevenIconButtonsThatAClickCompletes) {
  CdPanelScreen s;
  BeginControls(1, kCdPanelLastControl, kCdPanelFirstControl);
  CdPanel(0, kCdPanelCreate, 0, 1);
  const int columns[] = {32, 34, 36, 38, 40, 42, 44};
  const int icons[] = {6, 7, 10, 8, 9, 13, 14};
  for (int i = 0; i < 7; i++) {
    // The middle of the icon, clear of the focus mark on its edge.
    EXPECT_EQ(s.Pixel(CellXOf(columns[i]) + 8, CellYOf(8) + 7), icons[i]) << "button " << 16 + i;
  }
  s.ClickCell(41, 8);
  StepReport report = RunUntilReport();
  EXPECT_EQ(report.id, 20);
  EXPECT_EQ(report.done, 1);
}

struct CdPanelWithDisc : testing::Test {
  CdImage image{{57, 64, 71}, 6};
  CdPanelScreen s{WithDisc(image.cue)};
  pc::CdDrive& Drive() { return *s.machine.machine->cdDrive; }
  uint64_t Now() { return s.Now(); }
};

TEST_F(CdPanelWithDisc, TheButtonsPlayPauseResumeSkipAndStop) {
  ASSERT_EQ(CdInit(), 0);
  CdPanel(-1, kCdPanelAct, 1, 2);
  EXPECT_TRUE(Drive().Playing(Now()));
  EXPECT_EQ(Drive().LastPlayStart(), image.TrackStart(2));
  EXPECT_EQ(s.Row(8).substr(48, 2), " 2");
  s.Front().Advance(5'000'000);
  CdPanel(-1, kCdPanelAct, 4, 2);  // back 4 seconds
  EXPECT_EQ(Drive().Position(Now()), image.TrackStart(2) + 75);
  CdPanel(-1, kCdPanelAct, 5, 2);  // forward 4 seconds
  EXPECT_EQ(Drive().Position(Now()), image.TrackStart(2) + 375);
  CdPanel(-1, kCdPanelAct, 2, 2);  // pause
  EXPECT_TRUE(Drive().Paused());
  CdPanel(-1, kCdPanelAct, 2, 2);  // and resume
  EXPECT_FALSE(Drive().Paused());
  EXPECT_TRUE(Drive().Playing(Now()));
  CdPanel(-1, kCdPanelAct, 3, 2);
  EXPECT_FALSE(Drive().Playing(Now()));
  EXPECT_FALSE(Drive().Paused());
}

TEST_F(CdPanelWithDisc, WithoutADriveTheButtonsDoNothing) {
  CdPanel(0, kCdPanelAct, 1, 2);
  EXPECT_FALSE(Drive().Playing(Now()));
}

}  // namespace
