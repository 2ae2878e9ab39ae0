// The operation table: the block tools' texts it knows, and Cut and the block tools run on
// hand-built work files: the bytes before and after the block are copied and the block is
// replaced.
#include <gtest/gtest.h>

#include <string>

#include "effects/operations.h"
#include "soundfile/voc.h"
#include "work_fixture.h"

namespace {

const Bytes kPlain = VocHeaderBytes(8000, 1);  // 32 bytes

Bytes Joined(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

class BlockToolsTest : public CoreWorkFileTest {
 protected:
  void SetUp() override {
    CoreWorkFileTest::SetUp();
    // Offsets 32..39 hold 10, 200, 60, 129, 130, 126, 200, 10; 40 is the terminator.
    sound = SoundFile(kPlain, {10, 200, 60, 129, 130, 126, 200, 10});
    Put("SONG.VOC", sound);
  }
  Bytes Header() const { return Bytes(sound.begin(), sound.begin() + 32); }
  // The block tools' text run on the block of `file`, as the editor runs it.
  EditOutcome RunBlockTool(const std::string& file, const std::string& text, int32_t markA, int32_t markB) {
    std::optional<OperationRequest> request = BlockToolRequest(text);
    if (!request) return EditOutcome::Nothing;
    return RunOperation(*request->operation, file, BlockMarks{markA, markB}, request->parameters, none);
  }
  Bytes sound;
  NoProgress none;
};

TEST_F(BlockToolsTest, TheToolsOfThisProgramAreAvailableWithTheirParameters) {
  struct Case {
    const char* parameters;
    bool available;
  } cases[] = {{"", true},       {"2", true},      {"6I1.5", true}, {"6D.5", true},
               {"11", true},     {"3", true},      {"46", true},    {"5250*.5", true},
               {"7", true},      {"8", true}};
  for (const Case& c : cases) {
    EXPECT_EQ(BlockToolRequest(c.parameters).has_value(), c.available) << c.parameters;
  }
  EXPECT_EQ(BlockToolRequest("")->operation->id, OperationId::Cut);
  EXPECT_EQ(BlockToolRequest("2")->operation->id, OperationId::Mute);
  EXPECT_EQ(std::get<VolumeChange>(BlockToolRequest("6D.5")->parameters).Factor, 0.5f);
  EXPECT_EQ(BlockToolRequest("3")->operation->id, OperationId::Reverse);
  EXPECT_EQ(BlockToolRequest("11")->operation->id, OperationId::Loop);
  EXPECT_EQ(BlockToolRequest("46")->operation->id, OperationId::Pitch);
  EXPECT_EQ(std::get<PitchChange>(BlockToolRequest("46")->parameters).Step, 6);
  EXPECT_EQ(BlockToolRequest("7")->operation->id, OperationId::Accelerate);
  EXPECT_EQ(BlockToolRequest("8")->operation->id, OperationId::Decelerate);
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
    EXPECT_EQ(RunBlockTool("SONG.VOC", c.parameters, c.markA, c.markB), EditOutcome::Written);
    EXPECT_EQ(Get("$$EDIT.VOC"), c.expected);
    EXPECT_EQ(Get("SONG.VOC"), sound);
  }
}

TEST_F(BlockToolsTest, AMissingSoundWritesNothing) {
  EXPECT_EQ(RunBlockTool("GONE.VOC", "2", 33, 36), EditOutcome::WriteFailed);
  EXPECT_FALSE(Has("$$EDIT.VOC"));
}

}  // namespace
