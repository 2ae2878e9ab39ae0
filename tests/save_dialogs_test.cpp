// The save and name dialogs driven by scripted keys and clicks over a temporary C:\: what
// they write, rename, delete and return, and what they show on the way.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialog_fixture.h"
#include "records/program_state.h"
#include "soundfile/voc.h"
#include "ui/save_dialogs.h"

namespace {

// The dialog's window starts at screen column 18, row 5; the format options stand at its
// column 25, rows 5 to 8.
constexpr int kOptionColumn = 18 + 25 + 3;
// A format option's screen row is window row 5, plus option row 5, plus the format's index. So
// kWav (1) is row 11 and kSam (3) is row 13.
int OptionRow(int format) { return 5 + 5 + format; }
// The enumerators follow the options from top to bottom, and their values serve as row offsets.
enum Format { kVoc, kWav, kSnd, kSam };

// Seven samples, including 0, 128 and 255, make both the SAM bit flip and the dropping of WAV's
// odd last byte visible.
const Bytes kSamples = {0, 1, 127, 128, 129, 200, 255};

Bytes MonoVoc() { return SoundFile(VocHeaderBytes(8000, 1), kSamples); }

// XOR 0x80 flips the top bit, so 0 becomes 128 and 255 becomes 127. The SAM cases expect this.
Bytes Flipped(const Bytes& samples) {
  Bytes out;
  for (uint8_t b : samples) out.push_back(uint8_t(b ^ 0x80));
  return out;
}

// The text on a window's top frame row between its corners, blanks trimmed.
std::string FrameTitle(const std::vector<std::string>& rows, int row, int x1, int x2) {
  // rows is indexed from 0, so row - 1 is used. From the corner column x1, index x1 is the first
  // cell inside, and x2 - x1 - 1 cells reach up to the right corner. For row 5, 18 and 64, that is
  // 45 cells.
  std::string band = rows[size_t(row - 1)].substr(size_t(x1), size_t(x2 - x1 - 1));
  size_t first = band.find_first_not_of(' '), last = band.find_last_not_of(' ');
  return first == std::string::npos ? "" : band.substr(first, last - first + 1);
}

// Only the 44-byte minimum and the RIFF tag are checked, not the rest of the header.
bool IsWav(const Bytes& file) { return file.size() >= 44 && std::string(file.begin(), file.begin() + 4) == "RIFF"; }

class SaveDialogTest : public DialogTest {
 protected:
  // Reads the outcome the dialog leaves in the editor state. Callers preset it when they need to
  // see it change.
  SaveOutcome Result() { return Program().Editor.SaveResult; }
  void ChooseFormat(int format) { ClickCell(kOptionColumn, OptionRow(format)); }
  // Queues the text and then Enter, so a name is submitted when the dialog reads its scripted
  // input.
  void TypeName(const std::string& name) {
    Type(name);
    Key(host::Key::Enter);
  }
};

TEST_F(SaveDialogTest, SaveAsVocCopiesAndLeavesTheSource) {
  Put("SONG.VOC", MonoVoc());
  std::vector<std::string> rows;
  // rows is filled while the dialog runs and inspected after it returns.
  Snapshot(rows);
  TypeName("COPY");
  // The preset to NothingWritten makes the later Saved prove that the dialog itself wrote the
  // outcome.
  Program().Editor.SaveResult = SaveOutcome::NothingWritten;
  EXPECT_EQ(SaveSoundDialog("SONG.VOC", SaveMode::SaveAs), "COPY.VOC");
  EXPECT_EQ(Result(), SaveOutcome::Saved);
  EXPECT_EQ(Get("COPY.VOC"), MonoVoc());
  EXPECT_EQ(Get("SONG.VOC"), MonoVoc());
  EXPECT_TRUE(Shows(rows, "SAVE FILE AS...")) << rows[4];
  EXPECT_TRUE(Shows(rows, "File Name:"));
  EXPECT_TRUE(Shows(rows, "C:\\"));
  for (const char* text : {"Save File", "Return to Edit", "Don't Save", "Save as .VOC", "Save as .WAV",
                           "Save as .SND", "Save as .SAM"}) {
    EXPECT_TRUE(Shows(rows, text)) << text;
  }
  // The screen beneath comes back.
  EXPECT_FALSE(Shows(pc::TextCellRows(pc::Machine().video), "SAVE FILE AS..."));
}

// In both modes the untitled work file is renamed onto the typed name rather than copied, so
// $$UNTIT.VOC is gone afterwards.
TEST_F(SaveDialogTest, TheUntitledSoundIsRenamedInEitherMode) {
  for (SaveMode mode : {SaveMode::SaveAs, SaveMode::WorkFile}) {
    Again();
    Put("$$UNTIT.VOC", MonoVoc());
    std::vector<std::string> rows;
    Snapshot(rows);
    TypeName("KEPT");
    EXPECT_EQ(SaveSoundDialog("$$UNTIT.VOC", mode), "KEPT.VOC");
    EXPECT_EQ(Result(), SaveOutcome::Saved);
    EXPECT_EQ(Get("KEPT.VOC"), MonoVoc());
    EXPECT_FALSE(Has("$$UNTIT.VOC"));
    EXPECT_TRUE(Shows(rows, mode == SaveMode::SaveAs ? "SAVE FILE AS..." : "SAVE WORK FILE"));
  }
}

// Exports return "$$IMP" instead of the written name. They still remove the untitled source.
TEST_F(SaveDialogTest, ExportsWriteTheChosenFormatAndDropTheUntitledSound) {
  struct Case {
    Format format;
    const char* file;
  } cases[] = {{kWav, "OUT.WAV"}, {kSnd, "OUT.SND"}, {kSam, "OUT.SAM"}};
  for (const Case& c : cases) {
    Again();
    Put("$$UNTIT.VOC", MonoVoc());
    ChooseFormat(c.format);
    TypeName("OUT");
    EXPECT_EQ(SaveSoundDialog("$$UNTIT.VOC", SaveMode::SaveAs), "$$IMP") << c.file;
    EXPECT_EQ(Result(), SaveOutcome::Saved);
    EXPECT_FALSE(Has("$$UNTIT.VOC")) << c.file;
    Bytes written = Get(c.file);
    if (c.format == kWav) {
      ASSERT_TRUE(IsWav(written)) << c.file;
      // Seven samples: the odd last one is dropped.
      EXPECT_EQ(Bytes(written.begin() + 44, written.end()), Bytes(kSamples.begin(), kSamples.end() - 1));
    } else {
      // SND gets the raw samples and SAM gets them with the top bit flipped, both without a
      // header.
      EXPECT_EQ(written, c.format == kSnd ? kSamples : Flipped(kSamples)) << c.file;
    }
  }
}

// The typed extension, matched in any case but kept as typed, picks the format over the option. An
// unknown extension keeps the option's format. A name without an extension is cut to 8 characters
// and given the option's extension, and blanks are trimmed. Only a VOC result returns the file's
// name; the others return "$$IMP".
TEST_F(SaveDialogTest, TheTypedNameDecidesFormatAndExtension) {
  struct Case {
    Format option;
    const char* typed;
    const char* file;
    Format written;
    const char* returned;
  } cases[] = {
      {kVoc, "TEST.WAV", "TEST.WAV", kWav, "$$IMP"},         // the typed extension wins
      {kWav, "TEST.XYZ", "TEST.XYZ", kWav, "$$IMP"},         // another extension stays
      {kWav, "MYLONGSOUNDNAME", "MYLONGSO.WAV", kWav, "$$IMP"},
      {kWav, "BACK.VOC", "BACK.VOC", kVoc, "BACK.VOC"},    // and brings VOC back
      {kVoc, "  PADDED  ", "PADDED.VOC", kVoc, "PADDED.VOC"},
      // Whatever its case.
      {kVoc, "trap.wav", "trap.wav", kWav, "$$IMP"},
      {kVoc, "trap.snd", "trap.snd", kSnd, "$$IMP"},
      {kVoc, "trap.Sam", "trap.Sam", kSam, "$$IMP"},
      {kWav, "back.voc", "back.voc", kVoc, "back.voc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Again();
    Put("SONG.VOC", MonoVoc());
    if (c.option != kVoc) ChooseFormat(c.option);
    TypeName(c.typed);
    EXPECT_EQ(SaveSoundDialog("SONG.VOC", SaveMode::SaveAs), c.returned);
    ASSERT_TRUE(Has(c.file));
    Bytes written = Get(c.file);
    switch (c.written) {
      case kVoc: EXPECT_EQ(written, MonoVoc()); break;
      case kWav: EXPECT_TRUE(IsWav(written)); break;
      case kSnd: EXPECT_EQ(written, kSamples); break;
      case kSam: EXPECT_EQ(written, Flipped(kSamples)); break;
    }
    // A titled source is never removed by a save as.
    EXPECT_TRUE(Has("SONG.VOC"));
  }
}

TEST_F(SaveDialogTest, APathIsDroppedAndTheUserToldWhereTheFileWent) {
  Put("SONG.VOC", MonoVoc());
  std::vector<std::string> notice;
  TypeName("D:\\SOUNDS\\LOOP");
  Pause(300000);
  Snapshot(notice);
  EXPECT_EQ(SaveSoundDialog("SONG.VOC", SaveMode::SaveAs), "LOOP.VOC");
  EXPECT_EQ(Get("LOOP.VOC"), MonoVoc());
  EXPECT_TRUE(Shows(notice, "  File Saved in Current Directory!  "));
  EXPECT_FALSE(Shows(pc::TextCellRows(pc::Machine().video), "Current Directory"));
}

TEST_F(SaveDialogTest, TheSourcesOwnNameWritesNothing) {
  for (const char* source : {"SONG.VOC", "C:\\SONG.VOC"}) {
    for (const char* typed : {"SONG", "song.voc"}) {
      Again();
      Put("SONG.VOC", MonoVoc());
      TypeName(typed);
      EXPECT_EQ(SaveSoundDialog(source, SaveMode::SaveAs), "") << source << " " << typed;
      EXPECT_EQ(Result(), SaveOutcome::NothingWritten);
      EXPECT_EQ(Get("SONG.VOC"), MonoVoc());
      EXPECT_EQ(speaker.beeps, 0);
      }
  }
}

TEST_F(SaveDialogTest, AnExistingFileIsOverwrittenOnlyWhenTheUserSaysSo) {
  const Bytes other = {1, 2, 3};
  {
    Put("SONG.VOC", MonoVoc());
    Put("OTHER.VOC", other);
    std::vector<std::string> question;
    TypeName("OTHER");
    Pause(400000);  // the signal sounds before the buttons are offered
    Snapshot(question);
    Key(host::Key::Enter);  // "Over Write" has the focus
    EXPECT_EQ(SaveSoundDialog("SONG.VOC", SaveMode::SaveAs), "OTHER.VOC");
    EXPECT_EQ(Get("OTHER.VOC"), MonoVoc());
    EXPECT_TRUE(Shows(question, "Already on File!"));
    // The question's frame shows the target's name over the whole title span, with nothing of the
    // dialog title left.
    EXPECT_EQ(FrameTitle(question, 5, 18, 64), "OTHER.VOC") << "nothing of \"SAVE FILE AS...\" is left";
    EXPECT_TRUE(Shows(question, "Over Write"));
    EXPECT_TRUE(Shows(question, "New Name"));
    EXPECT_EQ(speaker.beeps, 1);
  }
  // "New Name" by button or Esc: the dialog asks again and the file stays as it was.
  for (bool escape : {false, true}) {
    Again();
    Put("SONG.VOC", MonoVoc());
    Put("OTHER.VOC", other);
    TypeName("OTHER");
    if (escape) {
      Key(host::Key::Escape);
    } else {
      // Tab moves the focus from "Over Write" to "New Name".
      Key(host::Key::Tab);
      Key(host::Key::Enter);
    }
    TypeName("FRESH");
    EXPECT_EQ(SaveSoundDialog("SONG.VOC", SaveMode::SaveAs), "FRESH.VOC") << escape;
    EXPECT_EQ(Get("OTHER.VOC"), other);
    EXPECT_EQ(Get("FRESH.VOC"), MonoVoc());
  }
}

// From the name field, two Tabs reach "Return to Edit" and three reach "Don't Save". "Don't Save"
// removes the untitled file only in WorkFile mode, and Alt+D does the same there. Esc always keeps
// the file and returns to the editor.
TEST_F(SaveDialogTest, ReturnToEditEscAndDontSaveInBothModes) {
  enum class Way { ReturnToEdit, Esc, DontSave, AltD };
  struct Case {
    SaveMode mode;
    Way way;
    SaveOutcome result;
    bool untitledStays;
  } cases[] = {
      {SaveMode::SaveAs, Way::ReturnToEdit, SaveOutcome::ReturnToEdit, true},
      {SaveMode::WorkFile, Way::ReturnToEdit, SaveOutcome::ReturnToEdit, true},
      // Esc never writes: it goes back to the editor.
      {SaveMode::SaveAs, Way::Esc, SaveOutcome::ReturnToEdit, true},
      {SaveMode::WorkFile, Way::Esc, SaveOutcome::ReturnToEdit, true},
      {SaveMode::SaveAs, Way::DontSave, SaveOutcome::NothingWritten, true},
      {SaveMode::WorkFile, Way::DontSave, SaveOutcome::NothingWritten, false},
      {SaveMode::WorkFile, Way::AltD, SaveOutcome::NothingWritten, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.way));
    Again();
    Put("$$UNTIT.VOC", MonoVoc());
    Type("IGNORED");
    switch (c.way) {
      case Way::ReturnToEdit:
      case Way::DontSave:
        Tabs(c.way == Way::DontSave ? 3 : 2);
        Key(host::Key::Enter);
        break;
      case Way::Esc: Key(host::Key::Escape); break;
      case Way::AltD: Alt('d'); break;
    }
    EXPECT_EQ(SaveSoundDialog("$$UNTIT.VOC", c.mode), "");
    EXPECT_EQ(Result(), c.result);
    EXPECT_EQ(Has("$$UNTIT.VOC"), c.untitledStays);
    if (c.untitledStays) {
      EXPECT_EQ(Get("$$UNTIT.VOC"), MonoVoc());
    }
    // The typed name is never written, with or without an extension.
    EXPECT_FALSE(Has("IGNORED.VOC"));
    EXPECT_FALSE(Has("IGNORED"));
  }
}

// The first Enter on the empty field and the blanks-only name are each refused with a beep, which
// makes 2 beeps. The third name is accepted.
TEST_F(SaveDialogTest, AnEmptyNameIsRefusedWithASignal) {
  Put("$$UNTIT.VOC", MonoVoc());
  Key(host::Key::Enter);
  Type("   ");
  Key(host::Key::Enter);
  TypeName("LATER");
  EXPECT_EQ(SaveSoundDialog("$$UNTIT.VOC", SaveMode::WorkFile), "LATER.VOC");
  EXPECT_EQ(speaker.beeps, 2);
  EXPECT_EQ(Get("LATER.VOC"), MonoVoc());
}

// "$$untit" names the work file itself whatever its case. It is refused with one beep, and the
// dialog asks again.
TEST_F(SaveDialogTest, TheWorkFileCannotBeSavedOntoItself) {
  Put("$$UNTIT.VOC", MonoVoc());
  TypeName("$$untit");
  TypeName("KEPT");
  EXPECT_EQ(SaveSoundDialog("$$UNTIT.VOC", SaveMode::WorkFile), "KEPT.VOC");
  EXPECT_EQ(speaker.beeps, 1);
  EXPECT_EQ(Get("KEPT.VOC"), MonoVoc());
}

// A read-only target first raises the overwrite question, which beeps, then fails with a second
// beep. A directory in the target's place fails without a question, so it beeps once. SaveAs then
// reports NothingWritten and WorkFile reports ReturnToEdit, and in both the source is kept.
TEST_F(SaveDialogTest, AFailedWriteIsReportedAndKeepsTheSound) {
  enum Obstacle { kReadOnlyFile, kDirectory };
  struct Case {
    SaveMode mode;
    const char* source;
    Format format;
    const char* target;
    Obstacle obstacle;
    SaveOutcome result;
    int beeps;  // the question's signal, then the failure's
  } cases[] = {
      {SaveMode::SaveAs, "$$UNTIT.VOC", kWav, "OUT.WAV", kReadOnlyFile, SaveOutcome::NothingWritten, 2},
      {SaveMode::SaveAs, "SONG.VOC", kVoc, "OUT.VOC", kReadOnlyFile, SaveOutcome::NothingWritten, 2},
      {SaveMode::WorkFile, "$$UNTIT.VOC", kSnd, "OUT.SND", kDirectory, SaveOutcome::ReturnToEdit, 1},
      {SaveMode::WorkFile, "$$UNTIT.VOC", kVoc, "OUT.VOC", kDirectory, SaveOutcome::ReturnToEdit, 1},
  };
  for (const Case& c : cases) {
    Again();
    Put(c.source, MonoVoc());
    const Bytes old = {1, 2, 3};
    std::string inside = std::string(c.target) + "/INSIDE.TXT";
    if (c.obstacle == kDirectory) {
      // A file inside the directory lets the test show that the directory's contents are left
      // alone.
      fs::create_directories(Host(c.target));
      Put(inside, old);
    } else {
      Put(c.target, old);
      // Leaving only owner_read removes write permission, so the overwrite attempt fails.
      fs::permissions(Host(c.target), fs::perms::owner_read);
    }
    std::vector<std::string> notice;
    if (c.format != kVoc) ChooseFormat(c.format);
    TypeName("OUT");
    if (c.obstacle == kReadOnlyFile) {
      Pause(400000);
      Key(host::Key::Enter);  // "Over Write"
    }
    // The pause keeps the failure notice on screen for the snapshot.
    Pause(600000);
    Snapshot(notice);
    EXPECT_EQ(SaveSoundDialog(c.source, c.mode), "") << c.target;
    EXPECT_EQ(Result(), c.result) << c.target;
    EXPECT_EQ(Get(c.source), MonoVoc()) << c.target;
    EXPECT_EQ(Get(c.obstacle == kDirectory ? inside : c.target), old) << c.target;
    EXPECT_TRUE(Shows(notice, std::string("  Could not write ") + c.target + "  ")) << c.target;
    EXPECT_EQ(speaker.beeps, c.beeps) << c.target;
  }
}

class NameDialogTest : public DialogTest {};

// The name dialog drops any path, cuts a bare name to 8 characters and adds .VOC. An extension
// that is typed is kept, and surrounding blanks are trimmed.
TEST_F(NameDialogTest, TheTypedNameBecomesAVocNameInTheCurrentDirectory) {
  struct Case {
    const char* typed;
    const char* name;
  } cases[] = {
      {"NEWNAME", "NEWNAME.VOC"},
      {"C:\\SOUNDS\\SHORT", "SHORT.VOC"},
      {"LONGERNAME1", "LONGERNA.VOC"},
      {"  TAKE.SND ", "TAKE.SND"},
  };
  for (const Case& c : cases) {
    Again();
    std::vector<std::string> rows;
    Snapshot(rows);
    Type(c.typed);
    Key(host::Key::Enter);
    // The preset to ReturnToEdit makes the Saved afterwards come from the dialog.
    Program().Editor.SaveResult = SaveOutcome::ReturnToEdit;
    EXPECT_EQ(NameSoundDialog(), c.name) << c.typed;
    EXPECT_EQ(Program().Editor.SaveResult, SaveOutcome::Saved);
    EXPECT_TRUE(Shows(rows, "Entering File Name"));
    EXPECT_FALSE(Shows(pc::TextCellRows(pc::Machine().video), "Entering File Name"));
  }
}

// Enter on an empty name asks again without a beep, and Esc then returns "".
TEST_F(NameDialogTest, EscGivesNothingAndAnEmptyNameAsksAgain) {
  Key(host::Key::Enter);
  Key(host::Key::Escape);
  EXPECT_EQ(NameSoundDialog(), "");
  EXPECT_EQ(speaker.beeps, 0);
}

TEST_F(NameDialogTest, AnExistingFileIsKeptUnlessOverwritten) {
  Put("EXIST.VOC", {1, 2, 3});
  std::vector<std::string> question;
  Type("EXIST");
  Key(host::Key::Enter);
  Snapshot(question);
  Key(host::Key::Tab);
  Key(host::Key::Enter);  // "New Name"
  Type("OTHER");
  Key(host::Key::Enter);
  EXPECT_EQ(NameSoundDialog(), "OTHER.VOC");
  EXPECT_TRUE(Has("EXIST.VOC"));
  EXPECT_TRUE(Shows(question, "Already on File!"));
  // The question's frame here spans columns 20 to 61 on row 8 and holds only the file's name.
  EXPECT_EQ(FrameTitle(question, 8, 20, 61), "EXIST.VOC") << "nothing of \"Entering File Name\" is left";

  Again();
  Put("EXIST.VOC", {1, 2, 3});
  Type("EXIST");
  Key(host::Key::Enter);
  Key(host::Key::Enter);  // "Over Write": the caller renames onto the name next
  EXPECT_EQ(NameSoundDialog(), "EXIST.VOC");
  // After "Over Write" the dialog deletes the existing file and returns its name for the caller's
  // rename.
  EXPECT_FALSE(Has("EXIST.VOC"));
}

// Each refused name costs one beep and leaves the work file and the FOLDER.VOC directory
// untouched. The next name, MINE, is accepted.
TEST_F(NameDialogTest, NamesTheRenameCouldNotHonourAreRefused) {
  // The untitled sound's own name, and a directory's, which would swallow the file.
  for (const char* typed : {"$$UNTIT.VOC", "$$untit", "FOLDER"}) {
    Again();
    Put("$$UNTIT.VOC", MonoVoc());
    fs::create_directories(Host("FOLDER.VOC"));
    Type(typed);
    Key(host::Key::Enter);
    Type("MINE");
    Key(host::Key::Enter);
    EXPECT_EQ(NameSoundDialog(), "MINE.VOC") << typed;
    EXPECT_EQ(Get("$$UNTIT.VOC"), MonoVoc()) << typed;
    EXPECT_TRUE(fs::is_directory(Host("FOLDER.VOC"))) << typed;
    EXPECT_EQ(speaker.beeps, 1) << typed;
  }
}

}  // namespace
