// The recording's pieces beside the driver: the rates the dialog takes, the length repair
// of a finished recording, and the scope's traces drawn from the card's direct input.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "dialog_fixture.h"
#include "pc/card_driver.h"
#include "pc/machine.h"
#include "pc/video.h"
#include "records/program_state.h"
#include "sound_fixtures.h"
#include "soundfile/recording_repair.h"
#include "ui/record_dialog.h"
#include "ui/scope.h"

namespace {

using namespace voc_fixture;

// The cases show the rules. A typed rate below 4000 is raised to 4000, and one above 44100 is
// lowered to 44100, however large, as 1e12 shows. 12345 stays as it is. A listed entry is read
// past its blanks and its thousands comma. Bytes per second equal the rate for mono and twice the
// rate for stereo, capped at 44000: stereo 22000, 24000 and 44000 all give 44000.
TEST(RecordingRates, TypedListedAndStereoRatesFollowTheDialogsRules) {
  EXPECT_EQ(TypedRecordingRate(3000), 4000);
  EXPECT_EQ(TypedRecordingRate(48000), 44100);
  EXPECT_EQ(TypedRecordingRate(1e12), 44100);
  EXPECT_EQ(TypedRecordingRate(12345), 12345);
  EXPECT_EQ(ListedRecordingRate(" 44,000 "), 44000);
  EXPECT_EQ(ListedRecordingRate("  4,000 "), 4000);
  const struct {
    int32_t rate;
    bool stereo;
    int32_t bytesPerSecond;
  } cases[] = {{12000, false, 12000}, {8000, true, 16000}, {22000, true, 44000}, {24000, true, 44000}, {44000, true, 44000}};
  for (const auto& c : cases) EXPECT_EQ(RecordingBytesPerSecond(c.rate, c.stereo), c.bytesPerSecond) << c.rate;
}

// Each case sets card fields on a fresh ProgramState made current by ProgramScope, so no case sees
// another's settings. With NoCardInit set, the full 41 rates are offered even though the DSP
// version is 0.
TEST(RecordingRates, TheListOffersAsManyRatesAsTheCardTakes) {
  const struct {
    int16_t stereoCapable;
    bool noCardInit;
    int dspMajor;
    int count;
  } cases[] = {{-1, false, 3, 41}, {1, false, 2, 19}, {0, false, 1, 10}, {0, false, 2, 12}, {0, true, 0, 41}};
  for (const auto& c : cases) {
    ProgramState program;
    ProgramScope scope(program);
    program.Card.stereoCapable = c.stereoCapable;
    program.NoCardInit = c.noCardInit;
    program.Card.dspVersion = c.dspMajor;
    EXPECT_EQ(RecordingRateCount(), c.count) << c.stereoCapable << " " << c.dspMajor;
  }
}

class RecordingRepairTest : public WorkFileTest {};

// The expected length counts the bytes after the three length bytes, up to but not including the
// final terminator. For plain the field starts at 27 and ends at 30, so the length is size minus
// 31. For extended the field starts at 35, so it is size minus 39.
TEST_F(RecordingRepairTest, OnlyTheSoundBlocksLengthIsSetFromTheFilesLength) {
  Bytes data(40000);
  // The pattern (i × 7, wrapping at 256) varies from byte to byte, so any stretch of data moved or
  // copied within the file would no longer match the expected bytes.
  for (size_t i = 0; i < data.size(); i++) data[i] = uint8_t(i * 7);
  // As the driver leaves it: the block length still 2, the terminator at the end.
  Bytes plain = Join({FileHeader(), Sound(156, {}), data, {0}});
  Bytes stereo = Join({FileHeader(), Extended(0xE9, 1), Sound(234, {}), data, {0}});
  const struct {
    const char* what;
    Bytes file;
    size_t field;
    uint32_t length;
  } cases[] = {
      {"plain", plain, 27, uint32_t(plain.size() - 31)},
      {"extended", stereo, 35, uint32_t(stereo.size() - 39)},
  };
  for (const auto& c : cases) {
    Put("REC.VOC", c.file);
    RepairRecording("REC.VOC");
    // The expected file is the input with only the three length bytes rewritten, low byte first.
    Bytes expected = c.file;
    expected[c.field] = uint8_t(c.length);
    expected[c.field + 1] = uint8_t(c.length >> 8);
    expected[c.field + 2] = uint8_t(c.length >> 16);
    EXPECT_EQ(Get("REC.VOC"), expected) << c.what << ": no stretch of the one block is copied over";
  }
}

// Both an empty file and 20 bytes of 'x' are too short to hold the lead, so each must come back
// byte for byte.
TEST_F(RecordingRepairTest, AFileWithoutALeadIsLeftAsItIs) {
  for (const Bytes& file : {Bytes{}, Bytes(20, 'x')}) {
    Put("REC.VOC", file);
    RepairRecording("REC.VOC");
    EXPECT_EQ(Get("REC.VOC"), file);
  }
}

// Every byte value 0 to 255 is checked in all three mappings against rows 44 to 207, the band that
// TraceRows scans. Results round to the nearest row: byte 0 gives -128 × 0.62 + 128 = 48.64, which
// becomes 49.
TEST(ScopeRows, EveryInputByteStaysWithinTheArea) {
  for (int v = 0; v < 256; v++) {
    for (int y : {ScopeMonoY(v), ScopeLeftY(v), ScopeRightY(v)}) {
      EXPECT_GE(y, 44) << v;
      EXPECT_LE(y, 207) << v;
    }
  }
  EXPECT_EQ(ScopeMonoY(128), 128);
  EXPECT_EQ(ScopeMonoY(255), 207);  // 127 x 0.62 + 128 = 206.74
  EXPECT_EQ(ScopeMonoY(0), 49);
  EXPECT_EQ(ScopeLeftY(200), 118);  // 72 x 0.31 + 96 = 118.32
  EXPECT_EQ(ScopeRightY(50), 136);  // -78 x 0.31 + 160 = 135.82
}

// A steady level on each side of the line input.
class LevelInput : public pc::SoundInput {
 public:
  LevelInput(int16_t left, int16_t right) : left_(left), right_(right) {}
  // A whole number of frames, due = nowMicros × 44100 / 1000000, is kept in step with elapsed time
  // however the calls are spaced. For each frame not yet given, one left and right pair is
  // appended. At 300000 µs the total reaches 13230 frames.
  void TakeArrived(uint64_t nowMicros, std::vector<int16_t>& out) override {
    uint64_t due = nowMicros * 44100 / 1000000;
    for (; given_ < due; given_++) out.insert(out.end(), {left_, right_});
  }

 private:
  int16_t left_, right_;
  // given_ counts the frames already handed out across all calls, so each frame is delivered once.
  uint64_t given_ = 0;
};

class ScopeTest : public DialogTest {
 protected:
  // The rows holding trace pixels (colour 15) in column x of the shown page.
  std::vector<int> TraceRows(int x) {
    std::vector<int> rows;
    for (int y = 44; y <= 207; y++)
      if (pc::GetPixel(pc::Machine().video, x, y) == 15) rows.push_back(y);
    return rows;
  }
  // Sets mono or stereo through the card driver's call, with the first register 1 for stereo and 0
  // for mono.
  void SetChannels(bool stereo) {
    pc::DriverRegisters r{uint16_t(stereo ? 1 : 0), pc::kDriverRecordChannels, 0, 0};
    pc::Machine().cardDriver.Call(r);
  }
};

// Mono expects the average of the two sides: (200 + 50) / 2 = 125, mapped with ScopeMonoY. Stereo
// expects one row on each side's own scale.
TEST_F(ScopeTest, TheTracesLieWhereTheInputLevelPutsThem) {
  // Bytes 200 and 50: 72 and -78 steps from silence.
  LevelInput input(int16_t(72 * 256), int16_t(-78 * 256));
  pc::Machine().lineInput = &input;
  const struct {
    bool stereo;
    std::vector<int> rows;
  } cases[] = {
      {false, {ScopeMonoY((200 + 50) / 2)}},
      {true, {ScopeLeftY(200), ScopeRightY(50)}},
  };
  for (const auto& c : cases) {
    SetChannels(c.stereo);
    // The pause comes before the Escape so that steady input has arrived and been drawn before the
    // scope is left.
    Pause(300000);
    Key(host::Key::Escape);
    Scope(0x22A, 0x22C, c.stereo, 6);
    EXPECT_EQ(pc::Machine().video.visiblePage, 0);
    // The same rows in three columns spread across the area show a flat trace at the steady level,
    // with nothing else in colour 15.
    for (int x : {160, 300, 477}) EXPECT_EQ(TraceRows(x), c.rows) << "stereo " << c.stereo << " x " << x;
    EXPECT_EQ(pc::GetPixel(pc::Machine().video, 194, 50), 8) << "the grid";
    CloseWindow(6);
  }
  // The input object is local to this test, so the machine must not keep pointing at it
  // afterwards.
  pc::Machine().lineInput = nullptr;
}

}  // namespace
