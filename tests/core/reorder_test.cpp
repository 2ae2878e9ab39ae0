// Reverse, loop, block copy and block move on hand-built work files: the samples come out
// rearranged, the header and the rest as they were.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "effects/block_copy.h"
#include "effects/operations.h"
#include "effects/reverse.h"
#include "sound_fixtures.h"
#include "soundfile/voc.h"
#include "work_fixture.h"

namespace {

using voc_fixture::Join;
using voc_fixture::Ramp;

// Samples of the plain lead start at offset 32 and of the stereo lead at 40; every block mark and
// target below counts from these offsets.
const Bytes kPlainLead = VocHeaderBytes(8000, 1);   // 32 bytes
const Bytes kStereoLead = VocHeaderBytes(8000, 2);  // 40 bytes, file type 2
// An extended lead of mono sound (file type 1).
const Bytes kMonoExtendedLead =
    Join({voc_fixture::FileHeader(), voc_fixture::Extended(0x83, 0), voc_fixture::Sound(0x83, {})});

// Takes its copy by value and returns it reversed, leaving the caller's bytes as they were.
Bytes Reversed(Bytes bytes) {
  std::reverse(bytes.begin(), bytes.end());
  return bytes;
}

// Stereo samples whose left bytes are even and right bytes odd, so a swap shows.
Bytes Pairs(int count) {
  Bytes bytes;
  for (int i = 0; i < count; i++) {
    // The i % 100 keeps every byte below 200, so left bytes run 0, 2, ... 198 and right bytes 1,
    // 3, ... 199 without wrapping.
    bytes.push_back(uint8_t(2 * (i % 100)));
    bytes.push_back(uint8_t(2 * (i % 100) + 1));
  }
  return bytes;
}

// The pairs in reversed order, each pair left before right.
Bytes PairsReversed(const Bytes& bytes) {
  Bytes out;
  // Steps back two bytes at a time from the end and copies each pair in its own order; callers
  // pass an even count, as Pairs always gives.
  for (size_t i = bytes.size(); i >= 2; i -= 2) out.insert(out.end(), bytes.begin() + i - 2, bytes.begin() + i);
  return out;
}

class ReorderTest : public CoreWorkFileTest {
 protected:
  EditOutcome Run(OperationId id, const std::string& file, std::optional<BlockMarks> block,
                  const OperationParameters& parameters = {}) {
    // The operation is found by id; the block is optional because Reverse on a whole file takes
    // none.
    return RunOperation(OperationOf(id), file, block, parameters, progress);
  }
  EditOutcome Tool(const std::string& text, int32_t markA, int32_t markB) {
    std::optional<OperationRequest> request = BlockToolRequest(text);
    // A text BlockToolRequest does not recognise runs nothing and reports Nothing; every accepted
    // tool works on SONG.VOC between the two marks.
    if (!request) return EditOutcome::Nothing;
    return RunOperation(*request->operation, "SONG.VOC", BlockMarks{markA, markB}, request->parameters, progress);
  }
  voc_fixture::ProgressRecorder progress;
};

TEST_F(ReorderTest, ReverseTurnsTheSamplesRoundAndKeepsTheHeader) {
  Bytes long20000 = Ramp(20000);
  Bytes stereo = Pairs(10001);
  // In the half-pair case the stray last byte 30 stays in place while the two whole pairs swap;
  // with no samples at all the edit is still written.
  struct Case {
    const char* what;
    Bytes lead, data, expected;
  } cases[] = {
      {"plain lead", kPlainLead, {1, 2, 3}, {3, 2, 1}},
      {"extended lead", kMonoExtendedLead, {1, 2, 3}, {3, 2, 1}},
      {"data over three chunks", kPlainLead, long20000, Reversed(long20000)},
      {"one chunk exactly", kPlainLead, Ramp(8192), Reversed(Ramp(8192))},
      {"stereo by pairs over three chunks", kStereoLead, stereo, PairsReversed(stereo)},
      {"stereo with a half pair at the end", kStereoLead, {10, 11, 20, 21, 30}, {20, 21, 10, 11, 30}},
      {"no samples at all", kPlainLead, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes sound = SoundFile(c.lead, c.data);
    Put("SONG.VOC", sound);
    ASSERT_EQ(Run(OperationId::Reverse, "SONG.VOC", std::nullopt), EditOutcome::Written);
    EXPECT_EQ(Get("$$EDIT.VOC"), SoundFile(c.lead, c.expected));
    EXPECT_EQ(Get("SONG.VOC"), sound);
    // The bar runs from the header to the terminator.
    EXPECT_EQ(progress.total, int32_t(sound.size()) - 1);
    EXPECT_EQ(progress.updates.front(), int32_t(c.lead.size()));
    EXPECT_EQ(progress.updates.back(), int32_t(sound.size()) - 1);
    // The recorder is shared by all cases, so updates are cleared for the next case's front() to
    // see its own first update.
    progress.updates.clear();
  }
}

TEST_F(ReorderTest, ReverseRefusesAFileShorterThanItsHeader) {
  Put("SONG.VOC", Bytes(kPlainLead.begin(), kPlainLead.begin() + 31));
  EXPECT_EQ(Run(OperationId::Reverse, "SONG.VOC", std::nullopt), EditOutcome::TooShort);
  EXPECT_FALSE(Has("$$EDIT.VOC"));
}

TEST_F(ReorderTest, TheBlockToolsReverseAndLoopTheBlockOnly) {
  Bytes data = {10, 20, 30, 40, 50, 60, 70, 80};  // offsets 32..39
  Bytes long20000 = Ramp(20000);
  // Marks are half-open: 33 to 36 takes the bytes at 33, 34 and 35 (20, 30, 40). In the stereo
  // case 42 to 48 covers the pairs 30 40, 50 60 and 70 80, which come back as 70 80, 50 60, 30 40.
  struct Case {
    const char* what;
    Bytes lead, data;
    std::string text;
    int32_t markA, markB;
    Bytes expected;
  } cases[] = {
      {"reverse", kPlainLead, data, "3", 33, 36, {10, 40, 30, 20, 50, 60, 70, 80}},
      {"reverse to the end", kPlainLead, data, "3", 36, 40, {10, 20, 30, 40, 80, 70, 60, 50}},
      {"reverse stereo by pairs", kStereoLead, data, "3", 42, 48, {10, 20, 70, 80, 50, 60, 30, 40}},
      {"reverse over three chunks", kPlainLead, long20000, "3", 33, 20032,
       Join({{long20000[0]}, Reversed(Bytes(long20000.begin() + 1, long20000.end()))})},
      {"loop twice", kPlainLead, data, "11", 33, 35, {10, 20, 30, 20, 30, 40, 50, 60, 70, 80}},
      {"loop ten times", kPlainLead, {1, 2, 3, 4}, "19", 33, 35,
       {1, 2, 3, 2, 3, 2, 3, 2, 3, 2, 3, 2, 3, 2, 3, 2, 3, 2, 3, 2, 3, 4}},
      // An odd block is written without its last byte, which is dropped from the result.
      {"loop of five bytes", kPlainLead, data, "11", 33, 38, {10, 20, 30, 40, 50, 20, 30, 40, 50, 70, 80}},
      {"loop to the end", kPlainLead, data, "12", 38, 40, {10, 20, 30, 40, 50, 60, 70, 80, 70, 80, 70, 80}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes sound = SoundFile(c.lead, c.data);
    Put("SONG.VOC", sound);
    ASSERT_EQ(Tool(c.text, c.markA, c.markB), EditOutcome::Written);
    EXPECT_EQ(Get("$$EDIT.VOC"), SoundFile(c.lead, c.expected));
    // Every tool writes its result to $$EDIT.VOC and leaves the source file byte for byte as it
    // was.
    EXPECT_EQ(Get("SONG.VOC"), sound);
  }
}

TEST_F(ReorderTest, LoopRefusesABlockOfOneByte) {
  Put("SONG.VOC", SoundFile(kPlainLead, {1, 2, 3}));
  EXPECT_EQ(Tool("11", 33, 34), EditOutcome::TooShort);
  EXPECT_FALSE(Has("$$EDIT.VOC"));
}

TEST_F(ReorderTest, TheLoopPassesComeFromTheToolsTextsLastDigit) {
  for (auto [text, passes] : {std::pair{"11", 2}, {"15", 6}, {"19", 10}}) {
    // The passes are the last digit plus one: 11 gives 2 and 19 gives 10, which is why the
    // loop-ten-times case shows the block ten times.
    EXPECT_EQ(std::get<LoopPasses>(BlockToolRequest(text)->parameters).Passes, passes) << text;
  }
}

// The data 0, 10, ... 90 at offsets 32 to 41 of a plain sound; the block 34..37 holds 20,
// 30 and 40.
class PlaceBlockTest : public ReorderTest {
 protected:
  void SetUp() override {
    // The base fixture is set up first, so its setup runs before the file is put.
    ReorderTest::SetUp();
    sound = SoundFile(kPlainLead, {0, 10, 20, 30, 40, 50, 60, 70, 80, 90});
    Put("SONG.VOC", sound);
  }
  Bytes sound;
};

TEST_F(PlaceBlockTest, CopyAndMovePutTheBlockBeforeTheTarget) {
  // The block goes in before the byte at the target: copy with target 33 puts 20, 30, 40 ahead of
  // 10. A move also takes the block out, and a markB of 42, the terminator's offset, ends the
  // block after 90.
  struct Case {
    const char* what;
    OperationId id;
    int32_t markA, markB, target;
    Bytes expected;
  } cases[] = {
      {"copy before", OperationId::Copy, 34, 37, 33, {0, 20, 30, 40, 10, 20, 30, 40, 50, 60, 70, 80, 90}},
      {"copy after", OperationId::Copy, 34, 37, 39, {0, 10, 20, 30, 40, 50, 60, 20, 30, 40, 70, 80, 90}},
      {"copy to the first sample", OperationId::Copy, 34, 37, 32, {20, 30, 40, 0, 10, 20, 30, 40, 50, 60, 70, 80, 90}},
      {"copy right after itself", OperationId::Copy, 34, 37, 37, {0, 10, 20, 30, 40, 20, 30, 40, 50, 60, 70, 80, 90}},
      {"copy past the end lands at the end", OperationId::Copy, 34, 37, 5000,
       {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 20, 30, 40}},
      {"move before", OperationId::Move, 34, 37, 33, {0, 20, 30, 40, 10, 50, 60, 70, 80, 90}},
      {"move after", OperationId::Move, 34, 37, 39, {0, 10, 50, 60, 20, 30, 40, 70, 80, 90}},
      {"move to the end", OperationId::Move, 34, 37, 42, {0, 10, 50, 60, 70, 80, 90, 20, 30, 40}},
      {"move to its own start changes nothing", OperationId::Move, 34, 37, 34, {0, 10, 20, 30, 40, 50, 60, 70, 80, 90}},
      {"move to its own end changes nothing", OperationId::Move, 34, 37, 37, {0, 10, 20, 30, 40, 50, 60, 70, 80, 90}},
      // The first sample never belongs to a block: MarkA is raised past it.
      {"move the block at the start", OperationId::Move, 32, 35, 40, {0, 30, 40, 50, 60, 70, 10, 20, 80, 90}},
      {"move the block at the end", OperationId::Move, 39, 42, 33, {0, 70, 80, 90, 10, 20, 30, 40, 50, 60}},
      {"copy the block at the end", OperationId::Copy, 39, 42, 32, {70, 80, 90, 0, 10, 20, 30, 40, 50, 60, 70, 80, 90}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(Run(c.id, "SONG.VOC", BlockMarks{c.markA, c.markB}, BlockTarget{c.target}), EditOutcome::Written);
    EXPECT_EQ(Get("$$EDIT.VOC"), SoundFile(kPlainLead, c.expected));
    EXPECT_EQ(Get("SONG.VOC"), sound);
  }
}

TEST_F(PlaceBlockTest, ATargetBeforeTheSamplesOrInsideTheBlockIsRefused) {
  // Targets 35 and 36 lie strictly inside the block 34 to 37, and 31 and 0 before the first sample
  // at 32; these give Nothing, while the empty block 34 to 34 gives TooShort, and none leaves an
  // edit file.
  struct Case {
    OperationId id;
    int32_t markA, markB, target;
    EditOutcome outcome;
  } cases[] = {
      {OperationId::Move, 34, 37, 35, EditOutcome::Nothing}, {OperationId::Move, 34, 37, 36, EditOutcome::Nothing},
      {OperationId::Copy, 34, 37, 35, EditOutcome::Nothing}, {OperationId::Move, 34, 37, 31, EditOutcome::Nothing},
      {OperationId::Copy, 34, 37, 0, EditOutcome::Nothing},  {OperationId::Move, 34, 34, 40, EditOutcome::TooShort},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    EXPECT_EQ(Run(c.id, "SONG.VOC", BlockMarks{c.markA, c.markB}, BlockTarget{c.target}), c.outcome);
    EXPECT_FALSE(Has("$$EDIT.VOC"));
  }
}

TEST_F(PlaceBlockTest, StereoTargetsStayOnAPairBoundary) {
  Bytes stereo = SoundFile(kStereoLead, {10, 11, 20, 21, 30, 31, 40, 41, 50, 51});  // offsets 40..49
  Put("SONG.VOC", stereo);
  // The block is the pair at 42; a target of 49 (a right byte) lands at 48, before 50, 51.
  ASSERT_EQ(Run(OperationId::Move, "SONG.VOC", BlockMarks{42, 44}, BlockTarget{49}), EditOutcome::Written);
  EXPECT_EQ(Get("$$EDIT.VOC"), SoundFile(kStereoLead, {10, 11, 30, 31, 40, 41, 20, 21, 50, 51}));
  // Odd marks are put on pairs first, as for every block.
  ASSERT_EQ(Run(OperationId::Copy, "SONG.VOC", BlockMarks{43, 46}, BlockTarget{41}), EditOutcome::Written);
  // MarkA 43 goes up to 44 and the target 41 down to 40, so the pair 30, 31 at 44 is copied to the
  // front.
  EXPECT_EQ(Get("$$EDIT.VOC"), SoundFile(kStereoLead, {30, 31, 10, 11, 20, 21, 30, 31, 40, 41, 50, 51}));
}

TEST(BlockLanding, ClampsPastTheEndAndRefusesTheInsideOfTheBlock) {
  // A sound of 100 bytes (samples 40..98), the block 50..60.
  EXPECT_EQ(BlockLanding(50, 60, 5000, 40, 100, false), 99);
  EXPECT_EQ(BlockLanding(50, 60, 99, 40, 100, false), 99);
  // With the last argument true the target is put on a pair: 45 becomes 44, and 5001 with a size
  // of 101 clamps to 100.
  EXPECT_EQ(BlockLanding(50, 60, 45, 40, 100, true), 44);
  EXPECT_EQ(BlockLanding(50, 60, 5001, 40, 101, true), 100);
  EXPECT_EQ(BlockLanding(50, 60, 40, 40, 100, false), 40);
  // 39 lies before the first sample and 51 and 59 inside the block, so they are refused; the
  // block's own ends 50 and 60 are accepted, as is the first sample 40.
  EXPECT_FALSE(BlockLanding(50, 60, 39, 40, 100, false));
  EXPECT_FALSE(BlockLanding(50, 60, 51, 40, 100, false));
  EXPECT_FALSE(BlockLanding(50, 60, 59, 40, 100, false));
  EXPECT_EQ(BlockLanding(50, 60, 60, 40, 100, false), 60);
}

}  // namespace
