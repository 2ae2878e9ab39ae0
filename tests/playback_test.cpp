// Playing through the card from the editor, block mode and the file window, in-process on
// a Sound Blaster 16 whose driver start-up has loaded, the speakers written to a WAV file
// on the virtual clock. What was heard is read back: when the sound began and ended.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "card/blaster.h"
#include "editor_fixture.h"
#include "host/audio.h"
#include "host/wav_file.h"
#include "pc/dos.h"
#include "pc/driver_image.h"
#include "pc/memory.h"
#include "ui/editor_loop.h"
#include "ui/file_screen.h"
#include "ui/playback.h"
#include "ui/volume_mixer.h"

namespace {

using namespace editor_fixture;

// Base port 0x220 plus 0xC. The mixer registers below are read and written through this port.
constexpr int kWritePort = 0x22C;

// A mono VOC file at 10000 Hz: a loud 500 Hz square wave lasting `seconds`.
Bytes SquareVoc(double seconds) {
  Bytes samples;
  // The value flips between 230 and 26 every 10 samples, a 20-sample period at 10000 Hz, which is
  // 500 Hz. One second gives 10000 samples.
  for (int i = 0; i < int(seconds * 10000); i++) samples.push_back((i / 10) % 2 ? 230 : 26);
  return PlainVoc(samples);
}

// When the output first and last sounded, in seconds of the virtual clock.
struct Heard {
  // A value of -1 means nothing was heard, which NothingPlaysWithoutACard checks for.
  double first = -1, last = -1;
};

struct PlayingEditor : EditorBench {
  PlayingEditor() {
    // The card as start-up finds it (BLASTER's A220 I5 D1), its driver loaded.
    Blaster().irq = 5;
    Blaster().dmaChannel = 1;
    uint16_t segment = 0;
    EXPECT_EQ(pc::DosAllocate(2, segment), 0);
    // The driver image is copied byte by byte into the allocated DOS block, and its segment is
    // recorded on the card model.
    Bytes image = pc::DriverImage(pc::DriverModel::Drv);
    for (size_t i = 0; i < image.size(); i++) pc::WriteMemory(pc::LinearAddress(segment, uint16_t(i)), image[i]);
    Blaster().driverSegment = segment;
    CardSettings& card = Program().Card;
    card.basePort = 0x220;
    card.writePort = kWritePort;
    card.interrupt = 5;
    card.dmaChannel = 1;
    card.dspVersion = 4;
    card.cardAnswered = 6;
    card.CardPresent = true;
    card.stereoCapable = -1;
    // Master and voice start at 0xFF. The file-window test expects one slider step down from here
    // to give 0xEE.
    WriteMixerRegister(kWritePort, kMixerMaster, 0xFF);
    WriteMixerRegister(kWritePort, kMixerVoice, 0xFF);
    std::string error;
    // The speakers go to heard.wav on the virtual clock, and `start` marks the time that Seconds()
    // counts from.
    output = host::OpenClockedAudio(machine().audio, Host("heard.wav"), &error);
    EXPECT_TRUE(output) << error;
    start = front().NowMicros();
    machine().audioOutput = output.get();
  }
  // The machine's pointer is cleared here, before the `output` member is destroyed after this
  // body, so it never points at a freed output.
  ~PlayingEditor() { machine().audioOutput = nullptr; }

  // Closes the output and reads it back, in seconds from the bench's start.
  Heard Stop() {
    // The output is detached and reset first, so the WAV file is complete before it is read back.
    machine().audioOutput = nullptr;
    output.reset();
    host::WavSound wav;
    std::string error;
    EXPECT_TRUE(host::ReadWav(Host("heard.wav"), wav, &error)) << error;
    Heard heard;
    // Samples are taken in pairs and only the left one, 2 * f, is checked. A magnitude below 1000
    // counts as silence, and a frame's time is f / rate.
    for (size_t f = 0; f < wav.samples.size() / 2; f++) {
      if (std::abs(wav.samples[2 * f]) < 1000) continue;
      double at = double(f) / wav.rate;
      if (heard.first < 0) heard.first = at;
      heard.last = at;
    }
    return heard;
  }
  // Virtual seconds since the constructor ran.
  double Seconds() { return double(front().NowMicros() - start) / 1e6; }

  std::unique_ptr<host::AudioOutput> output;
  uint64_t start = 0;
};

TEST(EditorPlay, AltPPlaysTheWholeSound) {
  PlayingEditor b;
  b.Edit("SOUND.VOC", SquareVoc(1.0));
  std::vector<std::string> during;
  // Alt-P is sent 100 ms from now, so the sound should begin at about this time.
  double pressed = b.Seconds() + 0.1;
  b.Alt(100, 'p');
  b.Snapshot(600, during);
  b.Key(2000, host::Key::Escape);
  RunEditorLoop();
  Heard heard = b.Stop();
  EXPECT_NEAR(heard.first, pressed, 0.15);
  EXPECT_NEAR(heard.last - heard.first, 1.0, 0.02);
  // Row 23 from column 24 is the time readout; the snapshot at 600 ms falls inside the one-second
  // sound.
  EXPECT_NE(during[23].substr(24, 7), "  0.000") << "the readout counts while it plays";
}

// The sound lasts 5 s and every way of stopping comes at 1100 ms, one second after Alt-P. Any
// sound heard after about pressed + 1.0 would mean the stop failed. The click must also neither
// open the mark prompt nor set a position marker.
TEST(EditorPlay, EscOrAMouseButtonStopsItAndTheClickDoesNothingElse) {
  struct Case {
    std::string what;
    std::function<void(PlayingEditor&)> stop;
  } cases[] = {
      {"Esc", [](PlayingEditor& b) { b.Key(1100, host::Key::Escape); }},
      {"a click in the waveform", [](PlayingEditor& b) { b.ClickCell(1100, 40, 8); }},
      {"a right click", [](PlayingEditor& b) {
         // A right press at 1100 ms and its release at 1160 ms, both at pixel (320, 120).
         b.At(1100, [](host::EventSink& s) { s.OnMouseButton(host::MouseButton::Right, true, 320, 120); });
         b.At(1160, [](host::EventSink& s) { s.OnMouseButton(host::MouseButton::Right, false, 320, 120); });
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlayingEditor b;
    b.Edit("SOUND.VOC", SquareVoc(5.0));
    double pressed = b.Seconds() + 0.1;
    b.Alt(100, 'p');
    c.stop(b);
    std::vector<std::string> rows;
    b.Snapshot(1800, rows);
    b.Key(2000, host::Key::Escape);
    RunEditorLoop();
    Heard heard = b.Stop();
    EXPECT_NEAR(heard.first, pressed, 0.15);
    EXPECT_NEAR(heard.last, pressed + 1.0, 0.1) << "stopped a second after it was pressed";
    EXPECT_FALSE(Shows(rows, "Select Second Mark Point")) << Screen(rows);
    EXPECT_EQ(b.editor().MarkerColumn, 0) << "no position marker either";
    EXPECT_TRUE(b.editor().LeaveEditor) << "the last Esc left the editor";
  }
}

TEST(EditorPlay, LoopPlayRepeatsUntilEsc) {
  PlayingEditor b;
  b.Edit("SOUND.VOC", SquareVoc(1.0));
  b.editor().LoopPlay = true;
  double pressed = b.Seconds() + 0.1;
  b.Alt(100, 'p');
  // Esc comes 3.5 s after Alt-P at 100 ms. The second Esc, at 5000 ms, leaves the editor.
  b.Key(3600, host::Key::Escape);
  b.Key(5000, host::Key::Escape);
  RunEditorLoop();
  Heard heard = b.Stop();
  EXPECT_NEAR(heard.first, pressed, 0.15);
  EXPECT_NEAR(heard.last, pressed + 3.5, 0.1) << "three whole passes and part of a fourth";
}

// The first column whose waveform pixels (y 5 to 256) are all the cursor's colour 1, as
// are those of the column after it.
std::optional<int> CursorColumn(const std::vector<uint8_t>& page) {
  // The page has one byte per pixel, 640 to a row. x stops at 638 so that x + 1 stays inside the
  // row, and the bar must be two pixels wide.
  auto blue = [&](int x, int y) { return page[size_t(y) * 640 + size_t(x)] == 1; };
  for (int x = 1; x < 639; x++) {
    bool bar = true;
    for (int y = 5; y <= 256 && bar; y++) bar = blue(x, y) && blue(x + 1, y);
    if (bar) return x;
  }
  return std::nullopt;
}

TEST(EditorPlay, TheCursorStandsWhereTheElapsedTicksPutIt) {
  for (bool stereo : {false, true}) {
    SCOPED_TRACE(stereo ? "stereo" : "mono");
    PlayingEditor b;
    b.Edit("SOUND.VOC", stereo ? StereoVoc(Bytes(200000, 200)) : SquareVoc(10.0));
    float duration = b.editor().PlayingTime;
    std::vector<uint8_t> page;
    std::vector<std::string> rows;
    b.Alt(100, 'p');
    // The capture is taken 2 s after Alt-P and before the Esc at 2200 ms ends playback.
    b.At(2100, [&](host::EventSink& s) {
      page = b.machine().video.pages[0];
      rows = s.TextRows();
    });
    b.Key(2200, host::Key::Escape);
    b.Key(2500, host::Key::Escape);
    RunEditorLoop();
    std::optional<int> column = CursorColumn(page);
    ASSERT_TRUE(column);
    // The readout shows the elapsed ticks / 19.
    auto elapsed = int32_t(std::atof(rows[23].substr(24, 7).c_str()) * 19.0 + 0.5);
    EXPECT_NEAR(elapsed, 36, 2) << "two seconds of ticks";
    EXPECT_EQ(*column, PlayCursorColumn(elapsed, duration, stereo, 1));
    EXPECT_FALSE(CursorColumn(b.machine().video.pages[0])) << "the waveform is whole again";
  }
}

// Schedules a move, a left press and a left release at the same pixel, all at `ms`.
void Tap(PlayingEditor& b, uint64_t ms, int x, int y) {
  b.At(ms, [x, y](host::EventSink& s) {
    s.OnMouseMove(x, y);
    s.OnMouseButton(host::MouseButton::Left, true, x, y);
    s.OnMouseButton(host::MouseButton::Left, false, x, y);
  });
}

TEST(BlockPlay, PlaysTheBlockOrWithPlayAllTheWholeSound) {
  for (bool playAll : {false, true}) {
    SCOPED_TRACE(playAll ? "Play All" : "Play Block");
    PlayingEditor b;
    b.Edit("SOUND.VOC", SquareVoc(2.0));
    b.editor().PlayAll = playAll;
    // The taps at x 100 and 300 set the two block marks before Alt-H plays.
    Tap(b, 50, 100, 150);
    Tap(b, 300, 300, 150);
    b.Alt(600, 'h');
    b.Key(3500, host::Key::Escape);  // block mode's New
    b.Key(3800, host::Key::Escape);
    RunEditorLoop();
    const EditorState& e = b.editor();
    Heard heard = b.Stop();
    // The marks are byte offsets of 10000 Hz mono samples, so their difference divided by 10000 is
    // the block's length in seconds.
    double block = double(e.FirstMarking.MarkB - e.FirstMarking.MarkA) / 10000;
    EXPECT_NEAR(heard.last - heard.first, playAll ? 2.0 : block, 0.03);
    EXPECT_GT(block, 0.5);
    EXPECT_LT(block, 1.0);
  }
}

TEST(EditorPlay, NothingPlaysWithoutACard) {
  PlayingEditor b;
  b.Edit("SOUND.VOC", SquareVoc(1.0));
  // The card is marked absent only after the file is loaded, so only the playing is affected.
  Program().Card.CardPresent = false;
  b.Alt(100, 'p');
  b.Key(2000, host::Key::Escape);
  RunEditorLoop();
  EXPECT_LT(b.Stop().first, 0) << "silence";
}

TEST(FileWindowPlay, ThePanelShowsWhilePlayingAndItsSlidersSetTheMixer) {
  PlayingEditor b;
  b.Put("SONG.VOC", SquareVoc(5.0));
  std::vector<std::string> rows;
  b.Alt(300, 'n');
  // The eight characters of the name are typed 30 ms apart, from 400 ms to 610 ms.
  for (size_t i = 0; i < 8; i++) b.Char(400 + 30 * i, "SONG.VOC"[i]);
  b.Alt(800, 'p');
  b.Snapshot(1200, rows);
  // One step takes master from 0xFF to 0xEE, the value checked at the end.
  b.Key(1300, host::Key::Left);  // the master slider has the focus: one step down
  b.Key(1800, host::Key::Escape);
  b.Key(2500, host::Key::Escape);
  // Playback runs from Alt-P at 800 ms until the Esc at 1800 ms, matching the heard times. The Esc
  // at 2500 ms leaves the screen, which then returns "".
  EXPECT_EQ(FileSelectionScreen(FileWindowMode::Select), "");
  Heard heard = b.Stop();
  EXPECT_NEAR(heard.first, 0.8, 0.1);
  EXPECT_NEAR(heard.last, 1.8, 0.1);
  EXPECT_TRUE(Shows(rows, "PLAYBACK")) << Screen(rows);
  EXPECT_NE(rows[6].find("SONG.VOC"), std::string::npos) << rows[6];
  EXPECT_TRUE(Shows(rows, "Press [ESC] to End Playback"));
  EXPECT_EQ(rows[19].substr(39, 13), "Master Volume");
  EXPECT_EQ(ReadMixerRegister(kWritePort, kMixerMaster), 0xEE);
}

}  // namespace
