// Recording as a user does it: the real program, headless on a Sound Blaster Pro, the
// microphone and line sockets fed from a WAV file (--audio-in). The record dialog is
// reached from the file window with Alt-R; TMDEFS sets the source, channels and rate.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "cd_image_fixture.h"
#include "dos_fixture.h"
#include "host/wav_file.h"
#include "run_process.h"
#include "sound_fixtures.h"

namespace {

using namespace voc_fixture;

constexpr int kInputRate = 44100;

// Two seconds of 440 Hz on the left and 1000 Hz on the right.
void WriteInput(const std::string& path) {
  host::WavWriter wav;
  std::string error;
  ASSERT_TRUE(wav.Open(path, kInputRate, 2, &error)) << error;
  std::vector<int16_t> frames;
  for (int i = 0; i < 2 * kInputRate; i++) {
    frames.push_back(int16_t(std::lround(16000 * std::sin(2 * std::numbers::pi * 440 * i / kInputRate))));
    frames.push_back(int16_t(std::lround(16000 * std::sin(2 * std::numbers::pi * 1000 * i / kInputRate))));
  }
  wav.Append(frames.data(), frames.size() / 2);
  wav.Close();
}

// The pitch of one channel of 8-bit samples from its rising crossings of 128.
double Pitch(const Bytes& samples, int channels, int channel, double rate) {
  std::vector<size_t> rises;
  size_t previous = SIZE_MAX;
  for (size_t i = size_t(channel), frame = 0; i < samples.size(); i += size_t(channels), frame++) {
    if (previous != SIZE_MAX && samples[previous] < 128 && samples[i] >= 128) rises.push_back(frame);
    previous = i;
  }
  if (rises.size() < 2) return 0;
  return double(rises.size() - 1) * rate / double(rises.back() - rises.front());
}

uint32_t Little24(const Bytes& b, size_t at) { return b[at] | b[at + 1] << 8 | b[at + 2] << 16; }

class RecordingRun : public ::testing::Test {
 protected:
  ProcessResult Run(const std::string& defaults, const std::string& script, bool input = true,
                    const std::string& cd = "") {
    WriteInput(scratch.Path("in.wav"));
    WriteHostFile(scratch.Path("script.txt"), script + "quit\n");
    std::vector<std::string> args = {"--headless", "--script", scratch.Path("script.txt")};
    if (input) args.insert(args.end(), {"--audio-in", scratch.Path("in.wav")});
    return RunProcess(TONMELD_BINARY, args, scratch.Path(""),
                      {"TONMELD_CARD=sbpro", "BLASTER=A220 I5 D1 T3", "TMDEFS=NOFM LINE " + defaults, "TONMELD_CD=" + cd});
  }
  ScratchFolder scratch;
};

// Alt-R on the file window, the name, Tab to the list and to "Record", Enter; a second of
// recording; Esc. The recording then opens in the editor, whose screen goes to `screen`.
// The dialog takes one key a step, so each key gets a moment before the next.
std::string RecordASecond(const std::string& screen) {
  return "wait 1500\nkey alt+r\nwait 300\ntype REC\nwait 300\nkey tab\nwait 100\nkey tab\nwait 100\nkey enter\n"
         "wait 1000\nkey esc\nwait 1500\ndump-text " + screen + "\n";
}

TEST_F(RecordingRun, ASecondFromTheLineInputBecomesAValidVocThatOpensInTheEditor) {
  const struct {
    std::string defaults;
    bool stereo;
    double frameRate;  // what the lead's time constant stands for
  } cases[] = {
      {"MO 8", false, 8000.0},
      {"MO 22", false, 1000000.0 / 45},
      {"S 22", true, 256000000.0 / (65536 - 59718) / 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.defaults);
    ProcessResult r = Run(c.defaults, RecordASecond(scratch.Path("screen.txt")));
    ASSERT_EQ(r.status, 0) << r.err;
    Bytes file = AsBytes(ReadHostFile(scratch.Path("REC.VOC")));
    size_t lead = c.stereo ? 40 : 32;
    ASSERT_GT(file.size(), lead + 1);
    EXPECT_EQ(std::string(file.begin(), file.begin() + 19), "Creative Voice File");
    EXPECT_EQ(file[26], c.stereo ? 8 : 1) << "the first block";
    EXPECT_EQ(Little24(file, lead - 5), file.size() - lead + 1) << "the repaired length";
    EXPECT_EQ(file.back(), 0) << "the terminator";
    Bytes samples(file.begin() + std::ptrdiff_t(lead), file.end() - 1);
    int channels = c.stereo ? 2 : 1;
    double seconds = double(samples.size()) / channels / c.frameRate;
    EXPECT_NEAR(seconds, 1.0, 0.02) << "the time between Enter and Esc";
    if (c.stereo) {
      EXPECT_NEAR(Pitch(samples, 2, 0, c.frameRate), 440.0, 3.0) << "left stays left";
      EXPECT_NEAR(Pitch(samples, 2, 1, c.frameRate), 1000.0, 5.0);
    }
    EXPECT_NE(ReadHostFile(scratch.Path("screen.txt")).find("REC.VOC"), std::string::npos)
        << "the editor shows the recording";
  }
}

TEST_F(RecordingRun, WithoutAnInputTheRecordingIsRefusedWithANoticeAndNothingOpens) {
  std::string notice = scratch.Path("notice.txt"), after = scratch.Path("after.txt");
  ProcessResult r = Run("MO", "wait 1500\nkey alt+r\nwait 300\ntype REC\nkey tab\nkey tab\nkey enter\nwait 500\n"
                              "dump-text " + notice + "\nwait 3000\ndump-text " + after + "\n", false);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(ReadHostFile(notice).find("No Sound Input Found"), std::string::npos);
  EXPECT_NE(ReadHostFile(after).find("Select Sound File"), std::string::npos) << "back at the file window";
}

// The CD panel's next-track button, then its play button, then "Record": a second of the
// disc goes through the card's CD input into the file.
TEST_F(RecordingRun, FromTheCdSourceTheRecordingHoldsTheTrackThePanelPlays) {
  CdImage disc({57, 64, 71}, 6);
  std::string screen = scratch.Path("screen.txt");
  ProcessResult r = Run("CD MO 22",
                        "wait 1500\nkey alt+r\nwait 300\ntype REC\nwait 300\nclickcell 41 20\nwait 300\nclickcell 45 8\n"
                        "wait 300\ndump-text " + scratch.Path("dialog.txt") + "\nclickcell 33 8\nwait 500\nclickcell 21 10\n"
                        "wait 1000\nkey esc\nwait 1500\ndump-text " + screen + "\n",
                        true, disc.cue);
  ASSERT_EQ(r.status, 0) << r.err;
  std::istringstream dialog(ReadHostFile(scratch.Path("dialog.txt")));
  std::string row;
  for (int i = 0; i < 8; i++) std::getline(dialog, row);
  EXPECT_EQ(row.substr(48, 2), " 2") << "the panel shows track 2 on its row";
  Bytes file = AsBytes(ReadHostFile(scratch.Path("REC.VOC")));
  ASSERT_GT(file.size(), 33u);
  Bytes samples(file.begin() + 32, file.end() - 1);
  double frameRate = 1000000.0 / 45;
  EXPECT_NEAR(double(samples.size()) / frameRate, 1.0, 0.02);
  EXPECT_NEAR(Pitch(samples, 1, 0, frameRate), NoteHz(64), 3.0) << "track 2's tone, not the line input's";
}

}  // namespace
