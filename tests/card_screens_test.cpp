// The card's screens over a Sound Blaster 16 at 0x220 (DSP write port 0x22C): the mixer
// window and the sliders read and write the mixer chip's registers, and the colour dialog
// writes the palette into the configuration file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialog_fixture.h"
#include "pc/dos.h"
#include "pc/pro_audio_spectrum.h"
#include "records/program_state.h"
#include "pc/video.h"
#include "ui/save_colours_dialog.h"
#include "ui/volume_mixer.h"

namespace {

// Every mixer read and write in this file goes through this one port, and the same value is handed
// to VolumeMixer and VolumeSliders, so each test reads back the registers the screen under test
// wrote.
constexpr int kWritePort = 0x22C;

// Set and Get wrap the register calls on kWritePort, so a case names only a register and a value.
class MixerTest : public DialogTest {
 protected:
  void Set(uint8_t reg, uint8_t value) { WriteMixerRegister(kWritePort, reg, value); }
  uint8_t Get(uint8_t reg) { return ReadMixerRegister(kWritePort, reg); }
};

// Writes through the port must land in the machine's mixerChip array, and reads must come from it,
// so the two directions are checked separately.
TEST_F(MixerTest, TheRegistersAreTheChipsOwn) {
  Set(kMixerLine, 0x5A);
  EXPECT_EQ(pc::Machine().mixerChip.registers[kMixerLine], 0x5A);
  pc::Machine().mixerChip.registers[kMixerVoice] = 0x3C;
  EXPECT_EQ(Get(kMixerVoice), 0x3C);
}

// Each case tabs from the first slider to the one for `reg`, presses one key, then Escape; the
// keys are queued before VolumeMixer runs. The new level goes into both nibbles: voice 0x99 is
// level 9, Right makes 10, written as 0xAA. End reaches 15, giving 0xFF.
TEST_F(MixerTest, EachSliderOfTheWindowSetsBothSidesOfItsRegister) {
  struct Case {
    int tabs;
    uint8_t reg;
    uint8_t before;
    host::Key key;
    uint8_t after;
  } cases[] = {
      {0, kMixerMaster, 0x00, host::Key::Right, 0x22},  // shown at 1 though the register holds 0
      {0, kMixerMaster, 0x00, host::Key::End, 0xFF},
      {1, kMixerVoice, 0x99, host::Key::Right, 0xAA},
      {2, kMixerFm, 0x35, host::Key::Left, 0x44},  // the level is the right-hand nibble
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reg);
    Again();
    Set(c.reg, c.before);
    Tabs(c.tabs);
    Key(c.key);
    Key(host::Key::Escape);
    // VolumeMixer consumes the queued keys and returns once Escape closes it, so the register is
    // read only after the window has finished.
    VolumeMixer(kWritePort, 4);
    EXPECT_EQ(Get(c.reg), c.after);
  }
}

// Treble and bass keep their level in the high nibble and write a zero low nibble. The new level
// goes to both registers of the pair, which is why the left and right values, unequal before, come
// out equal.
TEST_F(MixerTest, TrebleAndBassShowTheMeanOfTheirPairAndSetBoth) {
  Set(kMixerTrebleLeft, 0x80);
  Set(kMixerTrebleRight, 0x60);
  Set(kMixerBassLeft, 0x30);
  Set(kMixerBassRight, 0x50);
  Tabs(3);
  Key(host::Key::Right);  // treble (8 + 6) / 2 = 7, one up
  Tabs(1);
  Key(host::Key::Left);  // bass (3 + 5) / 2 = 4, one down
  Key(host::Key::Escape);
  VolumeMixer(kWritePort, 4);
  EXPECT_EQ(Get(kMixerTrebleLeft), 0x80);
  EXPECT_EQ(Get(kMixerTrebleRight), 0x80);
  EXPECT_EQ(Get(kMixerBassLeft), 0x30);
  EXPECT_EQ(Get(kMixerBassRight), 0x30);
}

// A version 4 DSP adds the treble and bass rows. That puts the title one row higher (row 5, not 6)
// and Exit one row lower (12, not 11), and needs two more Tabs to reach Exit.
TEST_F(MixerTest, OnlyAVersionFourDspHasTrebleAndBass) {
  struct Case {
    int major;
    int titleRow, exitRow;
    bool tone;
  } cases[] = {{4, 5, 12, true}, {3, 6, 11, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.major);
    Again();
    std::vector<uint8_t> before = pc::Machine().video.pages[0];
    std::vector<std::string> rows;
    Snapshot(rows);
    // Exit is the last control: Tab from the first slider past the others, then Enter.
    Tabs(c.tone ? 5 : 3);
    Key(host::Key::Enter);
    VolumeMixer(kWritePort, c.major);
    ASSERT_EQ(rows.size(), 25u);
    // titleRow and exitRow count from 1, while `rows` is indexed from 0.
    EXPECT_NE(rows[size_t(c.titleRow - 1)].find("VOLUME MIXER"), std::string::npos);
    EXPECT_NE(rows[size_t(c.exitRow - 1)].find("Exit"), std::string::npos) << Shows(rows, "Exit");
    EXPECT_EQ(Shows(rows, "Treble"), c.tone);
    EXPECT_EQ(Shows(rows, "Bass"), c.tone);
    EXPECT_TRUE(Shows(rows, " Synth Volume"));
    // The video page must match its state before the window opened, so closing restores whatever
    // the window covered.
    EXPECT_EQ(pc::Machine().video.pages[0], before) << "the window closed";
  }
}

// With kSlidersApply, a value from 0 to 15 goes into both nibbles: 5 gives 0x55 and 1 gives 0x11.
// Ids 10 to 13 are master, voice, microphone and line.
TEST_F(MixerTest, PanelSlidersWriteTheirRegisters) {
  struct Case {
    int id, value;
    uint8_t reg, expected;
  } cases[] = {
      {10, 5, kMixerMaster, 0x55}, {11, 15, kMixerVoice, 0xFF}, {13, 1, kMixerLine, 0x11},
      // The microphone's three bits take half the level, halves to even.
      {12, 15, kMixerMicrophone, 8}, {12, 3, kMixerMicrophone, 2}, {12, 5, kMixerMicrophone, 2},
  };
  for (const Case& c : cases) {
    // Each register is preset to 0x77, so a write that missed it would leave 0x77 behind.
    Set(c.reg, 0x77);
    VolumeSliders(kWritePort, c.value, c.id, kSlidersApply);
    EXPECT_EQ(Get(c.reg), c.expected) << c.id << " " << c.value;
  }
}

// kSlidersCreate draws the sliders from the current registers. Each completion RunControls reports
// is packed as id × 100 + level: 1002 is master (id 10) moved from 1 up to 2, and 1206 is the
// microphone (id 12) moved from 7 down to 6. Two Tabs from master pass the voice slider to reach
// the microphone.
TEST_F(MixerTest, PanelSlidersStartFromTheRegisters) {
  Set(kMixerMaster, 0x00);
  Set(kMixerMicrophone, 0x03);
  BeginControls(1, 13, 10);
  VolumeSliders(kWritePort, 0, 10, kSlidersCreate);
  // The box is light (11) along its top and dark (8) along its bottom, which gives the raised
  // look.
  EXPECT_EQ(pc::GetPixel(pc::Machine().video, 305, 274), 11) << "the raised box behind them";
  EXPECT_EQ(pc::GetPixel(pc::Machine().video, 305, 339), 8);
  for (int y : {282, 296, 310, 324}) {
    EXPECT_EQ(pc::GetPixel(pc::Machine().video, 612, y), 3) << "the bars end inside the box, row y " << y;
    EXPECT_EQ(pc::GetPixel(pc::Machine().video, 616, y), 11) << "the box's right edge, row y " << y;
  }
  Key(host::Key::Right);  // master: 0 is shown as 1
  Tabs(2);
  Key(host::Key::Left);  // microphone: 3 x 2 + 1 = 7
  std::vector<int> reported;
  // The loop stops after two reports, or after 400 steps so that a missing report fails the test
  // instead of hanging it.
  for (int i = 0; i < 400 && reported.size() < 2; i++) {
    int id = 0, done = 0, key = 0;
    RunControls(id, done, key);
    if (done) reported.push_back(id * 100 + key);
  }
  EXPECT_EQ(reported, (std::vector<int>{1002, 1206}));
  std::vector<std::string> rows = pc::TextCellRows(pc::Machine().video);
  // The labels are right-aligned to end at column 52: "Master Volume" (13 characters) starts at
  // 39, "Mic Volume" (10) starts at 42.
  EXPECT_EQ(rows[19].substr(39, 13), "Master Volume");
  EXPECT_EQ(rows[21].substr(42, 10), "Mic Volume");
  EXPECT_EQ(rows[22].substr(39, 13), "LineIn Volume");
}

// On a Pro AudioSpectrum the sliders speak to its resident driver's device instead.
class ProAudioSpectrumSliders : public MixerTest {
 protected:
  // The device is registered under MVPROAS and opened through DOS. Storing its handle in the card
  // settings is what turns the sliders toward the device instead of the mixer chip.
  void SetUp() override {
    MixerTest::SetUp();
    pc::Machine().dos.devices["MVPROAS"] = &device;
    uint16_t handle = 0;
    ASSERT_EQ(pc::DosOpen("MVPROAS", pc::DosAccess::ReadWrite, handle), 0);
    Program().Card.proAudioSpectrumHandle = int16_t(handle);
  }
  pc::ProAudioSpectrumDevice device;
};

// A slider value v is sent as v × 100 / 15, rounded to the nearest percent: 1 gives 6.67, sent as
// 7; 8 gives 53.33, sent as 53. A pointer to member lets each case name the device field it
// checks.
TEST_F(ProAudioSpectrumSliders, MovesSendThePercentOfTheLevel) {
  struct Case {
    int id, value;
    int pc::ProAudioSpectrumDevice::*level;
    int percent;
  } cases[] = {
      {10, 15, &pc::ProAudioSpectrumDevice::masterLevel, 100},
      {11, 3, &pc::ProAudioSpectrumDevice::soundBlasterLevel, 20},
      {12, 1, &pc::ProAudioSpectrumDevice::microphoneLevel, 7},
      {13, 8, &pc::ProAudioSpectrumDevice::lineLevel, 53},
  };
  Set(kMixerMaster, 0x77);
  for (const Case& c : cases) {
    // Each field is cleared first, so the expected percent can only come from this call.
    device.*c.level = 0;
    VolumeSliders(kWritePort, c.value, c.id, kSlidersApply);
    EXPECT_EQ(device.*c.level, c.percent) << c.id;
  }
  EXPECT_EQ(Get(kMixerMaster), 0x77) << "the Sound Blaster mixer is not touched";
}

// Levels are read back as percent × 15 / 100. Right lifts master from 12 to 13 (report 1013).
// Three Tabs reach the line slider, id 13, and Right lifts it from 3 to 4 (report 1304).
TEST_F(ProAudioSpectrumSliders, StartFromTheDriversLevels) {
  device.masterLevel = 80;  // 80 x 0.15 = 12
  device.lineLevel = 20;    // 3
  BeginControls(1, 13, 10);
  VolumeSliders(kWritePort, 0, 10, kSlidersCreate);
  Key(host::Key::Right);
  Tabs(3);
  Key(host::Key::Right);
  std::vector<int> reported;
  for (int i = 0; i < 400 && reported.size() < 2; i++) {
    int id = 0, done = 0, key = 0;
    RunControls(id, done, key);
    if (done) reported.push_back(id * 100 + key);
  }
  EXPECT_EQ(reported, (std::vector<int>{1013, 1304}));
}

class ColoursTest : public DialogTest {
 protected:
  // The expected colour block is 32 bytes: each of the 16 palette registers as a low byte followed
  // by a zero byte. Register n therefore sits at byte 2n.
  static Bytes Palette() {
    Bytes words;
    for (int reg = 0; reg < 16; reg++) {
      words.push_back(uint8_t(GetPaletteRegister(reg)));
      words.push_back(0);
    }
    return words;
  }
};

TEST_F(ColoursTest, OkWritesTheSixteenRegistersIntoANewFile) {
  // Register 3 maps to byte 6, which the test checks for 42.
  SetPaletteRegister(3, 42);
  std::vector<std::string> rows;
  Snapshot(rows);
  // Enter accepts the default button, OK.
  Key(host::Key::Enter);
  SaveColoursDialog();
  EXPECT_EQ(Get("TONMELD.CFG"), Palette());
  EXPECT_EQ(Get("TONMELD.CFG")[6], 42);
  ASSERT_EQ(rows.size(), 25u);
  EXPECT_NE(rows[7].find("Save Screen Colors"), std::string::npos) << rows[7];
  EXPECT_TRUE(Shows(rows, "- OK -"));
  EXPECT_TRUE(Shows(rows, "Cancel"));
}

TEST_F(ColoursTest, AnExistingFileKeepsEverythingAfterTheColours) {
  // Bytes 32 onward hold their own offsets, so a shifted or overwritten tail would not compare
  // equal.
  Bytes old(208, 0xEE);
  for (size_t i = 32; i < old.size(); i++) old[i] = uint8_t(i);
  Put("TONMELD.CFG", old);
  ClickCell(26 + 4 + 2, 9);  // "- OK -"
  SaveColoursDialog();
  Bytes now = Get("TONMELD.CFG");
  ASSERT_EQ(now.size(), old.size());
  EXPECT_EQ(Bytes(now.begin(), now.begin() + 32), Palette());
  EXPECT_EQ(Bytes(now.begin() + 32, now.end()), Bytes(old.begin() + 32, old.end()));
}

// Cancel is the second button, one Tab from OK. The final run has no file at all, and Escape must
// not create one.
TEST_F(ColoursTest, CancelAndEscWriteNothing) {
  for (bool esc : {false, true}) {
    SCOPED_TRACE(esc ? "Esc" : "Cancel");
    Again();
    Put("TONMELD.CFG", Bytes(40, 0xEE));
    if (esc) {
      Key(host::Key::Escape);
    } else {
      Tabs(1);
      Key(host::Key::Enter);
    }
    SaveColoursDialog();
    EXPECT_EQ(Get("TONMELD.CFG"), Bytes(40, 0xEE));
  }
  Again();
  Key(host::Key::Escape);
  SaveColoursDialog();
  EXPECT_FALSE(Has("TONMELD.CFG"));
}

TEST_F(ColoursTest, AFileThatCannotBeWrittenIsReportedAndKept) {
  Put("TONMELD.CFG", Bytes(208, 0xEE));
  // Making the file read-only for its owner makes the write fail, while the old contents stay
  // readable for the final check.
  fs::permissions(Host("TONMELD.CFG"), fs::perms::owner_read);
  std::vector<std::string> rows;
  Key(host::Key::Enter);
  // The pause gives the notice time to appear before the snapshot is taken.
  Pause(300000);
  Snapshot(rows);
  SaveColoursDialog();
  EXPECT_TRUE(Shows(rows, "  Could not write the colours to TONMELD.CFG  ")) << rows[8];
  EXPECT_EQ(Get("TONMELD.CFG"), Bytes(208, 0xEE));
}

// An installed program (no icons beside it) whose configuration folder lies deep below a
// file that stands where a folder should be.
class InstalledColoursTest : public ColoursTest {
 protected:
  // The program is placed in usr/bin, and the configuration folder is set 40 characters deep below
  // "blocked". Because the test writes "blocked" as a file, no folder can be made there.
  pc::MachineSetup ProgramSetup() const override {
    pc::MachineSetup setup = DriveSetup();
    setup.programPath = Host("usr/bin/tonmeld");
    setup.environment = {"XDG_CONFIG_HOME=" + Host("blocked/" + std::string(40, 'f') + "/config")};
    return setup;
  }
};

TEST_F(InstalledColoursTest, TheNoticeNamesTheFileItTriedAndFitsTheScreen) {
  Put("blocked", Bytes(3, 'x'));
  std::vector<std::string> rows;
  Key(host::Key::Enter);
  Pause(300000);
  Snapshot(rows);
  SaveColoursDialog();
  ASSERT_EQ(rows.size(), 25u);
  // The front of the long path gives way; the notice spans columns 1 to 80.
  const std::string tail = "\\config\\tonmeld\\TONMELD.CFG  ";
  const std::string front = "  Could not write the colours to ...";
  // The notice is on row 9 (index 8). Its start is kept and the middle of the path is cut to
  // "...", so that the tail ending in TONMELD.CFG still fits.
  EXPECT_EQ(rows[8].substr(1, front.size()), front) << rows[8];
  EXPECT_EQ(rows[8].substr(79 - tail.size(), tail.size()), tail) << rows[8];
  // The file in the way stays intact, and nothing is written next to the program instead.
  EXPECT_EQ(Get("blocked"), Bytes(3, 'x'));
  EXPECT_FALSE(Has("usr/bin/TONMELD.CFG"));
}

}  // namespace
