// The real program, headless from scripts: the file utilities from the file window's
// Utility shortcut, and the help viewer from the Help titles of both menu bars, with the
// help file found beside the program.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "session_fixture.h"

namespace {

using voc_fixture::Bytes;

// The file window's dialog: operations on row 6 (Delete column 22, Rename 32, Copy 42,
// Move 52), the "To:" field on row 10, Process at column 22 and Cancel at 42 of row 12.
const std::string kUtility = "key alt+n\nwait 100\n";
std::string Utility(const std::string& name, int operationColumn, const std::string& destination) {
  std::string script = kUtility + "type " + name + "\nkey enter\nwait 200\nkey alt+u\nwait 300\nclickcell " +
                       std::to_string(operationColumn) + " 6\nwait 200\n";
  // Typed keys wait in the buffer; the click must not overtake them.
  if (!destination.empty()) script += "type " + destination + "\nwait 600\n";
  return script + "clickcell 22 12\nwait 400\n";
}
constexpr int kDelete = 22, kRename = 32, kCopy = 42, kMove = 52;

class UtilitiesHelpRun : public ScriptedSession {
 protected:
  void SetUp() override {
    Bytes file = voc_fixture::Join({voc_fixture::FileHeader(), voc_fixture::Sound(kSessionTimeConstant, SessionSamples()), {0}});
    sound = voc_fixture::AsText(file);
    WriteHostFile(scratch.Path("work/SOUND.VOC"), sound);
    fs::create_directories(scratch.Root() / "work/BOX");
  }
  std::string Work(const std::string& name) { return scratch.Path("work/" + name); }
  std::string sound;
};

TEST_F(UtilitiesHelpRun, TheFourUtilitiesWithTheirSuccessesAndFailures) {
  std::string script =
      Utility("SOUND.VOC", kCopy, "COPY.VOC") + "dump-text " + Dump("copied") +
      "\n" + Utility("COPY.VOC", kRename, "RENAMED.VOC") + "dump-text " + Dump("renamed") +
      "\n" + Utility("RENAMED.VOC", kMove, "BOX") + "dump-text " + Dump("moved") +
      "\n" + Utility("SOUND.VOC", kRename, "NOWHERE\\X.VOC") + "dump-text " + Dump("no-path") +
      "\nwait 2500\nclickcell 42 12\nwait 300\n" + Utility("GONE.VOC", kCopy, "X.VOC") + "dump-text " + Dump("no-file") +
      "\nwait 2500\nclickcell 42 12\nwait 300\n" + Utility("SOUND.VOC", kCopy, "SOUND.VOC") +
      // The file exists: "Overwrite" first, then the copy meets itself.
      "dump-text " + Dump("question") + "\nclickcell 28 12\nwait 400\ndump-text " + Dump("itself") +
      "\nwait 2500\nkey esc\nwait 300\n" + Utility("SOUND.VOC", kDelete, "") + "dump-text " + Dump("deleted") +
      "\nkey esc\nwait 300\n";
  ProcessResult r = Run(script, {});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(Shows("copied", "COPY.VOC")) << Text("copied");
  EXPECT_TRUE(Shows("renamed", "RENAMED.VOC")) << Text("renamed");
  EXPECT_FALSE(Shows("moved", "RENAMED.VOC")) << Text("moved");
  EXPECT_TRUE(ReadHostFile(Work("BOX/RENAMED.VOC")) == sound);
  EXPECT_FALSE(fs::exists(Work("COPY.VOC")));
  EXPECT_TRUE(Shows("no-path", "Path Not Found")) << Text("no-path");
  EXPECT_TRUE(Shows("no-file", "File Not Found")) << Text("no-file");
  EXPECT_TRUE(Shows("question", "SOUND.VOC Already On File")) << Text("question");
  EXPECT_TRUE(Shows("itself", "File Can Not be Copied Onto Itself")) << Text("itself");
  for (const char* step : {"no-path", "no-file", "itself"}) EXPECT_TRUE(Shows(step, "File Utilities:")) << step;
  EXPECT_FALSE(fs::exists(Work("SOUND.VOC")));
  EXPECT_FALSE(Shows("deleted", "SOUND.VOC")) << Text("deleted");
}

TEST_F(UtilitiesHelpRun, HelpFromBothMenuBarsTurnsItsPagesAndCloses) {
  std::string script =
      "move 600 5\nwait 300\nclick 600 5\nwait 500\ndump-text " + Dump("main1") +
      "\nkey enter\nwait 500\ndump-text " + Dump("main2") +
      "\nclickcell 55 16\nwait 500\ndump-text " + Dump("main1-again") +
      "\nclickcell 62 16\nwait 500\ndump-text " + Dump("main-closed") +
      "\nmove 320 200\nwait 500\n"
      // Mark a block: the block bar's Help shows the block section.
      "click 100 128\nwait 200\nclick 300 128\nwait 500\nmove 600 5\nwait 300\nkey h\nwait 500\ndump-text " + Dump("block1") +
      "\nkey enter\nwait 500\ndump-text " + Dump("block2") +
      "\nkey x\nwait 500\ndump-text " + Dump("block-closed") +
      "\nmove 320 200\nwait 500\nkey esc\nwait 500\nkey esc\nwait 1000\nkey esc\nwait 500\n";
  ProcessResult r = Run(script, {"SOUND.VOC"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(Shows("main1", "HELP SCREEN")) << Text("main1");
  EXPECT_TRUE(Shows("main1", "MAIN MENUS"));
  EXPECT_TRUE(Shows("main1", "[MORE] [EXIT]"));
  EXPECT_TRUE(Shows("main2", "BUTTONS")) << Text("main2");
  EXPECT_FALSE(Shows("main2", "MAIN MENUS"));
  EXPECT_TRUE(Shows("main1-again", "MAIN MENUS")) << Text("main1-again");
  EXPECT_FALSE(Shows("main-closed", "HELP SCREEN")) << Text("main-closed");
  EXPECT_TRUE(Shows("block1", "BLOCK EDITING")) << Text("block1");
  EXPECT_TRUE(Shows("block2", "BLOCK TOOLS")) << Text("block2");
  EXPECT_FALSE(Shows("block-closed", "HELP SCREEN")) << Text("block-closed");
}

}  // namespace
