// Running Cut and the block tools on hand-built work files: the bytes before and after the
// block are copied, the block is replaced, and a cut at the end of the untitled sound is
// done in place.
#include <gtest/gtest.h>

#include <string>

#include "effects/block_tools.h"
#include "soundfile/voc.h"
#include "startup/program_state.h"
#include "work_fixture.h"

namespace {

const Bytes kPlain = VocHeaderBytes(8000, 1);  // 32 bytes

Bytes Joined(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

class BlockToolsTest : public WorkFileTest {
 protected:
  void SetUp() override {
    WorkFileTest::SetUp();
    // Offsets 32..39 hold 10, 200, 60, 129, 130, 126, 200, 10; 40 is the terminator.
    sound = SoundFile(kPlain, {10, 200, 60, 129, 130, 126, 200, 10});
    Put("SONG.VOC", sound);
  }
  Bytes Header() const { return Bytes(sound.begin(), sound.begin() + 32); }
  Bytes sound;
  NoProgress none;
};

TEST_F(BlockToolsTest, OnlyCutMuteAndVolumeAreAvailable) {
  struct Case {
    const char* parameters;
    bool available;
  } cases[] = {{"", true},       {"2", true},      {"6I1.5", true}, {"6D.5", true},
               {"11", false},    {"3", false},     {"46", false},   {"5250*.5", false},
               {"7", false},     {"8", false}};
  for (const Case& c : cases) {
    EXPECT_EQ(BlockToolAvailable(c.parameters), c.available) << c.parameters;
  }
  EXPECT_EQ(RunBlockTool("SONG.VOC", "3", 33, 39, none), EditOutcome::Nothing);
  EXPECT_FALSE(Has("$$EDIT.VOC"));
}

TEST_F(BlockToolsTest, EachToolReplacesTheBlockAndKeepsTheRest) {
  struct Case {
    const char* what;
    std::string parameters;
    int32_t markA, markB;
    Bytes expected;
  } cases[] = {
      {"cut", "", 33, 36, Joined({Header(), {10, 130, 126, 200, 10}, {0}})},
      {"mute", "2", 33, 36, Joined({Header(), {10, 128, 128, 128, 130, 126, 200, 10}, {0}})},
      {"volume down by half", "6D.5", 33, 39,
       Joined({Header(), {10, 164, 94, 129, 129, 127, 164, 10}, {0}})},
      {"volume up by half", "6I1.5", 32, 34, Joined({Header(), {0, 236, 60, 129, 130, 126, 200, 10}, {0}})},
      // A block grown past the end stops before the terminator: the file never grows.
      {"mute grown past the end", "2", 38, 700, Joined({Header(), {10, 200, 60, 129, 130, 126, 128, 128}, {0}})},
      {"cut to the end", "", 36, 40, Joined({Header(), {10, 200, 60, 129}, {0}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(RunBlockTool("SONG.VOC", c.parameters, c.markA, c.markB, none), EditOutcome::Written);
    EXPECT_EQ(Get("$$EDIT.VOC"), c.expected);
    EXPECT_EQ(Get("SONG.VOC"), sound);
  }
}

TEST_F(BlockToolsTest, CutToTheEndOfTheUntitledSoundShortensItInPlace) {
  Put("$$UNTIT.VOC", sound);
  Put("$$UNDO", {1, 2, 3});
  EditorState& e = Program().Editor;
  e.CurrentFile = "$$UNTIT.VOC";
  e.FileLength = int32_t(sound.size());
  e.MarkA = 36;
  e.MarkB = e.FileLength - 1;
  RecordingProgress progress;
  EXPECT_EQ(RunBlockTool("$$UNTIT.VOC", "", e.MarkA, e.MarkB, progress), EditOutcome::HeaderChanged);
  // The last remaining sample becomes the terminator; the length field follows.
  Bytes expected(sound.begin(), sound.begin() + 36);
  expected.back() = 0;
  expected[27] = 36 - 31, expected[28] = 0, expected[29] = 0;
  EXPECT_EQ(Get("$$UNTIT.VOC"), expected);
  EXPECT_FALSE(Has("$$UNDO"));
  EXPECT_FALSE(Has("$$EDIT.VOC"));
  EXPECT_TRUE(e.ReloadRequested);
  EXPECT_EQ(progress.calls.front(), "begin   Processing Sound File   41");
}

TEST_F(BlockToolsTest, ACutThatIsNotTheEditorsBlockIsCopied) {
  // The untitled sound, but marks other than the editor's: no shortening in place.
  Put("$$UNTIT.VOC", sound);
  EditorState& e = Program().Editor;
  e.CurrentFile = "$$UNTIT.VOC";
  e.FileLength = int32_t(sound.size());
  e.MarkA = 34;
  e.MarkB = e.FileLength - 1;
  EXPECT_EQ(RunBlockTool("$$UNTIT.VOC", "", 36, e.MarkB, none), EditOutcome::Written);
  EXPECT_EQ(Get("$$UNTIT.VOC"), sound);
  EXPECT_EQ(Get("$$EDIT.VOC"), Joined({Header(), {10, 200, 60, 129}, {0}}));
}

TEST_F(BlockToolsTest, AMissingSoundWritesNothing) {
  EXPECT_EQ(RunBlockTool("GONE.VOC", "2", 33, 36, none), EditOutcome::WriteFailed);
  EXPECT_FALSE(Has("$$EDIT.VOC"));
}

}  // namespace
