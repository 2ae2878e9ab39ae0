// What becomes of an unsaved sound when the window's close box is pressed, when a signal or
// the end of a script stops the editor with no one to answer, and when a second editor
// starts in the folder where the first one works: the real program headless, and the
// editor in-process for real signals.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <memory>
#include <string>
#include <vector>

#include "dos_fixture.h"
#include "editor_fixture.h"
#include "host/folder_lock.h"
#include "host/process.h"
#include "import_fixtures.h"
#include "run_process.h"
#include "soundfile/work_files.h"
#include "ui/open_editor.h"
#include "ui/program_exit.h"

namespace {

using voc_fixture::AsText;
using voc_fixture::Bytes;

constexpr const char* kWorkFiles[] = {"$$UNTIT.VOC", "$$UNDO", "$$EDIT.VOC"};
const std::string kTitleLines = "Tonmeld Sound Editor \nV 6.2 (c) 2026 the Tonmeld developers\n\n";

const Bytes kSamples = voc_fixture::Ramp(4000, 3);

class UnsavedWork : public ::testing::Test {
 protected:
  void SetUp() override {
    // A WAV file opens as the untitled sound: its import is the first change.
    WriteHostFile(Work("TONE.WAV"), AsText(import_fixture::Wave(1, 8000, 8, kSamples)));
    WriteHostFile(Work("SOUND.VOC"), AsText(editor_fixture::PlainVoc(kSamples)));
  }
  std::string Work(const std::string& name) const { return scratch.Path("work/" + name); }
  std::string Dump(const std::string& step) const { return scratch.Path(step + ".txt"); }
  std::string Text(const std::string& step) const { return ReadHostFile(Dump(step)); }
  // Runs the program in work/ on `file` after passing the no-card notice.
  ProcessResult Run(const std::string& script, const std::string& file) const {
    WriteHostFile(scratch.Path("script.txt"), "wait 300\nkey enter\nwait 2000\n" + script);
    std::vector<std::string> args = {"--headless", "--script", scratch.Path("script.txt")};
    if (!file.empty()) args.push_back(file);
    return RunProcess(TONMELD_BINARY, args, scratch.Path("work"), {"TONMELD_DRIVES=C=/", "-TMDEFS", "TONMELD_CARD=none"});
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(scratch.Path("work"))) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }
  // The untitled sound the import of TONE.WAV makes.
  static std::string Imported() { return AsText(import_fixture::ExpectedVoc(8000, 1, kSamples)); }

  ScratchFolder scratch;
};

TEST_F(UnsavedWork, TheCloseBoxAsksAsQuitDoesForAnUntitledSound) {
  // "Return to Edit" stays; the second close, answered with "Don't Save", ends the program.
  ProcessResult r = Run("close\nwait 500\ndump-text " + Dump("asked") +
                            "\nclickcell 26 12\nwait 500\ndump-text " + Dump("back") +
                            "\nclose\nwait 500\nkey alt+d\nwait 500\ndump-text " + Dump("after"),
                        "TONE.WAV");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(Text("asked").find("SAVE WORK FILE"), std::string::npos) << Text("asked");
  EXPECT_NE(Text("back").find("Editing File: UNTITLED"), std::string::npos) << Text("back");
  EXPECT_EQ(Text("back").find("SAVE WORK FILE"), std::string::npos) << Text("back");
  EXPECT_FALSE(fs::exists(Dump("after"))) << "the program ended after the answer";
  EXPECT_EQ(r.out, "Initializing Soundcard...\n" + kTitleLines);
  EXPECT_EQ(Names(), (std::vector<std::string>{"SOUND.VOC", "TONE.WAV"}));
}

TEST_F(UnsavedWork, TheCloseBoxEndsAtOnceWhenNothingIsUnsaved) {
  ProcessResult r = Run("close\nwait 500\ndump-text " + Dump("after"), "SOUND.VOC");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_FALSE(fs::exists(Dump("after")));
  EXPECT_EQ(r.out, "Initializing Soundcard...\n" + kTitleLines);
  EXPECT_EQ(Names(), (std::vector<std::string>{"SOUND.VOC", "TONE.WAV"}));
}

// The end of the script asks to close with no one there to answer: the untitled sound
// becomes UNSAVED1.VOC, the next one UNSAVED2.VOC, and a start in that folder names them.
TEST_F(UnsavedWork, WithNoOneToAnswerTheUntitledSoundIsKeptAndTheNextStartSaysSo) {
  for (const char* kept : {"UNSAVED1.VOC", "UNSAVED2.VOC"}) {
    // The second start first names UNSAVED1.VOC for a moment.
    ProcessResult r = Run("wait 4000\n", "TONE.WAV");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "tonmeld: the unsaved sound is kept as " + Work(kept) + "\n");
    EXPECT_EQ(ReadHostFile(Work(kept)), Imported()) << kept;
    for (const char* name : kWorkFiles) EXPECT_FALSE(fs::exists(Work(name))) << name;
  }

  ProcessResult r = Run("dump-text " + Dump("start") + "\nwait 4000\nkey esc\nwait 500\n", "");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(Text("start").find("Not saved by an earlier run: UNSAVED1.VOC and 1 more"), std::string::npos)
      << Text("start");
  EXPECT_EQ(Names(), (std::vector<std::string>{"SOUND.VOC", "TONE.WAV", "UNSAVED1.VOC", "UNSAVED2.VOC"}));
}

// The test holds the folder's lock as a first editor running there would.
TEST_F(UnsavedWork, ASecondEditorLeavesTheFirstOnesWorkFilesAlone) {
  for (const char* name : kWorkFiles) WriteHostFile(Work(name), std::string("the first editor's ") + name);
  auto firstEditor = std::make_unique<host::FolderLock>();
  ASSERT_EQ(firstEditor->Take(scratch.Path("work"), "$$LOCK"), host::LockResult::Taken);

  ProcessResult r = Run("dump-text " + Dump("refused") + "\nwait 4000\ndump-text " + Dump("files") +
                            "\nkey esc\nwait 500\n",
                        "SOUND.VOC");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(Text("refused").find("Another Tonmeld is editing in this folder"), std::string::npos) << Text("refused");
  EXPECT_NE(Text("files").find("Select Sound File"), std::string::npos) << Text("files");
  for (const char* name : kWorkFiles) {
    EXPECT_EQ(ReadHostFile(Work(name)), std::string("the first editor's ") + name) << name;
  }

  // Once the first editor is gone its folder is taken over; the sound it left unsaved is
  // kept under a name of its own, and its other work files go.
  firstEditor.reset();
  r = Run("dump-text " + Dump("taken") + "\nwait 4000\nkey esc\nwait 500\n", "");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(Text("taken").find("Not saved by an earlier run: UNSAVED1.VOC"), std::string::npos) << Text("taken");
  EXPECT_EQ(ReadHostFile(Work("UNSAVED1.VOC")), "the first editor's $$UNTIT.VOC");
  EXPECT_EQ(Names(), (std::vector<std::string>{"SOUND.VOC", "TONE.WAV", "UNSAVED1.VOC"}));
}

// A real SIGTERM reaches the editor through the close signals the program catches, also
// while the close box's question is open.
TEST(UnsavedWorkSignal, ASignalKeepsTheUntitledSound) {
  using editor_fixture::EditorBench;
  for (bool closeBoxFirst : {false, true}) {
    EditorBench b;
    ASSERT_EQ(ClaimWorkFolder(), WorkFolderClaim::Taken);
    const Bytes sound = editor_fixture::PlainVoc(kSamples);
    b.Edit(kUntitledFile, sound, "C:\\SOUND.VOC");
    b.machine().onClose = [] { AnswerCloseRequest(); };
    std::vector<std::string> asked;
    if (closeBoxFirst) {
      b.At(300, [](host::EventSink& s) { s.OnCloseRequest(host::CloseReason::CloseBox); });
      b.Snapshot(800, asked);
    }
    b.At(1000, [](host::EventSink&) { std::raise(SIGTERM); });
    host::CatchCloseSignals();
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    int status = -1;
    try {
      OpenEditor();
    } catch (const ProgramEnd& end) {
      status = end.status;
    }
    testing::internal::GetCapturedStdout();
    std::string err = testing::internal::GetCapturedStderr();
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGINT, SIG_DFL);

    EXPECT_EQ(status, 0) << closeBoxFirst;
    EXPECT_EQ(err, "tonmeld: the unsaved sound is kept as " + b.Host("UNSAVED1.VOC") + "\n");
    EXPECT_EQ(b.Get("UNSAVED1.VOC"), sound) << closeBoxFirst;
    EXPECT_FALSE(b.Has(kUntitledFile));
    if (closeBoxFirst) {
      EXPECT_TRUE(editor_fixture::Shows(asked, "SAVE WORK FILE")) << editor_fixture::Screen(asked);
    }
  }
}

}  // namespace
