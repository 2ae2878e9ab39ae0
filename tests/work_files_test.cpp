// The edit cycle's work files: adopting a new version, undo and return to the opened file,
// naming, the block file and the cut at the end done in place.
#include <gtest/gtest.h>

#include "effects/framework.h"
#include "host/folder_lock.h"
#include "pc/dos.h"
#include "records/program_state.h"
#include "soundfile/voc.h"
#include "soundfile/work_files.h"
#include "ui/edit_cycle.h"
#include "work_fixture.h"

namespace {

const Bytes kPlain = VocHeaderBytes(8000, 1);  // 32 bytes, length field at 27

Bytes Joined(Bytes front, const Bytes& back) {
  front.insert(front.end(), back.begin(), back.end());
  return front;
}

Bytes Finished(Bytes file) {
  file.back() = 0;
  int32_t length = int32_t(file.size()) - 31;
  file[27] = uint8_t(length);
  file[28] = uint8_t(length >> 8);
  file[29] = uint8_t(length >> 16);
  return file;
}

class WorkFilesTest : public WorkFileTest {
 protected:
  void SetUp() override {
    WorkFileTest::SetUp();
    original = SoundFile(kPlain, Range(1, 20));
    Put("SONG.VOC", original);
    EditorState& editor = Program().Editor;
    editor.OriginalFile = "C:\\SONG.VOC";
    editor.CurrentFile = editor.OriginalFile;
  }
  // One whole-file change that adds `amount` to every sample past the carried header,
  // adopted as the editor does it.
  void Change(int amount) {
    NoProgress none;
    ASSERT_EQ(ProcessWholeFile(Program().Editor.CurrentFile, "x", kCopyChunk,
                               [&](Bytes& bytes, int32_t) {
                                 for (uint8_t& b : bytes) b = uint8_t(b + amount);
                               },
                               none),
              EditOutcome::Written);
    ASSERT_TRUE(AdoptWorkFile());
  }
  Bytes original;
};

TEST_F(WorkFilesTest, FirstChangeLeavesNoUndoAndReturnsToTheOpenedFile) {
  Change(10);
  EditorState& editor = Program().Editor;
  EXPECT_EQ(editor.CurrentFile, "$$UNTIT.VOC");
  EXPECT_TRUE(editor.ReloadRequested);
  EXPECT_TRUE(editor.EndEditLoop);
  EXPECT_EQ(editor.EditDone, EditOutcome::Written);
  EXPECT_FALSE(Has("$$EDIT.VOC"));
  EXPECT_FALSE(Has("$$UNDO"));
  EXPECT_EQ(Get("$$UNTIT.VOC"), Finished(SoundFile(kPlain, Joined(Range(1, 8), Range(19, 12)))));
  EXPECT_EQ(UndoMenuItem(), "  Return to Original");

  editor.ReloadRequested = false;
  ReturnToOriginal();
  EXPECT_FALSE(Has("$$UNTIT.VOC"));
  EXPECT_EQ(editor.CurrentFile, "C:\\SONG.VOC");
  EXPECT_TRUE(editor.ReloadRequested);
  EXPECT_EQ(Get("SONG.VOC"), original);
  EXPECT_EQ(UndoMenuItem(), "");
}

TEST_F(WorkFilesTest, TwoChangesThenUndoTwiceReachesTheOpenedFile) {
  Change(10);
  Bytes first = Get("$$UNTIT.VOC");
  Change(1);
  EXPECT_EQ(Get("$$UNDO"), first);
  EXPECT_EQ(UndoMenuItem(), "  Undo Last Edit");

  UndoLastEdit();
  EditorState& editor = Program().Editor;
  EXPECT_EQ(editor.CurrentFile, "$$UNTIT.VOC");
  EXPECT_EQ(Get("$$UNTIT.VOC"), first);
  EXPECT_FALSE(Has("$$UNDO"));
  EXPECT_EQ(UndoMenuItem(), "  Return to Original");

  UndoLastEdit();
  EXPECT_EQ(editor.CurrentFile, "C:\\SONG.VOC");
  EXPECT_FALSE(Has("$$UNTIT.VOC"));
  EXPECT_EQ(Get("SONG.VOC"), original);
}

TEST_F(WorkFilesTest, ReturnIsOfferedOnlyForAnOpenedVocFile) {
  Put("$$UNTIT.VOC", original);
  Program().Editor.OriginalFile = "C:\\SONG.WAV";
  EXPECT_EQ(UndoMenuItem(), "");
  Program().Editor.OriginalFile = "C:\\song.voc";
  EXPECT_EQ(UndoMenuItem(), "  Return to Original");
}

TEST_F(WorkFilesTest, AnAdoptionThatCannotFinishKeepsTheSoundAndItsUndo) {
  Change(10);
  Change(1);
  Bytes sound = Get("$$UNTIT.VOC");
  Bytes undo = Get("$$UNDO");
  EXPECT_FALSE(AdoptWorkFile());  // no "$$EDIT.VOC" to finish
  EXPECT_EQ(Get("$$UNTIT.VOC"), sound);
  EXPECT_EQ(Get("$$UNDO"), undo);
}

TEST_F(WorkFilesTest, NamingRenamesTheUntitledSoundUnlessTheNameIsTaken) {
  Change(10);
  Bytes sound = Get("$$UNTIT.VOC");
  Put("TAKEN.VOC", {1});
  EXPECT_FALSE(NameUntitled("TAKEN.VOC"));
  EXPECT_EQ(Program().Editor.CurrentFile, "$$UNTIT.VOC");
  EXPECT_EQ(Get("TAKEN.VOC"), Bytes{1});

  EXPECT_TRUE(NameUntitled("NEW.VOC"));
  EXPECT_EQ(Program().Editor.CurrentFile, "NEW.VOC");
  EXPECT_FALSE(Has("$$UNTIT.VOC"));
  EXPECT_EQ(Get("NEW.VOC"), sound);
}

TEST_F(WorkFilesTest, DeleteWorkFilesKeepsTheImportFile) {
  ASSERT_EQ(ClaimWorkFolder(), WorkFolderClaim::Taken);
  for (const char* name : {"$$EDIT.VOC", "$$UNTIT.VOC", "$$UNDO", "$$IMP"}) Put(name, {1});
  DeleteWorkFiles();
  EXPECT_FALSE(Has("$$EDIT.VOC"));
  EXPECT_FALSE(Has("$$UNTIT.VOC"));
  EXPECT_FALSE(Has("$$UNDO"));
  EXPECT_TRUE(Has("$$IMP"));
  EXPECT_TRUE(Has("SONG.VOC"));
}

TEST_F(WorkFilesTest, BlockFileStartsOnAnEvenOffset) {
  struct Case {
    int32_t markA, markB;
    Bytes data;  // of the block file, before finishing turns its last byte to 0
  };
  // The samples 1 to 20 sit at offsets 32 to 51.
  const Case cases[] = {
      {34, 40, Range(3, 6)},
      {35, 40, Range(5, 4)},  // odd: from offset 36
      {32, 52, Range(1, 20)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.markA);
    EditorState& editor = Program().Editor;
    editor.DataOffset = 32;
    editor.MarkA = c.markA;
    editor.MarkB = c.markB;
    editor.BlockFileValid = false;
    ASSERT_TRUE(MakeBlockFile());
    EXPECT_TRUE(editor.BlockFileValid);
    Bytes expected = kPlain;
    expected.insert(expected.end(), c.data.begin(), c.data.end());
    EXPECT_EQ(Get("$$EDIT.VOC"), Finished(expected));
  }
}

TEST_F(WorkFilesTest, CutAtTheEndShortensInPlaceAndLeavesNoUndo) {
  Change(0);
  Change(0);
  Put("$$EDIT.VOC", {7, 7});  // a left-over block file
  EditorState& editor = Program().Editor;
  editor.FileLength = 53;
  editor.MarkA = 42;
  editor.MarkB = 52;
  ASSERT_TRUE(CanCutInPlace());
  RecordingProgress progress;
  ASSERT_TRUE(CutInPlace(progress));
  EXPECT_EQ(Get("$$UNTIT.VOC"), Finished(Joined(kPlain, Range(1, 10))));
  EXPECT_FALSE(Has("$$UNDO"));
  EXPECT_FALSE(Has("$$EDIT.VOC"));
  EXPECT_EQ(editor.CurrentFile, "$$UNTIT.VOC");
  EXPECT_TRUE(editor.ReloadRequested);
  EXPECT_EQ(progress.calls, (std::vector<std::string>{"begin   Processing Sound File   53", "end"}));

  editor.MarkB = 30;
  EXPECT_FALSE(CanCutInPlace());
  editor.CurrentFile = "C:\\SONG.VOC";
  editor.MarkB = 52;
  EXPECT_FALSE(CanCutInPlace());
}

// The work folder is one editor's: refused while another holds it (nothing in it touched),
// taken once the other is gone, and let go when the editor moves to another folder.
TEST_F(WorkFilesTest, TheWorkFolderIsNeverShared) {
  host::FolderLock otherEditor;
  ASSERT_EQ(otherEditor.Take(Host(""), "$$LOCK"), host::LockResult::Taken);
  Put("$$UNTIT.VOC", {7});
  Put("$$UNDO", {8});
  EXPECT_EQ(ClaimWorkFolder(), WorkFolderClaim::HeldByAnother);
  EXPECT_EQ(KeepUnsavedSound(), "");
  DeleteWorkFiles();
  EXPECT_EQ(Get("$$UNTIT.VOC"), Bytes{7});
  EXPECT_EQ(Get("$$UNDO"), Bytes{8});

  otherEditor.Release();
  EXPECT_EQ(ClaimWorkFolder(), WorkFolderClaim::Taken);
  EXPECT_EQ(ClaimWorkFolder(), WorkFolderClaim::Ours);
  EXPECT_EQ(otherEditor.Take(Host(""), "$$LOCK"), host::LockResult::HeldByAnother);

  fs::create_directories(Host("SUB"));
  ASSERT_EQ(pc::DosChangeDirectory("SUB"), 0);
  EXPECT_EQ(ClaimWorkFolder(), WorkFolderClaim::Taken);
  EXPECT_EQ(otherEditor.Take(Host(""), "$$LOCK"), host::LockResult::Taken);
}

// An untitled sound whose editor is gone is kept under the first free name of its own when
// its folder is taken; with no name free it stays, and so does the folder's refusal.
TEST_F(WorkFilesTest, AnUntitledSoundLeftBehindIsKeptUnderANameOfItsOwn) {
  struct Case {
    int alreadyKept;  // UNSAVED1.VOC, UNSAVED2.VOC, ... there before
    WorkFolderClaim claim;
    const char* keptAs;
  } cases[] = {
      {0, WorkFolderClaim::Taken, "UNSAVED1.VOC"},
      {1, WorkFolderClaim::Taken, "UNSAVED2.VOC"},
      {9, WorkFolderClaim::Taken, "UNSAVE10.VOC"},
      {99, WorkFolderClaim::UnsavedLeft, "$$UNTIT.VOC"},
  };
  for (const Case& c : cases) {
    program.reset();
    SetUp();
    for (int i = 1; i <= c.alreadyKept; i++) {
      std::string digits = std::to_string(i);
      Put(std::string("UNSAVED").substr(0, 8 - digits.size()) + digits + ".VOC", {1});
    }
    Put("$$UNTIT.VOC", {7, 7});
    EXPECT_EQ(ClaimWorkFolder(), c.claim) << c.alreadyKept;
    EXPECT_EQ(Get(c.keptAs), (Bytes{7, 7})) << c.alreadyKept;
    if (c.claim == WorkFolderClaim::Taken) {
      EXPECT_FALSE(Has("$$UNTIT.VOC"));
      std::vector<std::string> kept = UnsavedSounds();
      EXPECT_EQ(kept.size(), size_t(c.alreadyKept + 1));
      EXPECT_EQ(kept.back(), c.keptAs);
    }
    for (const auto& entry : fs::directory_iterator(Host(""))) fs::remove(entry.path());
  }
}

// What a signal keeps: the untitled sound of the work folder, under the next free name.
TEST_F(WorkFilesTest, KeepingTheUnsavedSoundGivesItTheNextFreeName) {
  ASSERT_EQ(ClaimWorkFolder(), WorkFolderClaim::Taken);
  EXPECT_EQ(KeepUnsavedSound(), "");
  Change(10);
  Bytes sound = Get("$$UNTIT.VOC");
  Put("UNSAVED1.VOC", {1});
  EXPECT_EQ(KeepUnsavedSound(), "C:\\UNSAVED2.VOC");
  EXPECT_EQ(Get("UNSAVED2.VOC"), sound);
  EXPECT_FALSE(Has("$$UNTIT.VOC"));
}

}  // namespace
