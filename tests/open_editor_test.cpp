// Opening a sound in the editor, in-process and as the real program run headless: the
// panel and the waveform of a real VOC file, a file that cannot be opened, a change that
// reopens the sound as UNTITLED, and Esc back to the title screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor_fixture.h"
#include "import_fixtures.h"
#include "host/png.h"
#include "run_process.h"
#include "soundfile/work_files.h"
#include "ui/file_lists.h"
#include "ui/file_screen.h"
#include "ui/open_editor.h"

namespace {

using namespace editor_fixture;

constexpr int kBarColour = 10;

// A sound that swings far from silence every few bytes, so that its bars show.
Bytes Swinging(int count) {
  Bytes samples;
  for (int i = 0; i < count; i++) samples.push_back(uint8_t(i % 4 < 2 ? 30 : 226));
  return samples;
}

// Alt-V, then the dialog's decrease to 50 percent, from `ms` on for 550 ms.
void HalveTheVolume(EditorBench& b, uint64_t ms) {
  b.Alt(ms, 'v');
  b.Char(ms + 300, 'd');
  b.Key(ms + 350, host::Key::Enter);
  b.Char(ms + 400, '0');
  b.Char(ms + 450, '5');
  b.Char(ms + 500, '0');
  b.Key(ms + 550, host::Key::Enter);
}

int BarColumns(EditorBench& b) {
  int columns = 0;
  for (int x = 1; x < 640; x++) {
    bool bar = false;
    for (int y = 20; y < 120 && !bar; y++) bar = b.Pixel(x, y) == kBarColour;
    columns += bar;
  }
  return columns;
}

TEST(OpenEditor, ShowsThePanelAndTheWaveformAndEscLeaves) {
  EditorBench b;
  Bytes sound = PlainVoc(Swinging(11000));  // 11000 samples at 10000 Hz: 1.1 s
  b.Put("SOUND.VOC", sound);
  b.editor().CurrentFile = b.editor().OriginalFile = "C:\\SOUND.VOC";
  std::vector<std::string> rows;
  b.Snapshot(500, rows);
  b.Key(600, host::Key::Escape);
  OpenEditor();
  const std::string size = std::to_string(sound.size());
  EXPECT_NE(rows[19].find("Editing File: SOUND.VOC"), std::string::npos) << Screen(rows);
  EXPECT_NE(rows[20].find("Size of File: " + size), std::string::npos) << Screen(rows);
  EXPECT_NE(rows[21].find("Sample Rate: 10000"), std::string::npos) << Screen(rows);
  EXPECT_NE(rows[22].find("Playing Time: 1.1"), std::string::npos) << Screen(rows);
  EXPECT_TRUE(Shows(rows, "Volume")) << "the sound bar\n" << Screen(rows);
  EXPECT_GT(BarColumns(b), 600) << "a bar in nearly every column";
  EXPECT_FALSE(b.editor().ReloadRequested);
  EXPECT_TRUE(b.editor().LeaveEditor);
  EXPECT_EQ(b.Get("SOUND.VOC"), sound) << "the opened file is never written";
}

TEST(OpenEditor, RowNineteenShowsWhereAnUntitledSoundCameFromAndTheZoomLabelWhole) {
  EditorBench b;
  Bytes sound = PlainVoc(Swinging(11000));  // 11,033 bytes: 17 to a column
  b.Put(kUntitledFile, sound);
  b.editor().CurrentFile = kUntitledFile;
  b.editor().OriginalFile = "C:\\BIRD.WAV";
  b.editor().ShortName = "BIRD.WAV";
  bool name = false, label = false;
  std::vector<std::string> rows;
  b.At(500, [&](host::EventSink& s) {
    rows = s.TextRows();
    name = ShownWhole(b.machine().video, 1, 19, 8);
    label = ShownWhole(b.machine().video, 75, 19, 4);
  });
  b.Key(600, host::Key::Escape);
  b.Alt(1000, 'd');  // "Don't Save"
  OpenEditor();
  EXPECT_EQ(rows[18].substr(0, 8), "BIRD.WAV") << Screen(rows);
  EXPECT_EQ(rows[18].substr(73, 5), " 1:17") << Screen(rows);
  EXPECT_TRUE(name);
  EXPECT_TRUE(label);
}

TEST(OpenEditor, AFileThatCannotBeOpenedShowsTheErrorBoxAndReturns) {
  EditorBench b;
  b.editor().CurrentFile = b.editor().OriginalFile = "C:\\GONE.VOC";
  b.editor().ReloadRequested = true;
  std::vector<std::string> rows;
  b.Snapshot(200, rows);
  OpenEditor();
  EXPECT_TRUE(Shows(rows, "ERROR OPENING FILE")) << Screen(rows);
  EXPECT_FALSE(Shows(b.Rows(), "ERROR OPENING FILE"));
  EXPECT_FALSE(b.editor().ReloadRequested);
}

TEST(OpenEditor, AChangeReopensTheSoundAsUntitledAndDontSaveThrowsItAway) {
  EditorBench b;
  Bytes sound = PlainVoc(Swinging(4000));
  b.Put("SOUND.VOC", sound);
  b.editor().CurrentFile = b.editor().OriginalFile = "C:\\SOUND.VOC";
  std::vector<std::string> reopened, offer;
  HalveTheVolume(b, 500);
  b.Snapshot(2500, reopened);
  b.Key(2600, host::Key::Escape);
  b.Snapshot(3100, offer);
  b.Alt(3200, 'd');  // "Don't Save"
  OpenEditor();
  EXPECT_NE(reopened[19].find("Editing File: UNTITLED"), std::string::npos) << Screen(reopened);
  EXPECT_NE(reopened[20].find(std::to_string(sound.size())), std::string::npos) << Screen(reopened);
  EXPECT_TRUE(Shows(offer, "SAVE WORK FILE")) << Screen(offer);
  EXPECT_FALSE(b.Has(kUntitledFile));
  EXPECT_EQ(b.Get("SOUND.VOC"), sound);
  EXPECT_FALSE(b.editor().ReloadRequested);
}

// The opened file is only read, so one that nobody may write opens and can be changed.
TEST(OpenEditor, AReadOnlyFileOpensAndAChangeMakesTheUntitledSound) {
  EditorBench b;
  Bytes sound = PlainVoc(Swinging(4000));
  b.Put("SOUND.VOC", sound);
  fs::permissions(b.Host("SOUND.VOC"), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  b.editor().CurrentFile = b.editor().OriginalFile = "C:\\SOUND.VOC";
  std::vector<std::string> opened, reopened;
  b.Snapshot(400, opened);
  HalveTheVolume(b, 500);
  b.Snapshot(2500, reopened);
  b.Key(2600, host::Key::Escape);
  b.Alt(3200, 'd');  // "Don't Save"
  OpenEditor();
  EXPECT_NE(opened[19].find("Editing File: SOUND.VOC"), std::string::npos) << Screen(opened);
  EXPECT_NE(reopened[19].find("Editing File: UNTITLED"), std::string::npos) << Screen(reopened);
  EXPECT_EQ(b.Get("SOUND.VOC"), sound);
}

TEST(OpenEditor, AChangeOfASoundDeletedFromOutsideSaysItIsGone) {
  EditorBench b;
  b.Put("SOUND.VOC", PlainVoc(Swinging(4000)));
  b.editor().CurrentFile = b.editor().OriginalFile = "C:\\SOUND.VOC";
  b.At(400, [&b](host::EventSink&) { fs::remove(b.Host("SOUND.VOC")); });
  HalveTheVolume(b, 500);
  std::vector<std::string> rows;
  b.Snapshot(1500, rows);
  b.Key(3000, host::Key::Escape);
  OpenEditor();
  EXPECT_TRUE(Shows(rows, "  Could not read the sound: SOUND.VOC was deleted or moved  ")) << Screen(rows);
  EXPECT_FALSE(b.Has("$$EDIT.VOC"));
  EXPECT_FALSE(b.Has(kUntitledFile));
}

// A folder the user may only read: the sound opens, and a change, a conversion or an
// import, which need work files beside it, say why they cannot be made.
TEST(OpenEditor, AFolderThatCannotHoldTheWorkFilesIsNamedAsTheCause) {
  using namespace voc_fixture;
  EditorBench b;
  Bytes sound = PlainVoc(Swinging(4000));
  b.Put("SOUND.VOC", sound);
  b.Put("MULTI.VOC", Join({FileHeader(), Sound(156, Swinging(300)), Sound(156, Swinging(200)), {0}}));
  b.Put("SONG.WAV", import_fixture::Wave(1, 8000, 8, Swinging(300)));
  fs::permissions(b.Host(""), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                  fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  const std::string kFolderText = "  No permission to write the work files in this folder  ";
  std::vector<int> shown = AsOrdinaryUser([&] {
    b.editor().CurrentFile = b.editor().OriginalFile = "C:\\SOUND.VOC";
    std::vector<std::string> opened, changed, converted, imported;
    b.Snapshot(400, opened);
    HalveTheVolume(b, 500);
    b.Snapshot(1500, changed);
    b.Key(3000, host::Key::Escape);
    OpenEditor();
    b.editor().CurrentFile = b.editor().OriginalFile = "C:\\MULTI.VOC";
    b.Key(300, host::Key::Enter);  // "Convert It"
    b.Snapshot(700, converted);
    OpenEditor();
    std::string wave = "C:\\SONG.WAV";
    b.Snapshot(300, imported);
    PrepareChosenFile(wave, FileWindowMode::Select);
    return std::vector<int>{Shows(opened, "Editing File: SOUND.VOC"), Shows(changed, kFolderText),
                            Shows(converted, kFolderText), Shows(imported, kFolderText)};
  });
  EXPECT_EQ(shown, (std::vector<int>{1, 1, 1, 1}));
  EXPECT_EQ(b.Get("SOUND.VOC"), sound);
  EXPECT_FALSE(b.Has("$$EDIT.VOC"));
}

TEST(OpenEditor, AMultiBlockFileIsFlattenedAndReopenedAsUntitled) {
  using namespace voc_fixture;
  EditorBench b;
  Bytes first = Swinging(3000), second = Swinging(2000);
  Bytes multi = Join({FileHeader(), Sound(156, first), Sound(156, second), {0}});
  b.Put("MULTI.VOC", multi);
  b.editor().CurrentFile = b.editor().OriginalFile = "C:\\MULTI.VOC";
  std::vector<std::string> question, reopened;
  b.Snapshot(300, question);
  b.Key(400, host::Key::Enter);  // "Convert It"
  b.Snapshot(2000, reopened);
  b.Key(2100, host::Key::Escape);
  b.Alt(2600, 'd');  // "Don't Save" when leaving the untitled sound
  OpenEditor();
  EXPECT_TRUE(Shows(question, "CONVERT TO RAW FILE")) << Screen(question);
  EXPECT_NE(reopened[19].find("Editing File: UNTITLED"), std::string::npos) << Screen(reopened);
  Bytes flat = PlainVoc(Join({first, second}));
  EXPECT_NE(reopened[20].find("Size of File: " + std::to_string(flat.size())), std::string::npos)
      << Screen(reopened);
  EXPECT_EQ(b.Get("MULTI.VOC"), multi);
}

TEST(OpenEditor, AFileTheEditorCannotUseGoesBackToTheTitleScreen) {
  EditorBench b;
  b.Put("NOISE.VOC", voc_fixture::AsBytes("not much of a sound at all"));
  b.editor().CurrentFile = b.editor().OriginalFile = "C:\\NOISE.VOC";
  std::vector<std::string> rows;
  b.Snapshot(300, rows);
  OpenEditor();
  EXPECT_TRUE(Shows(rows, "NOT a valid VOC file")) << Screen(rows);
  EXPECT_FALSE(b.editor().ReloadRequested);
  EXPECT_FALSE(b.Has(kUntitledFile));
}

// A nearly full disk mounted below the root: the warning counts the sound's own folder, and
// a change that fills the disk says so.
TEST(OpenEditor, OnANearlyFullDiskBelowTheRootTheEditorWarnsAndAChangeSaysTheDiskIsFull) {
  EditorBench b;
  fs::create_directories(b.Host("small"));
  std::optional<std::vector<int>> shown = WithSmallDisk(b.Host("small"), 1 << 20, [&b] {
    b.Put("small/SOUND.VOC", PlainVoc(Swinging(600000)));
    pc::DosChangeDirectory("SMALL");
    b.editor().CurrentFile = b.editor().OriginalFile = "C:\\SMALL\\SOUND.VOC";
    std::vector<std::string> opened, changed;
    b.Snapshot(200, opened);
    // After the warning's chime and pause.
    HalveTheVolume(b, 2500);
    b.Snapshot(3500, changed);
    b.Key(5500, host::Key::Escape);
    OpenEditor();
    return std::vector<int>{Shows(opened, "Disk Space is LOW"), Shows(opened, "Editing File: SOUND.VOC"),
                            Shows(changed, "  Could not write the new sound: the disk is full  ")};
  });
  if (!shown) GTEST_SKIP() << "no mount namespace for a small disk";
  EXPECT_EQ(*shown, (std::vector<int>{1, 1, 1}));
}

// Positions are 32-bit: a file of 2 GB or more is refused for its size, before any of its
// facts are shown.
TEST(OpenEditor, AFileOf2GBOrMoreIsRefusedAsTooLarge) {
  EditorBench b;
  b.Put("HUGE.VOC", PlainVoc(Swinging(100)));
  fs::resize_file(b.Host("HUGE.VOC"), uint64_t(1) << 31);  // sparse: nothing is written
  b.editor().CurrentFile = b.editor().OriginalFile = "C:\\HUGE.VOC";
  std::vector<std::string> rows;
  b.Snapshot(300, rows);
  OpenEditor();
  EXPECT_TRUE(Shows(rows, "  HUGE.VOC is too large (2 GB or more)  ")) << Screen(rows);
  EXPECT_FALSE(Shows(rows, "Size of File")) << Screen(rows);
  EXPECT_FALSE(b.editor().ReloadRequested);
  EXPECT_FALSE(b.Has(kUntitledFile));
}

// The real program, headless, with a VOC file on its command line.
class CommandLineSound : public ::testing::Test {
 protected:
  ProcessResult Run(const std::string& script, const std::vector<std::string>& tail) {
    // The no-card notice waits for a key first.
    WriteHostFile(scratch.Path("script.txt"), "wait 300\nkey enter\n" + script);
    std::vector<std::string> args = {"--headless", "--script", scratch.Path("script.txt")};
    args.insert(args.end(), tail.begin(), tail.end());
    return RunProcess(TONMELD_BINARY, args, scratch.Path("sounds"), {"TONMELD_DRIVES=C=/", "-TMDEFS", "TONMELD_CARD=none"});
  }
  std::string Dump(const std::string& name) { return ReadHostFile(scratch.Path(name)); }
  ScratchFolder scratch;
};

TEST_F(CommandLineSound, ACommandLineSoundOpensInTheEditorAndEscGoesBackToTheFileWindow) {
  Bytes sound = PlainVoc(Swinging(22000));
  WriteHostFile(scratch.Path("sounds/SPEECH.VOC"), std::string(sound.begin(), sound.end()));
  ProcessResult r = Run("wait 1500\ndump-text " + scratch.Path("editor.txt") + "\nkey esc\nwait 500\nkey enter\nwait 1000\ndump-text " +
                            scratch.Path("back.txt") + "\nkey esc\nwait 300\n",
                        {"speech.voc"});
  ASSERT_EQ(r.status, 0) << r.err;
  std::string editor = Dump("editor.txt"), back = Dump("back.txt");
  EXPECT_NE(editor.find("Editing File: SPEECH.VOC"), std::string::npos) << editor;
  EXPECT_NE(editor.find("Sample Rate: 10000"), std::string::npos) << editor;
  EXPECT_NE(editor.find("Playing Time: 2.2"), std::string::npos) << editor;
  // The no-card notice comes again on the way, as on every title screen before a choice.
  EXPECT_NE(back.find("Select Sound File"), std::string::npos) << back;
  EXPECT_NE(back.find("SPEECH.VOC"), std::string::npos) << back;
  EXPECT_EQ(ReadHostFile(scratch.Path("sounds/SPEECH.VOC")), std::string(sound.begin(), sound.end()));
}

TEST_F(CommandLineSound, LeavingTheEditorShowsTheFileWindowOverAScreenAsEmptyAsAtTheStart) {
  Bytes sound = PlainVoc(Swinging(22000));
  WriteHostFile(scratch.Path("sounds/SPEECH.VOC"), std::string(sound.begin(), sound.end()));
  WriteHostFile(scratch.Path("sounds/BAD.WAV"), "RIFF, but nothing after it");
  struct Case {
    const char* what;
    std::string keys;
    int rows;  // pixel rows compared from the top
  } cases[] = {
      {"Esc", "key esc\n", 350},
      {"Ctrl-T", "key ctrl+t\n", 350},
      // The export's bar reaches out of the dialog, to the left of the file window.
      {"an export", "key ctrl+a\nwait 300\ntype OUT.WAV\nkey enter\nwait 1500\n", 350},
      // The import clears the wave area, over the title line on row 19, before it reads the
      // file and finds nothing to take; the refusal chimes three times.
      {"Esc, then a file that cannot be imported", "key esc\nwait 800\ntype BAD.WAV\nkey alt+a\nwait 6000\n", 252},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string first = scratch.Path("first.png"), back = scratch.Path("back.png");
    ProcessResult r = Run("wait 500\nscreenshot " + first + "\ntype speech.voc\nkey alt+a\nwait 1500\n" + c.keys +
                              "wait 800\ndump-text " + scratch.Path("back.txt") + "\nscreenshot " + back +
                              "\nkey esc\nwait 300\n",
                          {});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(Dump("back.txt").find("Select Sound File"), std::string::npos) << Dump("back.txt");
    host::Picture before, after;
    std::string error;
    ASSERT_TRUE(host::ReadPng(first, &before, &error)) << error;
    ASSERT_TRUE(host::ReadPng(back, &after, &error)) << error;
    // Everything around the file window (columns 4 to 75, rows 2 to 18) is as it was
    // before any sound was opened.
    int differing = 0;
    for (int y = 0; y < c.rows; y++) {
      for (int x = 0; x < 640; x++) {
        bool window = x >= 24 && x <= 599 && y >= 14 && y <= 251;
        size_t i = size_t(y) * 640 + size_t(x);
        if (!window && before.pixels[i] != after.pixels[i] && differing++ == 0) {
          ADD_FAILURE() << "first difference at " << x << "," << y;
        }
      }
    }
    EXPECT_EQ(differing, 0);
    fs::remove(scratch.Path("sounds/OUT.WAV"));
  }
}

}  // namespace
