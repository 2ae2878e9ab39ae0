// The editor's event loop run in-process on a hand-built sound: control keys, the order of
// the dispatch on the two pages, the refusals for packed sound, leaving with and without
// the offer to save, and what a failed write leaves behind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor_fixture.h"
#include "effects/framework.h"
#include "pc/pump.h"
#include "soundfile/work_files.h"
#include "ui/program_exit.h"
#include "ui/edit_cycle.h"
#include "ui/editor_loop.h"

namespace {

using namespace editor_fixture;

// The box text is compared as an exact 39-character slice of the screen, spaces included.
const char* const kPackedBox = " Process does NOT support Packed Files ";
const char* const kWriteFailed = "Could not write the new sound";

// Ctrl-A through Ctrl-Z arrive as 1 through 26, and only the listed ones have a menu code. Any
// value above 0xFF gives 0 even when its low byte is mapped: 0x1011 has the low byte 17, which
// alone means Quit.
TEST(EditorLoop, ControlKeysBecomeMenuCodes) {
  struct Case {
    int key, code;
  } cases[] = {
      {1, kMenuSaveAs}, {2, kMenuAbout},      {16, kMenuOuterPlayers}, {17, kMenuQuit},
      {18, kMenuRecord}, {19, kMenuSave},     {20, kMenuFileWindow},   {0, 0},
      {3, 0},           {21, 0},              {26, 0},                 {27, 0},
      {0x1300, 0},      {0x1000 + 17, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(ControlKeyCode(c.key), c.code) << c.key;
}

// One key on a sound that is not untitled: what the screen shows a moment later and
// whether the alert sounded. A second Esc leaves whatever the key opened.
struct KeyRun {
  // The screen at 700 ms, while a dialog the key opened is still up.
  std::vector<std::string> rows;
  bool beeped = false;
  // A copy taken after the loop returned, so it no longer depends on the bench, which ends with
  // this function.
  EditorState after;
};

// The first Esc, at 800 ms, closes whatever the Alt key opened, and the second, at 1200 ms, leaves
// the editor so that RunEditorLoop returns. When no dialog opened, the first Esc already leaves.
// ResetStatusArea runs again because Edit drew the bar for the old page.
KeyRun RunKey(int16_t page, const Bytes& sound, char altLetter) {
  EditorBench b;
  b.Edit("SOUND.VOC", sound);
  b.editor().BarPage = page;
  ResetStatusArea();
  KeyRun run;
  b.Alt(50, altLetter);
  b.Snapshot(700, run.rows);
  b.Key(800, host::Key::Escape);
  b.Key(1200, host::Key::Escape);
  RunEditorLoop();
  run.beeped = b.listener->heard;
  run.after = b.editor();
  return run;
}

TEST(EditorLoop, ThePageDecidesWhatAnAltKeyDoes) {
  Bytes mono = PlainVoc(voc_fixture::Ramp(3000));
  Bytes stereo = StereoVoc(voc_fixture::Ramp(3000));
  struct Case {
    int16_t page;
    char letter;
    bool stereo;
    std::string dialog;  // the window the key opens, "" for none
    bool beeps;          // an operation not in this program yet
  } cases[] = {
      {0, 'v', false, "ADJUST VOLUME", false},  // volume
      {1, 'v', false, "", false},               // page 2: only a stereo sound has Vocals
      {1, 'v', true, "Remove Vocals", false},   // vocals
      {0, 'f', false, "FADE IN/OUT", false},    // fade
      {1, 'f', false, "SPEED UP SOUND FILE", false},
      {0, 'r', false, "Reverse File", false},   // reverse
      {1, 'r', false, "Change Sample Rate", false},  // sample rate
      {0, 'e', false, "ECHO SOUND FILE", false},
      {1, 'e', false, "", false},               // no Echo on page 2
      {1, 's', false, "SLOW DOWN SOUND FILE", false},
      {0, 's', false, "", false},               // no Slow on page 1
      {0, 'i', false, "Insert Sound File", false},
      {1, 'm', false, "Mix In Sound File", false},
      {0, 'm', false, "", false},               // no Mix In on page 1
  };
  // Every title is checked in every case, so a key must open its own dialog and none of the
  // others.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("page ") + std::to_string(c.page + 1) + " Alt-" + c.letter +
                 (c.stereo ? " stereo" : ""));
    KeyRun run = RunKey(c.page, c.stereo ? stereo : mono, c.letter);
    for (const char* title : {"ADJUST VOLUME", "FADE IN/OUT", "Reverse File", "SPEED UP SOUND FILE", "ECHO SOUND FILE",
                              "SLOW DOWN SOUND FILE", "Remove Vocals", "Change Sample Rate", "Insert Sound File",
                              "Mix In Sound File"}) {
      EXPECT_EQ(Shows(run.rows, title), c.dialog == title) << Screen(run.rows);
    }
    EXPECT_EQ(run.beeped, c.beeps);
    // LeaveEditor shows that the Esc keys closed the dialog and then left, so no dialog was still
    // holding input.
    EXPECT_TRUE(run.after.LeaveEditor) << "Esc still leaves afterwards";
  }
}

TEST(EditorLoop, ThePitchButtonIsPitchForMonoSoundOnBothPagesAndPanningForStereoOnTheSecond) {
  Bytes mono = PlainVoc(voc_fixture::Ramp(3000));
  Bytes stereo = StereoVoc(voc_fixture::Ramp(3000));
  struct Case {
    int16_t page;
    bool stereo;
    const char* dialog;
  } cases[] = {{0, false, "Change Pitch"},
               {0, true, "Change Pitch"},
               {1, false, "Change Pitch"},
               {1, true, "Stereo Panning"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("page ") + std::to_string(c.page + 1) + (c.stereo ? " stereo" : " mono"));
    EditorBench b;
    b.Edit("SOUND.VOC", c.stereo ? stereo : mono);
    b.editor().BarPage = c.page;
    ResetStatusArea();
    std::vector<std::string> rows;
    // Column 63, row 23 is the pixel (500, 315): column times 8 minus 4, row times 14 minus 7.
    b.ClickCell(50, 63, 23);
    b.Snapshot(700, rows);
    b.Key(800, host::Key::Escape);
    b.Key(1200, host::Key::Escape);
    RunEditorLoop();
    EXPECT_TRUE(Shows(rows, c.dialog)) << Screen(rows);
    EXPECT_FALSE(b.listener->heard);
    // Esc cancelled the dialog, so no edit file is written.
    EXPECT_FALSE(b.Has(kEditFile));
  }
}

// Packing 1 gives a PackFactor of 2.0. The first three inputs are refused with the box. Alt-N and
// Alt-P go past the refusal, but only Alt-N leaves.
TEST(EditorLoop, PackedSoundRefusesProcessingButStillLeavesAndPlays) {
  Bytes packed = PlainVoc(voc_fixture::Ramp(3000), 1);
  struct Case {
    std::string what;
    std::function<void(EditorBench&)> input;
    bool box;
    bool leaves;
  } cases[] = {
      {"Alt-E", [](EditorBench& b) { b.Alt(50, 'e'); }, true, false},
      {"Alt-M", [](EditorBench& b) { b.Alt(50, 'm'); }, true, false},
      {"the Volume button", [](EditorBench& b) { b.ClickCell(50, 63, 21); }, true, false},
      {"Alt-N", [](EditorBench& b) { b.Alt(50, 'n'); }, false, true},
      {"Alt-P", [](EditorBench& b) { b.Alt(50, 'p'); }, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EditorBench b;
    b.Edit("PACKED.VOC", packed);
    EXPECT_EQ(b.editor().PackFactor, 2.0f);
    std::vector<std::string> rows;
    c.input(b);
    b.Snapshot(400, rows);
    // At most 150 polls are run, stopping early once the editor leaves, so a case that leaves does
    // not keep polling.
    for (int i = 0; i < 150 && !b.editor().LeaveEditor; i++) EditorEvent();
    EXPECT_EQ(Shows(rows, kPackedBox), c.box) << Screen(rows);
    if (c.box) {
      EXPECT_EQ(rows[8].substr(22, 39), kPackedBox) << "just inside its box from column 22";
    }
    EXPECT_FALSE(Shows(b.Rows(), kPackedBox)) << "the box closes by itself";
    EXPECT_EQ(b.editor().LeaveEditor, c.leaves);
  }
}

TEST(EditorLoop, PackedSoundHasNoMenuBarEvenWithShiftHeld) {
  for (uint8_t packing : {0, 1}) {
    EditorBench b;
    b.Edit("SOUND.VOC", PlainVoc(voc_fixture::Ramp(3000), packing));
    std::vector<std::string> rows;
    b.Shift(20, true);
    b.Snapshot(400, rows);
    b.Shift(500, false);
    b.Move(520, 300, 200);
    for (int i = 0; i < 80; i++) EditorEvent();
    // Shift held over a plain sound brings up the menu bar with "Options", but over a packed one
    // it does not.
    EXPECT_EQ(Shows(rows, "Options"), packing == 0) << Screen(rows);
  }
}

// A titled sound has nothing to offer to save, so one Esc ends the loop and no reload is asked
// for.
TEST(EditorLoop, EscLeavesATitledSoundAtOnce) {
  EditorBench b;
  b.Edit("SOUND.VOC", PlainVoc(voc_fixture::Ramp(3000)));
  b.Key(50, host::Key::Escape);
  RunEditorLoop();
  EXPECT_TRUE(b.editor().LeaveEditor);
  EXPECT_TRUE(b.editor().EndEditLoop);
  EXPECT_FALSE(b.editor().ReloadRequested) << "so the file cycle goes to the title screen";
  EXPECT_FALSE(b.listener->heard);
}

// Both requests end the editor and are left for the file cycle to act on. BarPage starts at 1 to
// show that leaving puts it back to 0.
TEST(EditorLoop, RecordAndTheFileWindowAreAskedOfTheFileCycle) {
  struct Case {
    char letter;
    bool record, fileScreen;
  } cases[] = {{'r', true, false}, {'t', false, true}};
  for (const Case& c : cases) {
    EditorBench b;
    b.Edit("SOUND.VOC", PlainVoc(voc_fixture::Ramp(3000)));
    b.editor().BarPage = 1;
    b.Ctrl(50, c.letter);
    RunEditorLoop();
    EXPECT_TRUE(b.editor().LeaveEditor);
    EXPECT_EQ(b.editor().RecordRequested, c.record);
    EXPECT_EQ(b.editor().FileScreenRequested, c.fileScreen);
    EXPECT_EQ(b.editor().BarPage, 0) << "the editor starts again on page 1";
  }
}

TEST(EditorLoop, CtrlPTogglesTheOutsidePlayersWithoutLeaving) {
  EditorBench b;
  b.Edit("SOUND.VOC", PlainVoc(voc_fixture::Ramp(3000)));
  // Set first so the test can see Ctrl-P clear it.
  b.editor().ExternalPlayerRan = true;
  b.Ctrl(50, 'p');
  for (int i = 0; i < 20; i++) EditorEvent();
  EXPECT_TRUE(b.editor().ExternalPlayersOff);
  EXPECT_FALSE(b.editor().ExternalPlayerRan);
  // Times count from the moment of queueing, so 0 ms is delivered at the next poll.
  b.Ctrl(0, 'p');
  for (int i = 0; i < 20; i++) EditorEvent();
  EXPECT_FALSE(b.editor().ExternalPlayersOff);
  EXPECT_FALSE(b.editor().LeaveEditor);
}

// kUntitledFile, with a real original name, is the state of a sound that has been changed but not
// yet saved. Ctrl-R then asks first, and returning to edit drops the record request and leaves the
// sound untouched.
TEST(EditorLoop, LeavingAnUntitledSoundOffersToSaveAndReturnToEditStays) {
  EditorBench b;
  Bytes sound = PlainVoc(voc_fixture::Ramp(3000));
  b.Edit(kUntitledFile, sound, "C:\\SOUND.VOC");
  std::vector<std::string> offer;
  b.Ctrl(50, 'r');
  b.Snapshot(600, offer);
  // "Return to Edit" is the dialog's second button.
  b.ClickCell(700, 28, 12);
  for (int i = 0; i < 150; i++) EditorEvent();
  EXPECT_TRUE(Shows(offer, "SAVE WORK FILE")) << Screen(offer);
  EXPECT_FALSE(b.editor().LeaveEditor);
  EXPECT_FALSE(b.editor().RecordRequested) << "the request is dropped with the offer";
  EXPECT_EQ(b.Get(kUntitledFile), sound);
}

// After "Don't Save" the program ends by throwing ProgramEnd out of the loop, and the untitled
// file is removed.
TEST(EditorLoop, QuitOnAnUntitledSoundOffersToSaveThenEndsTheProgram) {
  EditorBench b;
  b.Edit(kUntitledFile, PlainVoc(voc_fixture::Ramp(3000)), "C:\\SOUND.VOC");
  std::vector<std::string> offer;
  b.Ctrl(50, 'q');
  b.Snapshot(600, offer);
  b.Alt(700, 'd');  // "Don't Save"
  EXPECT_THROW(RunEditorLoop(), ProgramEnd);
  EXPECT_TRUE(Shows(offer, "Don't Save")) << Screen(offer);
  EXPECT_FALSE(b.Has(kUntitledFile));
}

// A titled sound ends the program at once, with no offer and with its file kept.
TEST(EditorLoop, QuitOnATitledSoundEndsTheProgramAtOnce) {
  EditorBench b;
  b.Edit("SOUND.VOC", PlainVoc(voc_fixture::Ramp(3000)));
  b.Ctrl(50, 'q');
  EXPECT_THROW(RunEditorLoop(), ProgramEnd);
  EXPECT_TRUE(b.Has("SOUND.VOC"));
}

// The two outcomes both end as WriteFailed, with the current sound, its undo and the file name
// kept. AdoptOutcome is called without the loop, yet the notice is on screen in the snapshot at
// 300 ms and gone afterwards.
TEST(EditorLoop, AWriteThatFailedKeepsTheSoundAndItsUndo) {
  Bytes current = PlainVoc(voc_fixture::Ramp(3000)), previous = PlainVoc(voc_fixture::Ramp(2000, 9));
  struct Case {
    std::string what;
    EditOutcome outcome;
  } cases[] = {
      {"the operation's write failed", EditOutcome::WriteFailed},
      // Written, but "$$EDIT.VOC" cannot be opened to finish it.
      {"finishing the new file failed", EditOutcome::Written},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EditorBench b;
    b.Edit(kUntitledFile, current, "C:\\SOUND.VOC");
    b.Put(kUndoFile, previous);
    std::vector<std::string> rows;
    b.Snapshot(300, rows);
    AdoptOutcome(c.outcome);
    EXPECT_TRUE(Shows(rows, kWriteFailed)) << Screen(rows);
    EXPECT_FALSE(Shows(b.Rows(), kWriteFailed)) << "the notice goes away";
    EXPECT_TRUE(b.listener->heard);
    EXPECT_EQ(b.Get(kUntitledFile), current);
    EXPECT_EQ(b.Get(kUndoFile), previous);
    EXPECT_FALSE(b.Has(kEditFile));
    EXPECT_FALSE(b.editor().ReloadRequested);
    EXPECT_EQ(b.editor().CurrentFile, kUntitledFile);
    EXPECT_EQ(b.editor().EditDone, EditOutcome::WriteFailed);
  }
}

// The edit file becomes the untitled sound and the opened file stays as it was. ReloadRequested
// makes RunEditorLoop return before its first event, so the editor has not left.
TEST(EditorLoop, AWrittenSoundIsAdoptedAndEndsTheLoop) {
  EditorBench b;
  Bytes opened = PlainVoc(voc_fixture::Ramp(3000)), changed = PlainVoc(voc_fixture::Ramp(3000, 50));
  b.Edit("SOUND.VOC", opened);
  b.Put(kEditFile, changed);
  AdoptOutcome(EditOutcome::Written);
  EXPECT_EQ(b.Get(kUntitledFile), changed);
  EXPECT_FALSE(b.Has(kUndoFile)) << "the first change has nothing to undo";
  EXPECT_EQ(b.Get("SOUND.VOC"), opened);
  EXPECT_TRUE(b.editor().ReloadRequested);
  EXPECT_EQ(b.editor().CurrentFile, kUntitledFile);
  RunEditorLoop();  // ends before its first event
  EXPECT_FALSE(b.editor().LeaveEditor);
}

// The volume dialog is driven by 'i', Enter, "050" and Enter. In the expected bytes each distance
// from 128 is multiplied by 1.5, with fractions dropped toward 128, and clipped to 0 to 255. So
// 138 becomes 143, 200 becomes 236, 60 becomes 26, 129 stays 129, and 0 and 255 stay.
TEST(EditorLoop, TheVolumeButtonChangesTheSoundThroughItsDialog) {
  EditorBench b;
  // Whole-file operations carry the first 40 bytes over as they are: eight samples here.
  Bytes lead(8, 100);
  Bytes samples = voc_fixture::Join({lead, {128, 138, 118, 200, 60, 129, 127, 0, 255}});
  b.Edit("SOUND.VOC", PlainVoc(samples));
  b.ClickCell(50, 63, 21);
  b.Char(400, 'i');
  b.Key(450, host::Key::Enter);
  b.Char(500, '0');
  b.Char(550, '5');
  b.Char(600, '0');
  b.Key(700, host::Key::Enter);
  std::vector<std::string> dialog;
  // Taken at 680 ms, before the closing Enter at 700, so a failure shows the dialog as it was
  // filled in.
  b.Snapshot(680, dialog);
  RunEditorLoop();
  ASSERT_TRUE(b.Has(kUntitledFile));
  Bytes expected = voc_fixture::Join({lead, {128, 143, 113, 236, 26, 129, 127, 0, 255}});
  EXPECT_EQ(b.Get(kUntitledFile), PlainVoc(expected)) << Screen(dialog);
  EXPECT_TRUE(b.editor().ReloadRequested);
  EXPECT_FALSE(b.listener->heard);
}

// With an untitled sound, Ctrl-S asks for a name, adds ".VOC" to "DUET" and moves the sound there,
// so the untitled file is gone. With a titled sound no name is asked for and the typed letters
// create nothing.
TEST(EditorLoop, CtrlSNamesOnlyAnUntitledSound) {
  Bytes sound = PlainVoc(voc_fixture::Ramp(3000));
  for (bool untitled : {true, false}) {
    SCOPED_TRACE(untitled ? "untitled" : "titled");
    EditorBench b;
    b.Edit(untitled ? kUntitledFile : "SOUND.VOC", sound, "C:\\SOUND.VOC");
    std::vector<std::string> rows;
    b.Ctrl(50, 's');
    b.Snapshot(400, rows);
    b.Char(500, 'D');
    b.Char(520, 'U');
    b.Char(540, 'E');
    b.Char(560, 'T');
    b.Key(600, host::Key::Enter);
    for (int i = 0; i < 120; i++) EditorEvent();
    EXPECT_EQ(Shows(rows, "Entering File Name"), untitled) << Screen(rows);
    EXPECT_EQ(b.Has("DUET.VOC"), untitled);
    EXPECT_FALSE(b.Has(kUntitledFile));
    if (untitled) {
      EXPECT_EQ(b.Get("DUET.VOC"), sound);
      EXPECT_EQ(b.editor().CurrentFile, "DUET.VOC");
      // The new name appears in the status area on row 19 from column 15.
      EXPECT_EQ(b.Rows()[19].substr(15, 8), "DUET.VOC");
    }
    EXPECT_FALSE(b.editor().LeaveEditor);
  }
}

// A name without an extension is saved as VOC and becomes the current file, and the editor stays.
// A ".WAV" name writes a copy but keeps SOUND.VOC as the current file and leaves the editor.
TEST(EditorLoop, CtrlASavesACopyThatBecomesTheCurrentFileAndAnExportLeaves) {
  struct Case {
    std::string typed, saved, current;
    bool leaves;
  } cases[] = {
      {"COPY", "COPY.VOC", "COPY.VOC", false},
      {"COPY.WAV", "COPY.WAV", "SOUND.VOC", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    EditorBench b;
    Bytes sound = PlainVoc(voc_fixture::Ramp(3000));
    b.Edit("SOUND.VOC", sound);
    b.Ctrl(50, 'a');
    // The letters are 20 ms apart, after the dialog has had time to open.
    for (size_t i = 0; i < c.typed.size(); i++) b.Char(400 + 20 * i, c.typed[i]);
    b.Key(600, host::Key::Enter);
    for (int i = 0; i < 150 && !b.editor().LeaveEditor; i++) EditorEvent();
    EXPECT_TRUE(b.Has(c.saved));
    EXPECT_EQ(b.Get("SOUND.VOC"), sound);
    EXPECT_EQ(b.editor().CurrentFile, c.current);
    EXPECT_EQ(b.editor().LeaveEditor, c.leaves);
  }
}

// Shift held with 't' opens the menu and the item letter picks a stereo tool. On a mono sound that
// gives the alerting notice and turns the bar to page 2, and writes nothing.
TEST(EditorLoop, AStereoToolFromTheMenuOnAMonoSoundShowsTheNoticeAndTurnsToPageTwo) {
  for (char item : {'o', 'n'}) {  // Vocals, Panning
    SCOPED_TRACE(item);
    EditorBench b;
    Bytes sound = PlainVoc(voc_fixture::Ramp(3000));
    b.Edit("SOUND.VOC", sound);
    std::vector<std::string> rows;
    b.Shift(20, true);
    b.Char(100, 't');
    b.Char(400, item);
    b.Shift(500, false);
    b.Snapshot(700, rows);
    for (int i = 0; i < 100; i++) EditorEvent();
    EXPECT_TRUE(Shows(rows, "  This function requires a STEREO file!  ")) << Screen(rows);
    EXPECT_TRUE(b.listener->heard);
    EXPECT_EQ(b.editor().BarPage, 1);
    EXPECT_FALSE(b.editor().LeaveEditor);
    EXPECT_FALSE(b.Has(kUntitledFile));
    EXPECT_FALSE(b.Has(kEditFile));
  }
}

TEST(EditorLoop, PitchOnPageTwoPansAStereoSound) {
  EditorBench b;
  b.Edit("SOUND.VOC", StereoVoc(voc_fixture::Ramp(3000)));
  b.editor().BarPage = 1;
  ResetStatusArea();
  std::vector<std::string> rows;
  // Column 64, row 23 is the pixel (508, 315), which lies in button 9 just as column 63 does.
  b.ClickCell(50, 64, 23);  // button 9 on page 2
  b.Snapshot(400, rows);
  b.Key(500, host::Key::Tab);
  b.Key(550, host::Key::Enter);  // Right to Left
  for (int i = 0; i < 100; i++) EditorEvent();
  EXPECT_TRUE(Shows(rows, "Stereo Panning")) << Screen(rows);
  EXPECT_TRUE(b.editor().ReloadRequested);
  EXPECT_TRUE(b.Has(kUntitledFile));
}

// The same button opens a different dialog for each layout. Only the refusal text starts with a
// space, which lets the test require the alert just for the refusal case.
TEST(EditorLoop, PackingOnPageTwoAsksForAPlainMonoSoundAndRefusesOtherLayouts) {
  using namespace voc_fixture;
  struct Case {
    std::string what;
    Bytes sound;
    const char* shown;
  } cases[] = {
      {"plain mono", PlainVoc(Ramp(3000)), "PACK SOUND FILE"},
      {"plain mono packed", PlainVoc(Ramp(3000), 3), "UnPack File"},
      {"extended mono", Join({FileHeader(), Extended(0xF0, 0), Block(1, Join({{0xF0, 0}, Ramp(3000)})), {0}}),
       " Sample Rate TOO HIGH to Pack this File "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EditorBench b;
    b.Edit("SOUND.VOC", c.sound);
    b.editor().BarPage = 1;
    ResetStatusArea();
    std::vector<std::string> rows;
    // Column 55, row 23 is the pixel (436, 315).
    b.ClickCell(50, 55, 23);  // button 8 on page 2
    b.Snapshot(400, rows);
    b.Key(600, host::Key::Escape);  // leaves a dialog as Cancel does
    for (int i = 0; i < 100; i++) EditorEvent();
    for (const char* text : {"PACK SOUND FILE", "UnPack File", " Sample Rate TOO HIGH to Pack this File "}) {
      EXPECT_EQ(Shows(rows, text), text == std::string(c.shown)) << Screen(rows);
    }
    EXPECT_FALSE(Shows(b.Rows(), c.shown)) << "closed again";
    EXPECT_EQ(b.listener->heard, c.shown[0] == ' ') << "only the refusal alerts";
    EXPECT_FALSE(b.Has(kEditFile));
    EXPECT_FALSE(b.editor().ReloadRequested);
  }
}

// The sound on disk changed behind the editor's back to a pack byte of no packing: the
// go-ahead is answered with the notice, and nothing is written.
TEST(EditorLoop, UnpackingAPackByteOfNoPackingShowsTheNoticeAndWritesNothing) {
  EditorBench b;
  Bytes packed = PlainVoc(voc_fixture::Ramp(3000), 1);
  b.Edit("SOUND.VOC", packed);
  // Byte 31 is the byte PlainVoc writes after the time constant 156, which is the packing. The
  // editor worked out its facts from the bytes that were opened, so it still offers UnPack, while
  // the file on disk now says 5.
  packed[31] = 5;
  b.Put("SOUND.VOC", packed);
  b.editor().BarPage = 1;
  ResetStatusArea();
  std::vector<std::string> rows;
  b.ClickCell(50, 55, 23);        // "UnPack"
  b.Key(400, host::Key::Enter);   // "- OK -"
  b.Snapshot(700, rows);
  for (int i = 0; i < 100; i++) EditorEvent();
  EXPECT_TRUE(Shows(rows, "  UnKnown Packing Value  ")) << Screen(rows);
  EXPECT_FALSE(Shows(b.Rows(), "UnKnown Packing Value")) << "the notice closes by itself";
  EXPECT_TRUE(b.listener->heard);
  EXPECT_FALSE(b.Has(kEditFile));
  EXPECT_FALSE(b.editor().ReloadRequested);
}

// At 10000 Hz, 6390 samples last 0.639 s, a thousandth of a second per column. Pixel column 320
// then reads 0.320 and column 100 reads 0.100, while y=300 lies below the waveform and reads
// 0.000.
TEST(EditorLoop, TheTimeReadoutFollowsThePointerAndShowsZeroBelowTheWaveform) {
  EditorBench b;
  // 6390 samples at 10000 Hz: 0.639 s, a thousandth of a second per column.
  b.Edit("SOUND.VOC", PlainVoc(voc_fixture::Ramp(6390)));
  std::vector<std::string> over, below, back;
  b.Move(20, 320, 100);
  b.Snapshot(100, over);
  b.Move(200, 320, 300);
  b.Snapshot(300, below);
  b.Move(400, 100, 150);
  b.Snapshot(500, back);
  for (int i = 0; i < 60; i++) EditorEvent();
  // The readout is on row 23, from column 24.
  EXPECT_EQ(over[23].substr(24, 7), "  0.320") << Screen(over);
  EXPECT_EQ(below[23].substr(24, 14), "  0.000       ") << Screen(below);
  EXPECT_EQ(back[23].substr(24, 7), "  0.100") << Screen(back);
}

TEST(EditorLoop, TheZeroReadoutLeavesTheButtonBarAsItWas) {
  EditorBench b;
  b.Edit("SOUND.VOC", PlainVoc(voc_fixture::Ramp(3000)));
  // The panel box is painted over with colour 3 and the status area is drawn again, so the pixels
  // that are captured are those of a freshly drawn bar.
  pc::FillBox(b.machine().video, 6, 263, 633, 343, 3);  // the panel box
  ResetStatusArea();
  // Around "Revrse" (column 38, row 23) and down to the bottom of row 24.
  auto bar = [&b] {
    std::vector<int> pixels;
    for (int y = 290; y <= 335; y++) {
      for (int x = 280; x <= 360; x++) pixels.push_back(b.Pixel(x, y));
    }
    return pixels;
  };
  std::vector<int> before = bar();
  std::vector<std::string> rows;
  b.Move(20, 150, 300);
  b.Snapshot(200, rows);
  for (int i = 0; i < 40; i++) EditorEvent();
  EXPECT_EQ(rows[23].substr(24, 14), "  0.000       ") << Screen(rows);
  // Writing the zero readout must leave every one of these pixels as it was before.
  EXPECT_EQ(bar(), before);
}

TEST(EditorLoop, SpacePutsThePositionMarkerInTheMiddleInsteadOfPressingPlay) {
  EditorBench b;
  b.Edit("SOUND.VOC", PlainVoc(voc_fixture::Ramp(3000)));
  b.Move(20, 100, 300);
  b.Key(50, host::Key::Space);
  for (int i = 0; i < 40; i++) EditorEvent();
  // The marker goes to pixel column 320, whatever the pointer's place below the waveform.
  EXPECT_EQ(b.editor().MarkerColumn, 320);
  EXPECT_EQ(b.Pixel(320, 257), 15) << "the marker's apex";
  EXPECT_FALSE(b.listener->heard) << "Play, which has the focus, sounds the alert";
  EXPECT_FALSE(b.editor().LeaveEditor);
}

// A press and its release that both arrive between two polls of the editor.
void Tap(EditorBench& b, uint64_t ms, int x, int y, host::MouseButton button) {
  b.At(ms, [x, y, button](host::EventSink& s) {
    s.OnMouseMove(x, y);
    s.OnMouseButton(button, true, x, y);
    s.OnMouseButton(button, false, x, y);
  });
}

TEST(EditorLoop, QuickTapsInTheWaveformMarkABlockAndPutTheMarker) {
  EditorBench b;
  // The marks come to (column - 1) times 100: column 100 gives 9900 and column 300 gives 29900.
  b.Edit("SOUND.VOC", PlainVoc(voc_fixture::Ramp(63967)));  // 64,000 bytes: 100 a column
  Tap(b, 50, 100, 150, host::MouseButton::Left);
  Tap(b, 300, 300, 150, host::MouseButton::Left);
  // The first Esc ends block mode as its New does, the right tap puts the marker at column 200,
  // and the second Esc leaves.
  b.Key(600, host::Key::Escape);  // block mode's New
  Tap(b, 700, 200, 150, host::MouseButton::Right);
  b.Key(900, host::Key::Escape);
  RunEditorLoop();
  const EditorState& e = b.editor();
  EXPECT_EQ(e.FirstMarking.FirstColumn, 100);
  EXPECT_EQ(e.FirstMarking.SecondColumn, 300);
  EXPECT_EQ(e.FirstMarking.MarkA, 9900);
  EXPECT_EQ(e.FirstMarking.MarkB, 29900);
  EXPECT_EQ(e.MarkerColumn, 200);
  EXPECT_TRUE(e.LeaveEditor);
}

// Pump delivers the press before RunEditorLoop starts. In the held case the release comes at 300
// ms, inside the loop. In both cases no block is begun, and FirstColumn stays 0.
TEST(EditorLoop, APressFromBeforeTheEditorWasReadyStartsNoBlock) {
  for (bool held : {true, false}) {
    SCOPED_TRACE(held ? "still held when the loop starts" : "pressed and released while drawing");
    EditorBench b;
    b.Edit("SOUND.VOC", PlainVoc(voc_fixture::Ramp(63967)));
    b.At(0, [held](host::EventSink& s) {
      s.OnMouseMove(100, 150);
      s.OnMouseButton(host::MouseButton::Left, true, 100, 150);
      if (!held) s.OnMouseButton(host::MouseButton::Left, false, 100, 150);
    });
    pc::Pump();
    if (held) b.At(300, [](host::EventSink& s) { s.OnMouseButton(host::MouseButton::Left, false, 100, 150); });
    std::vector<std::string> rows;
    b.Snapshot(450, rows);
    b.Key(600, host::Key::Escape);
    b.Key(900, host::Key::Escape);
    RunEditorLoop();
    EXPECT_FALSE(Shows(rows, "Select Second Mark Point")) << Screen(rows);
    EXPECT_EQ(b.editor().FirstMarking.FirstColumn, 0);
    EXPECT_TRUE(b.editor().LeaveEditor);
  }
}

}  // namespace
