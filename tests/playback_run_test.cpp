// Playing through the card as a user does it: the real program, headless on a Sound
// Blaster 16, with a script and the speakers written to a WAV file. What was heard is read
// back from the file: when the sound began and when it stopped.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "dos_fixture.h"
#include "edit_folder.h"
#include "host/png.h"
#include "host/wav_file.h"
#include "run_process.h"
#include "sound_fixtures.h"
#include "ui/playback.h"

namespace {

using namespace voc_fixture;

// A mono VOC file at 10000 Hz: a loud 500 Hz square wave of `seconds`.
Bytes SquareVoc(double seconds) {
  Bytes samples;
  for (int i = 0; i < int(seconds * 10000); i++) samples.push_back((i / 10) % 2 ? 230 : 26);
  return Join({FileHeader(), Sound(156, samples), {0}});
}

// The stretch of the output that sounds, in seconds from the start of the run, looked for
// from `from` on. The alerts are silenced (NOFM), so only the card's voice sounds.
struct Heard {
  double first = -1, last = -1;
};

Heard HeardAfter(const host::WavSound& wav, double from) {
  Heard heard;
  size_t frames = wav.samples.size() / 2;
  for (size_t f = size_t(from * wav.rate); f < frames; f++) {
    if (std::abs(wav.samples[2 * f]) < 200 && std::abs(wav.samples[2 * f + 1]) < 200) continue;
    double at = double(f) / wav.rate;
    if (heard.first < 0) heard.first = at;
    heard.last = at;
  }
  return heard;
}

class PlaybackRun : public ::testing::Test {
 protected:
  // Runs the program on SOUND.VOC (opened from the command line) with the script.
  ProcessResult Run(const Bytes& sound, const std::string& script) {
    WriteHostFile(scratch.Path("SOUND.VOC"), AsText(sound));
    WriteHostFile(scratch.Path("script.txt"), script + "quit\n");
    return RunProcess(TONMELD_BINARY,
                      {"--headless", "--script", scratch.Path("script.txt"), "--audio-out", scratch.Path("out.wav"),
                       "SOUND.VOC"},
                      scratch.Path(""), {"TONMELD_CARD=sb16", "BLASTER=A220 I5 D1 T6", "TMDEFS=NOFM"});
  }
  host::WavSound Output() {
    host::WavSound wav;
    std::string error;
    EXPECT_TRUE(host::ReadWav(scratch.Path("out.wav"), wav, &error)) << error;
    return wav;
  }
  std::string Path(const std::string& name) { return scratch.Path(name); }
  ScratchFolder scratch;
};

TEST_F(PlaybackRun, AltPPlaysTheWholeSoundInTheEditor) {
  ProcessResult r = Run(SquareVoc(1.0), "wait 2000\nkey alt+p\nwait 2000\n");
  ASSERT_EQ(r.status, 0) << r.err;
  Heard heard = HeardAfter(Output(), 0);
  ASSERT_GT(heard.first, 0);
  EXPECT_NEAR(heard.last - heard.first, 1.0, 0.05) << "the whole sound, once";
}

TEST_F(PlaybackRun, LoopPlayFromTheOptionsMenuRepeatsUntilEsc) {
  // The Options title, then its first item, which turns loop play on and keeps the list open.
  ProcessResult r = Run(SquareVoc(1.0), "wait 2000\nmove 300 5\nwait 300\nclick 130 6\nwait 300\n"
                                        "click 160 35\nwait 300\nkey esc\nwait 300\nmove 300 120\nwait 300\n"
                                        "key alt+p\nwait 3500\nkey esc\nwait 1500\n");
  ASSERT_EQ(r.status, 0) << r.err;
  Heard heard = HeardAfter(Output(), 0);
  ASSERT_GT(heard.first, 0);
  EXPECT_NEAR(heard.last - heard.first, 3.5, 0.2) << "the one-second sound again and again until Esc";
}

TEST_F(PlaybackRun, EscOrAMouseButtonStopsIt) {
  for (std::string stop : {"key esc", "click 320 120"}) {
    SCOPED_TRACE(stop);
    ProcessResult r = Run(SquareVoc(5.0), "wait 2000\nkey alt+p\nwait 1000\n" + stop + "\nwait 2000\n" +
                                              "dump-text " + Path("after.txt") + "\n");
    ASSERT_EQ(r.status, 0) << r.err;
    Heard heard = HeardAfter(Output(), 0);
    ASSERT_GT(heard.first, 0);
    EXPECT_NEAR(heard.last - heard.first, 1.0, 0.15) << "stopped after a second of five";
    std::string after = ReadWholeFile(Path("after.txt"));
    EXPECT_EQ(after.find("Select Second Mark Point"), std::string::npos) << "the click only stopped the sound";
    EXPECT_NE(after.find("SOUND.VOC"), std::string::npos) << "still in the editor\n" << after;
  }
}

// A packed sound is heard as its twin unpacked by the tool: as long, and the same wave.
TEST_F(PlaybackRun, APackedSoundSoundsLikeItsUnpackedTwin) {
  Bytes tone;
  for (int i = 0; i < 10000; i++) tone.push_back(uint8_t(std::lround(128 + 90 * std::sin(i * 2 * M_PI * 500 / 10000))));
  EditFolder folder;
  folder.Write("tone.voc", Join({FileHeader(), Sound(156, tone), {0}}));
  for (const char* bits : {"4", "2.6", "2"}) {
    SCOPED_TRACE(bits);
    using Command = std::vector<std::string>;
    for (const Command& command : {Command{"pack", "tone.voc", "packed.voc", "--bits", bits, "--force"},
                                   Command{"unpack", "packed.voc", "twin.voc", "--force"}}) {
      ProcessResult r = folder.Tool(command);
      ASSERT_EQ(r.status, 0) << r.err;
    }
    std::vector<host::WavSound> heard;
    for (const Bytes& file : {folder.Read("packed.voc"), folder.Read("twin.voc")}) {
      ProcessResult r = Run(file, "wait 2000\nkey alt+p\nwait 2000\n");
      ASSERT_EQ(r.status, 0) << r.err;
      heard.push_back(Output());
    }
    Heard packedHeard = HeardAfter(heard[0], 0), twinHeard = HeardAfter(heard[1], 0);
    ASSERT_GT(packedHeard.first, 0);
    ASSERT_GT(twinHeard.first, 0);
    EXPECT_NEAR(packedHeard.last - packedHeard.first, 1.0, 0.01);
    EXPECT_NEAR(packedHeard.last - packedHeard.first, twinHeard.last - twinHeard.first, 0.002);
    // The two, each from where it begins: the same wave at the same level.
    auto from = [&](const host::WavSound& wav, const Heard& h) { return size_t(h.first * wav.rate); };
    size_t a = from(heard[0], packedHeard), b = from(heard[1], twinHeard), frames = size_t(0.9 * heard[0].rate);
    ASSERT_LE(2 * (a + frames), heard[0].samples.size());
    ASSERT_LE(2 * (b + frames), heard[1].samples.size());
    double cross = 0, packedPower = 0, twinPower = 0;
    for (size_t i = 0; i < frames; i++) {
      double x = heard[0].samples[2 * (a + i)], y = heard[1].samples[2 * (b + i)];
      cross += x * y;
      packedPower += x * x;
      twinPower += y * y;
    }
    EXPECT_GT(cross / std::sqrt(packedPower * twinPower), 0.999);
    EXPECT_NEAR(std::sqrt(packedPower / twinPower), 1.0, 0.01);
  }
}

// The play cursor's column in a screenshot: the first column whose pixels from y 5 to 256
// are all the cursor's blue, as is the column after it.
std::optional<int> CursorColumn(const host::Picture& picture) {
  auto blue = [&](int x, int y) { return (picture.pixels[size_t(y) * 640 + size_t(x)] & 0xFFFFFF) == 0x0000AA; };
  for (int x = 1; x < 639; x++) {
    bool bar = true;
    for (int y = 5; y <= 256 && bar; y++) bar = blue(x, y) && blue(x + 1, y);
    if (bar) return x;
  }
  return std::nullopt;
}

TEST_F(PlaybackRun, TheCursorStandsWhereTheElapsedTicksPutIt) {
  ProcessResult r = Run(SquareVoc(10.0), "wait 2000\nkey alt+p\nwait 2000\nscreenshot " + Path("cursor.png") +
                                              "\ndump-text " + Path("cursor.txt") + "\nkey esc\nwait 500\n");
  ASSERT_EQ(r.status, 0) << r.err;
  host::Picture picture;
  std::string error;
  ASSERT_TRUE(host::ReadPng(Path("cursor.png"), &picture, &error)) << error;
  std::optional<int> column = CursorColumn(picture);
  ASSERT_TRUE(column);
  // The readout shows the elapsed ticks / 19 with three decimals, row 24 from column 25.
  std::string text = ReadWholeFile(Path("cursor.txt"));
  size_t rowStart = 0;
  for (int row = 1; row < 24; row++) rowStart = text.find('\n', rowStart) + 1;
  double seconds = std::atof(text.substr(rowStart + 24, 7).c_str());
  auto elapsed = int32_t(seconds * 19.0 + 0.5);
  EXPECT_NEAR(elapsed, 36, 2) << "two seconds of ticks";
  EXPECT_EQ(*column, PlayCursorColumn(elapsed, 10.0f, false, 1));
}

}  // namespace
