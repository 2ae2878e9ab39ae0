// What becomes of an unsaved sound when a second editor starts in the folder where the
// first one works: the real program headless.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "dos_fixture.h"
#include "editor_fixture.h"
#include "host/folder_lock.h"
#include "import_fixtures.h"
#include "run_process.h"

namespace {

using voc_fixture::AsText;
using voc_fixture::Bytes;

constexpr const char* kWorkFiles[] = {"$$UNTIT.VOC", "$$UNDO", "$$EDIT.VOC"};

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
    return RunProcess(TONMELD_BINARY, args, scratch.Path("work"), {"TONMELD_DRIVES=C=/", "-TMDEFS"});
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(scratch.Path("work"))) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }
  ScratchFolder scratch;
};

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

}  // namespace
