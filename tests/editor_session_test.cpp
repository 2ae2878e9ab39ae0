// A whole editing session of the real program, headless from a script: open a sound from
// the command line, mark a block with two clicks, zoom in and out, cut, raise the volume,
// undo twice, save as WAV, and leave an edited sound with "Don't Save".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dos_fixture.h"
#include "host/png.h"
#include "pc/pointer.h"
#include "run_process.h"
#include "session_fixture.h"
#include "sound_fixtures.h"

namespace {

using voc_fixture::Bytes;

class EditorSession : public ScriptedSession {
 protected:
  void SetUp() override {
    Bytes file = voc_fixture::Join({voc_fixture::FileHeader(), voc_fixture::Sound(kSessionTimeConstant, SessionSamples()), {0}});
    ASSERT_EQ(file.size(), 64000u);
    WriteHostFile(scratch.Path("work/SOUND.VOC"), voc_fixture::AsText(file));
  }
  ProcessResult Run(const std::string& script, const std::vector<std::string>& files = {"SOUND.VOC"}) {
    return ScriptedSession::Run(script, files);
  }
};

TEST_F(EditorSession, CutVolumeUndoTwiceSaveAsWavAndLeaveWithoutSaving) {
  std::string script =
      "dump-text " + Dump("opened") +
      // Mark columns 100 and 300: bytes 9,900 to 29,900.
      "\nclick 100 128\nwait 200\nclick 300 128\nwait 500\n"
      "key alt+z\nwait 800\ndump-text " + Dump("zoomed") +
      "\nkey alt+u\nwait 800\ndump-text " + Dump("unzoomed") +
      "\nkey alt+c\nwait 2000\ndump-text " + Dump("cut") +
      // Volume up by 50 %.
      "\nkey alt+v\nwait 300\ntype i\nkey enter\nwait 100\ntype 050\nkey enter\nwait 2000\n"
      "move 100 5\nwait 300\nkey o\nwait 300\ndump-text " + Dump("options") +
      "\nkey u\nwait 300\nmove 320 200\nwait 2000\ndump-text " + Dump("undo1") +
      "\nmove 100 5\nwait 300\nkey o\nwait 300\nkey r\nwait 300\nmove 320 200\nwait 2000\ndump-text " + Dump("undo2") +
      // Save as WAV: an export leaves the editor for the file window.
      "\nkey ctrl+a\nwait 300\ntype OUT.WAV\nkey enter\nwait 2000\ndump-text " + Dump("exported") +
      // Open it again, change it, and leave with "Don't Save".
      "\ntype sound.voc\nkey alt+a\nwait 2000\n"
      "key alt+v\nwait 300\ntype i\nkey enter\nwait 100\ntype 050\nkey enter\nwait 2000\n"
      "key esc\nwait 500\ndump-text " + Dump("offer") + "\nkey alt+d\nwait 1500\n"
      // Once more: with no changed sound left the Options list has no undo item.
      "type sound.voc\nkey alt+a\nwait 2000\nmove 100 5\nwait 300\nkey o\nwait 300\ndump-text " + Dump("again") +
      "\nkey esc\nwait 300\nmove 320 200\nwait 500\nkey esc\nwait 1000\nkey esc\nwait 500\n";
  ProcessResult r = Run(script);
  ASSERT_EQ(r.status, 0) << r.err;

  EXPECT_TRUE(Shows("opened", "Size of File: 64000")) << Text("opened");
  EXPECT_TRUE(Shows("opened", "1:100")) << Text("opened");
  EXPECT_TRUE(Shows("zoomed", "ZOOM  1:31")) << Text("zoomed");
  EXPECT_TRUE(Shows("unzoomed", "1:100")) << Text("unzoomed");
  EXPECT_FALSE(Shows("unzoomed", "ZOOM")) << Text("unzoomed");
  EXPECT_TRUE(Shows("cut", "Editing File: UNTITLED")) << Text("cut");
  EXPECT_TRUE(Shows("cut", "Size of File: 44000")) << Text("cut");
  EXPECT_TRUE(Shows("options", "Undo Last Edit")) << Text("options");
  EXPECT_TRUE(Shows("undo1", "Size of File: 44000")) << "back to the cut sound\n" << Text("undo1");
  EXPECT_TRUE(Shows("undo2", "Editing File: SOUND.VOC")) << Text("undo2");
  EXPECT_TRUE(Shows("undo2", "Size of File: 64000")) << Text("undo2");
  EXPECT_TRUE(Shows("exported", "Select Sound File")) << Text("exported");
  EXPECT_TRUE(Shows("offer", "SAVE WORK FILE")) << Text("offer");
  EXPECT_TRUE(Shows("again", "Loop Play")) << Text("again");
  EXPECT_FALSE(Shows("again", "Return to Original")) << Text("again");
  EXPECT_FALSE(Shows("again", "Undo Last Edit")) << Text("again");

  // The WAV holds the original samples: both undos went back to the opened file.
  Bytes wav = voc_fixture::AsBytes(ReadHostFile(scratch.Path("work/OUT.WAV")));
  Bytes samples = SessionSamples();
  samples.pop_back();  // a WAV keeps an even number of 8-bit samples
  ASSERT_EQ(wav.size(), 44 + samples.size());
  auto le32 = [&](size_t at) { return wav[at] | wav[at + 1] << 8 | wav[at + 2] << 16 | wav[at + 3] << 24; };
  EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
  EXPECT_EQ(le32(4), int(samples.size() + 36));
  EXPECT_EQ(le32(24), 10000);
  EXPECT_EQ(le32(40), int(samples.size()));
  EXPECT_EQ(Bytes(wav.begin() + 44, wav.end()), samples);

  // The opened file was never written, and no work file is left.
  Bytes original = voc_fixture::Join({voc_fixture::FileHeader(), voc_fixture::Sound(kSessionTimeConstant, SessionSamples()), {0}});
  EXPECT_EQ(voc_fixture::AsBytes(ReadHostFile(scratch.Path("work/SOUND.VOC"))), original);
  for (const char* name : {"$$UNTIT.VOC", "$$UNDO", "$$EDIT.VOC"}) {
    EXPECT_FALSE(fs::exists(scratch.Path(std::string("work/") + name))) << name;
  }
}

// Echo from the Tools menu with the dialog as it opens (Infinite), Fast from the Tools
// menu, Slow with Alt-S on the bar's second page; each is undone, and the echoed sound is
// what the run leaves behind.
TEST_F(EditorSession, EchoFastAndSlowFromTheirMenuItemsAndKeysThenUndo) {
  // 10,000 Hz; after the 8 samples carried with the header, an impulse of +100.
  Bytes samples(20000, 128);
  samples[8] = 228;
  auto file = [](const Bytes& data) {
    return voc_fixture::Join({voc_fixture::FileHeader(), voc_fixture::Sound(kSessionTimeConstant, data), {0}});
  };
  WriteHostFile(scratch.Path("work/SOUND.VOC"), voc_fixture::AsText(file(samples)));
  const std::string menuItem = "move 100 5\nwait 300\nkey t\nwait 300\nkey ";
  const std::string leaveMenu = "\nwait 300\nmove 320 200\nwait 500\n";
  const std::string undo = "move 100 5\nwait 300\nkey o\nwait 300\nkey u\nwait 300\nmove 320 200\nwait 2000\n";
  std::string script =
      // 60 ms at 50 %, then Tab to Ok.
      menuItem + "e" + leaveMenu + "dump-text " + Dump("echo-dialog") +
      "\ntype 60\nkey enter\ntype 50\nkey enter\nkey tab\nkey tab\nkey tab\nkey enter\nwait 2000\n"
      "dump-text " + Dump("echoed") + "\n" +
      // Fast, twice as fast.
      menuItem + "a" + leaveMenu + "dump-text " + Dump("fast-dialog") +
      "\nkey end\nkey tab\nkey enter\nwait 2000\ndump-text " + Dump("fast") + "\n" + undo +
      "dump-text " + Dump("undo-fast") + "\n" +
      // Slow, 1.1 times, from the second page the bar shows since Fast.
      "key alt+s\nwait 300\ndump-text " + Dump("slow-dialog") + "\nkey tab\nkey enter\nwait 2000\ndump-text " +
      Dump("slow") + "\n" + undo + "dump-text " + Dump("undo-slow") + "\n";
  ProcessResult r = Run(script);
  ASSERT_EQ(r.status, 0) << r.err;

  EXPECT_TRUE(Shows("echo-dialog", "ECHO SOUND FILE")) << Text("echo-dialog");
  EXPECT_TRUE(Shows("echo-dialog", "Delay Milliseconds (60-400): 000")) << Text("echo-dialog");
  EXPECT_TRUE(Shows("echoed", "Editing File: UNTITLED")) << Text("echoed");
  EXPECT_TRUE(Shows("echoed", "Size of File: 20033")) << Text("echoed");
  // 10,000 Hz up: chunks of 760 become 380; 26 chunks and a tail of 232 copied.
  EXPECT_TRUE(Shows("fast-dialog", "SPEED UP SOUND FILE")) << Text("fast-dialog");
  EXPECT_TRUE(Shows("fast", "Size of File: " + std::to_string(40 + 26 * 380 + 232 + 1))) << Text("fast");
  EXPECT_TRUE(Shows("undo-fast", "Size of File: 20033")) << Text("undo-fast");
  // Down at 1.1: chunks of 320 become 352; 62 chunks and a tail of 152 copied.
  EXPECT_TRUE(Shows("slow-dialog", "SLOW DOWN SOUND FILE")) << Text("slow-dialog");
  EXPECT_TRUE(Shows("slow", "Size of File: " + std::to_string(40 + 62 * 352 + 152 + 1))) << Text("slow");
  EXPECT_TRUE(Shows("undo-slow", "Size of File: 20033")) << Text("undo-slow");

  // The repeating echo every 600 bytes: 100, 50, 25, 12.5 rounded to 12, 6, 3, 1.5 rounded
  // to 2, 1, then nothing.
  Bytes echoed = samples;
  size_t at = 8;
  for (int value : {178, 153, 140, 134, 131, 130, 129}) echoed[at += 600] = uint8_t(value);
  EXPECT_EQ(voc_fixture::AsBytes(ReadHostFile(scratch.Path("work/UNSAVED1.VOC"))), file(echoed));
  EXPECT_EQ(voc_fixture::AsBytes(ReadHostFile(scratch.Path("work/SOUND.VOC"))), file(samples));
}

// The block tool Echo on a block marked across nearly the whole sound: one echo, 60 ms on.
TEST_F(EditorSession, TheBlockToolEchoEchoesTheMarkedBlockOnce) {
  Bytes samples(20000, 128);
  samples[8] = 228;
  auto file = [](const Bytes& data) {
    return voc_fixture::Join({voc_fixture::FileHeader(), voc_fixture::Sound(kSessionTimeConstant, data), {0}});
  };
  WriteHostFile(scratch.Path("work/SOUND.VOC"), voc_fixture::AsText(file(samples)));
  std::string script =
      "click 1 128\nwait 200\nclick 620 128\nwait 500\nkey alt+t\nwait 300\nkey e\nwait 300\ndump-text " +
      Dump("dialog") + "\ntype 60\nkey enter\ntype 50\nkey enter\nwait 2000\ndump-text " + Dump("echoed") + "\n";
  ProcessResult r = Run(script);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(Shows("dialog", "ECHO BLOCK")) << Text("dialog");
  EXPECT_TRUE(Shows("echoed", "Editing File: UNTITLED")) << Text("echoed");
  // 600 bytes after the impulse, half of it; the block is longer than two delays, so the
  // sound keeps its length.
  Bytes echoed = samples;
  echoed[608] = 178;
  EXPECT_EQ(voc_fixture::AsBytes(ReadHostFile(scratch.Path("work/UNSAVED1.VOC"))), file(echoed));
}

// Script lines that record the window's picture under `step`: the page, and the page as
// the window shows it, with the mouse pointer.
std::string Shoot(const ScratchFolder& scratch, const std::string& step) {
  return "screenshot " + scratch.Path(step + "-page.png") + "\nscreenshot-shown " +
         scratch.Path(step + "-shown.png") + "\n";
}

// The pointer of `shape` with its hot spot at (x, y) is on the picture shown at `step`, and
// nothing else differs from the page.
void ExpectPointer(const ScratchFolder& scratch, const std::string& step, int x, int y, int shape) {
  SCOPED_TRACE(step);
  host::Picture page, shown;
  std::string error;
  ASSERT_TRUE(host::ReadPng(scratch.Path(step + "-page.png"), &page, &error)) << error;
  ASSERT_TRUE(host::ReadPng(scratch.Path(step + "-shown.png"), &shown, &error)) << error;
  host::Picture expected = page;
  pc::Mouse pointer;
  pointer.showCount = 0;
  pointer.x = x;
  pointer.y = y;
  pointer.shape = shape;
  pc::DrawMousePointer(expected, pointer);
  ASSERT_EQ(shown.pixels.size(), expected.pixels.size());
  size_t unlike = 0, pointerPixels = 0;
  for (size_t i = 0; i < shown.pixels.size(); i++) {
    unlike += shown.pixels[i] != expected.pixels[i];
    pointerPixels += shown.pixels[i] != page.pixels[i];
  }
  EXPECT_GT(pointerPixels, 0u) << "no pointer over the page";
  EXPECT_EQ(unlike, 0u) << "pixels that are neither the page nor the pointer";
}

TEST_F(EditorSession, ThePointerIsShownOnEveryScreen) {
  Bytes packed = voc_fixture::Join(
      {voc_fixture::FileHeader(), voc_fixture::Block(1, voc_fixture::Join({{kSessionTimeConstant, 1}, SessionSamples()})), {0}});
  WriteHostFile(scratch.Path("work/PACKED.VOC"), voc_fixture::AsText(packed));
  std::string script =
      "move 500 200\nwait 100\n" + Shoot(scratch, "files") +
      "type SOUND.VOC\nkey alt+a\nwait 1500\nmove 320 100\nwait 100\n" + Shoot(scratch, "editor") +
      "click 100 128\nwait 200\nclick 300 128\nwait 500\nmove 320 200\nwait 100\n" + Shoot(scratch, "block") +
      "key alt+z\nwait 800\nmove 330 200\nwait 100\n" + Shoot(scratch, "zoomed") +
      "key esc\nwait 500\nkey alt+v\nwait 300\nmove 300 150\nwait 100\n" + Shoot(scratch, "dialog") +
      "key esc\nwait 300\nmove 100 5\nwait 300\nkey o\nwait 300\n" + Shoot(scratch, "menu") +
      "key esc\nwait 300\nmove 320 200\nwait 500\nkey esc\nwait 1500\n" + Shoot(scratch, "files-again") +
      "type PACKED.VOC\nkey alt+a\nwait 1500\nmove 310 200\nwait 100\nkey alt+e\nwait 200\n" + Shoot(scratch, "notice") +
      "wait 1000\ndump-text " + Dump("packed") + "\nkey esc\nwait 1000\nkey esc\nwait 500\n";
  ProcessResult r = Run(script, {});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(Shows("packed", "Editing File: PACKED.VOC")) << Text("packed");

  ExpectPointer(scratch, "files", 500, 200, pc::kPointerArrow);
  ExpectPointer(scratch, "editor", 320, 100, pc::kPointerArrow);
  ExpectPointer(scratch, "block", 320, 200, pc::kPointerArrow);
  ExpectPointer(scratch, "zoomed", 330, 200, pc::kPointerArrow);
  ExpectPointer(scratch, "dialog", 300, 150, pc::kPointerArrow);
  ExpectPointer(scratch, "menu", 100, 5, pc::kPointerArrow);
  ExpectPointer(scratch, "files-again", 320, 200, pc::kPointerArrow);
  ExpectPointer(scratch, "notice", 310, 200, pc::kPointerArrow);
}

TEST_F(EditorSession, ThePointerIsShownInTheEditorOpenedFromTheCommandLineAndAfterAnEdit) {
  std::string script =
      "move 320 100\nwait 100\n" + Shoot(scratch, "opened") +
      "key alt+v\nwait 300\ntype i\nkey enter\nwait 100\ntype 050\nkey enter\nwait 2000\n"
      "move 330 100\nwait 100\n" + Shoot(scratch, "edited") + "dump-text " + Dump("edited") +
      "\nkey esc\nwait 500\nkey alt+d\nwait 1500\n";
  ProcessResult r = Run(script);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(Shows("edited", "Editing File: UNTITLED")) << Text("edited");
  ExpectPointer(scratch, "opened", 320, 100, pc::kPointerArrow);
  ExpectPointer(scratch, "edited", 330, 100, pc::kPointerArrow);
}

TEST_F(EditorSession, ADoubleClickOnAFileOpensItWithoutStartingABlock) {
  // SOUND.VOC is the first entry of the file list; the second press opens it and is still
  // held while the editor draws.
  std::string script = "dump-text " + Dump("files") +
                       "\nclickcell 8 6\nwait 200\ndown 60 77\nwait 1500\ndump-text " + Dump("held") +
                       "\nup 60 77\nwait 500\ndump-text " + Dump("released") + "\nkey esc\nwait 1000\n";
  ProcessResult r = Run(script, {});
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_EQ(Text("files").find("SOUND.VOC"), 5 * 81 + 5) << Text("files");
  for (const char* step : {"held", "released"}) {
    EXPECT_TRUE(Shows(step, "Editing File: SOUND.VOC")) << Text(step);
    EXPECT_FALSE(Shows(step, "Select Second Mark Point")) << Text(step);
  }
}

// A file manager passes the whole path as one argument, blanks and all, from any folder.
TEST_F(EditorSession, AFullPathWithBlanksOnTheCommandLineOpensThatFile) {
  WriteHostFile(scratch.Path("My Sounds/Take One.voc"), ReadHostFile(scratch.Path("work/SOUND.VOC")));
  ProcessResult r = Run("dump-text " + Dump("opened") + "\nkey esc\nwait 1000\n", {scratch.Path("My Sounds/Take One.voc")});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(Shows("opened", "Editing File: TAKE ONE.VOC")) << Text("opened");
  EXPECT_TRUE(Shows("opened", "Size of File: 64000")) << Text("opened");
}

// The sound as the session's file holds it, with `samples` in place of its own.
Bytes SoundWith(const Bytes& samples) {
  return voc_fixture::Join({voc_fixture::FileHeader(), voc_fixture::Sound(kSessionTimeConstant, samples), {0}});
}

// Reversed from the Tools menu, reversed back with Alt-R, and the second reverse undone:
// the sound is the reversed one again, and a copy of it shows its bytes.
TEST_F(EditorSession, ReverseFromTheMenuAndWithAltRThenUndo) {
  std::string script =
      "move 200 5\nwait 300\nkey t\nwait 300\nkey r\nwait 300\nmove 320 200\nwait 500\ndump-text " +
      Dump("dialog") + "\nkey enter\nwait 3000\ndump-text " + Dump("reversed") +
      "\nkey alt+r\nwait 300\nkey enter\nwait 3000\n"
      "move 100 5\nwait 300\nkey o\nwait 300\ndump-text " + Dump("options") +
      "\nkey u\nwait 300\nmove 320 200\nwait 2000\n"
      "key ctrl+a\nwait 300\ntype REV\nkey enter\nwait 2000\nkey esc\nwait 1000\nkey esc\nwait 500\n";
  ProcessResult r = Run(script);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(Shows("dialog", "Reverse File")) << Text("dialog");
  EXPECT_TRUE(Shows("reversed", "Editing File: UNTITLED")) << Text("reversed");
  EXPECT_TRUE(Shows("options", "Undo Last Edit")) << Text("options");

  Bytes samples = SessionSamples();
  EXPECT_EQ(voc_fixture::AsBytes(ReadHostFile(scratch.Path("work/REV.VOC"))),
            SoundWith(Bytes(samples.rbegin(), samples.rend())));
  EXPECT_EQ(voc_fixture::AsBytes(ReadHostFile(scratch.Path("work/SOUND.VOC"))), SoundWith(samples));
  for (const char* name : {"$$UNTIT.VOC", "$$UNDO", "$$EDIT.VOC"}) {
    EXPECT_FALSE(fs::exists(scratch.Path(std::string("work/") + name))) << name;
  }
}

TEST_F(EditorSession, MoveABlockToAClickedPoint) {
  std::string script =
      // Mark columns 100 and 300: bytes 9,900 to 29,900.
      "click 100 128\nwait 200\nclick 300 128\nwait 500\nkey alt+m\nwait 300\ndump-text " + Dump("waiting") +
      // A click on the block does nothing; column 500 is the offset 50,040.
      "\nclick 200 128\nwait 300\nclick 500 128\nwait 3000\ndump-text " + Dump("moved") +
      "\nkey ctrl+a\nwait 300\ntype MOVED\nkey enter\nwait 2000\nkey esc\nwait 1000\nkey esc\nwait 500\n";
  ProcessResult r = Run(script);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(Shows("waiting", "   Select Point to Move   ")) << Text("waiting");
  EXPECT_TRUE(Shows("moved", "Editing File: UNTITLED")) << Text("moved");
  EXPECT_TRUE(Shows("moved", "Size of File: 64000")) << Text("moved");

  Bytes file = SoundWith(SessionSamples()), moved;
  for (auto [from, to] : {std::pair{0, 9900}, {29900, 50040}, {9900, 29900}, {50040, 64000}}) {
    moved.insert(moved.end(), file.begin() + from, file.begin() + to);
  }
  EXPECT_EQ(voc_fixture::AsBytes(ReadHostFile(scratch.Path("work/MOVED.VOC"))), moved);
}

}  // namespace

namespace {

constexpr size_t kPictureWidth = 640;
constexpr size_t kWaveAreaRows = 250;

// The pixels of the wave area (above the panel) of a screenshot.
std::vector<uint32_t> WaveArea(const std::string& png) {
  host::Picture picture;
  std::string error;
  EXPECT_TRUE(host::ReadPng(png, &picture, &error)) << error;
  if (picture.pixels.size() < kPictureWidth * kWaveAreaRows) return {};
  return std::vector<uint32_t>(picture.pixels.begin(), picture.pixels.begin() + kPictureWidth * kWaveAreaRows);
}

// SOUND.VOC at 5000 Hz instead of 10,000: K = 256 - 200, and each 4096-byte chunk after
// the 40 carried bytes keeps every other byte, from its own first byte on.
Bytes SoundAt5000() {
  Bytes file = voc_fixture::Join({voc_fixture::FileHeader(), voc_fixture::Sound(56, {}), SessionSamples()});
  Bytes resampled(file.begin(), file.begin() + 40);
  for (size_t chunk = 40; chunk < file.size(); chunk += 4096) {
    for (size_t at = chunk; at < std::min(chunk + 4096, file.size()); at += 2) resampled.push_back(file[at]);
  }
  resampled.push_back(0);
  uint32_t length = uint32_t(resampled.size() - 31);
  for (int i = 0; i < 3; i++) resampled[size_t(27 + i)] = uint8_t(length >> (8 * i));
  return resampled;
}

TEST_F(EditorSession, RateFromTheToolsListResamplesTheSound) {
  std::string script = "move 100 5\nwait 300\nkey t\nwait 300\nkey t\nwait 300\ndump-text " + Dump("dialog") +
                       "\ntype 5000\nkey enter\nwait 2000\nmove 320 200\nwait 300\ndump-text " + Dump("rate") + "\n";
  ProcessResult r = Run(script);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(Shows("dialog", "Change Sample Rate")) << Text("dialog");
  EXPECT_TRUE(Shows("dialog", "Current Rate: 10000")) << Text("dialog");
  EXPECT_TRUE(Shows("rate", "Editing File: UNTITLED")) << Text("rate");
  EXPECT_TRUE(Shows("rate", "Sample Rate: 5000")) << Text("rate");
  EXPECT_TRUE(Shows("rate", "Size of File: 32021")) << Text("rate");
  // The end of the script keeps the untitled sound under a name of its own.
  EXPECT_EQ(voc_fixture::AsBytes(ReadHostFile(scratch.Path("work/UNSAVED1.VOC"))), SoundAt5000());
}

TEST_F(EditorSession, RateFromTheSecondPageAndUndoGoesBackToTheOpenedSound) {
  // "More" is the tenth button; Alt-R on the second page changes the rate.
  std::string script = "clickcell 71 23\nwait 300\nkey alt+r\nwait 300\ntype 5000\nkey enter\nwait 2000\n"
                       "move 320 200\nwait 300\ndump-text " + Dump("rate") +
                       "\nmove 100 5\nwait 300\nkey o\nwait 300\nkey r\nwait 300\nmove 320 200\nwait 2000\ndump-text " +
                       Dump("undone") + "\nkey esc\nwait 1000\n";
  ProcessResult r = Run(script);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(Shows("rate", "Sample Rate: 5000")) << Text("rate");
  EXPECT_TRUE(Shows("rate", " Rate ")) << "the second page stays\n" << Text("rate");
  EXPECT_TRUE(Shows("undone", "Editing File: SOUND.VOC")) << Text("undone");
  EXPECT_TRUE(Shows("undone", "Sample Rate: 10000")) << Text("undone");
  EXPECT_TRUE(Shows("undone", "Size of File: 64000")) << Text("undone");
  EXPECT_FALSE(fs::exists(scratch.Path("work/$$UNTIT.VOC")));
}

TEST_F(EditorSession, PitchCopiesTheOpenedSoundThenRewritesTheUntitledHeaderAndRedrawsTheView) {
  // Button 9: three steps right of 10,000 Hz is 13,000 (K 180), a new work file; then the
  // end of the slider, 22,000 Hz (K 211), written into that work file's header in place.
  std::string pitch = "clickcell 63 23\nwait 300\n";
  std::string script = pitch + "dump-text " + Dump("dialog") +
                       "\nkey right\nkey right\nkey right\nwait 100\nkey tab\nkey enter\nwait 2000\nmove 320 200\n"
                       "wait 300\ndump-text " + Dump("copied") + "\nscreenshot " + scratch.Path("copied.png") + "\n" +
                       pitch + "key end\nwait 100\nkey tab\nkey enter\nwait 1000\nmove 320 200\nwait 300\ndump-text " +
                       Dump("changed") + "\nscreenshot " + scratch.Path("changed.png") + "\n";
  ProcessResult r = Run(script);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(Shows("dialog", "Change Pitch")) << Text("dialog");
  EXPECT_TRUE(Shows("dialog", "MIN")) << Text("dialog");
  EXPECT_TRUE(Shows("dialog", "10000")) << Text("dialog");
  // Reopened: the rate as the new time constant gives it.
  EXPECT_TRUE(Shows("copied", "Editing File: UNTITLED")) << Text("copied");
  EXPECT_TRUE(Shows("copied", "Sample Rate: 13158")) << Text("copied");
  EXPECT_TRUE(Shows("copied", "Playing Time: 4.862")) << Text("copied");
  // Not reopened: the rate chosen, and the playing time 63968 / 22000.
  EXPECT_TRUE(Shows("changed", "Sample Rate: 22000")) << Text("changed");
  EXPECT_TRUE(Shows("changed", "Playing Time: 2.907")) << Text("changed");
  // The time grid follows the new playing time.
  EXPECT_NE(WaveArea(scratch.Path("copied.png")), WaveArea(scratch.Path("changed.png")));
  // So do the second ticks along the bottom: every 640 / 2.907 pixels, white.
  host::Picture changed;
  std::string error;
  ASSERT_TRUE(host::ReadPng(scratch.Path("changed.png"), &changed, &error)) << error;
  for (int x : {220, 440}) {
    EXPECT_EQ(changed.pixels[252 * kPictureWidth + size_t(x)] & 0xFFFFFF, 0xFFFFFFu) << "tick at " << x;
  }

  Bytes expected = voc_fixture::Join({voc_fixture::FileHeader(), voc_fixture::Sound(211, SessionSamples()), {0}});
  EXPECT_EQ(voc_fixture::AsBytes(ReadHostFile(scratch.Path("work/UNSAVED1.VOC"))), expected);
  Bytes original = voc_fixture::Join({voc_fixture::FileHeader(), voc_fixture::Sound(kSessionTimeConstant, SessionSamples()), {0}});
  EXPECT_EQ(voc_fixture::AsBytes(ReadHostFile(scratch.Path("work/SOUND.VOC"))), original);
}

}  // namespace
