// The shared steps of the sound operations: finishing a work file, resampling, the loop
// over the whole file, the block driver, and failed writes.
#include <gtest/gtest.h>

#include "effects/fade.h"
#include "effects/framework.h"
#include "effects/operations.h"
#include "effects/volume.h"
#include "pc/dos.h"
#include "records/program_state.h"
#include "soundfile/voc.h"
#include "soundfile/work_files.h"
#include "ui/edit_cycle.h"
#include "util/handle_library.h"
#include "work_fixture.h"

namespace {

const Bytes kPlain = VocHeaderBytes(8000, 1);   // 32 bytes, length field at 27
const Bytes kStereo = VocHeaderBytes(8000, 2);  // 40 bytes, length field at 35

// Writes the 24-bit length low byte first into the three bytes starting at `at` and leaves the
// rest of the copy as it was: 302 becomes 0x2E, 0x01, 0x00.
Bytes WithLength(Bytes file, size_t at, int32_t length) {
  file[at] = uint8_t(length);
  file[at + 1] = uint8_t(length >> 8);
  file[at + 2] = uint8_t(length >> 16);
  return file;
}

// Joins the parts in order into one byte string, so an expected file can be spelled out as header,
// samples and terminator.
Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

using FrameworkTest = WorkFileTest;

TEST_F(FrameworkTest, FinishWorkFileSetsTerminatorAndLengthField) {
  ASSERT_EQ(kPlain.size(), 32u);
  ASSERT_EQ(kStereo.size(), 40u);
  struct Case {
    const char* what;
    Bytes file;
    Bytes expected;
  };
  // 300 data bytes: the length field needs all three bytes' worth of care (300 = 0x12C).
  Bytes big = Bytes(300, 0x80);
  // Each expected length counts the bytes from just after the three-byte field up to, but not
  // including, the final terminator. A 44-byte stereo file with its field at 35 gives 44 - 39 = 5,
  // and the 333-byte plain file with its field at 27 gives 333 - 31 = 302.
  const Case cases[] = {
      {"sample then 0 stays", Cat({kStereo, {9, 8, 7, 0}}), WithLength(Cat({kStereo, {9, 8, 7, 0}}), 35, 44 - 39)},
      {"last sample becomes the terminator", Cat({kStereo, {9, 8, 7, 6}}),
       WithLength(Cat({kStereo, {9, 8, 7, 0}}), 35, 44 - 39)},
      {"two zeros at the end write nothing", Cat({kStereo, {9, 0, 0}}), WithLength(Cat({kStereo, {9, 0, 0}}), 35, 43 - 39)},
      {"plain lead field at 27", Cat({kPlain, big, {5}}), WithLength(Cat({kPlain, big, {0}}), 27, 333 - 31)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Put("W.VOC", c.file);
    EXPECT_TRUE(FinishWorkFile("W.VOC"));
    EXPECT_EQ(Get("W.VOC"), c.expected);
  }
  // A name with no file behind it makes FinishWorkFile return false.
  EXPECT_FALSE(FinishWorkFile("MISSING.VOC"));
}

TEST(ResampleChunkTest, PicksBytesAtFloatSteps) {
  struct Case {
    Bytes in;
    float step;
    Bytes out;
  };
  // Bytes are picked at positions 0, step, 2 step and so on, each rounded down, while the position
  // does not pass the last byte's index. Step 0.5 on two bytes gives positions 0, 0.5 and 1, so
  // 10, 10, 20. Step 2 on four bytes stops after positions 0 and 2. An empty chunk and a step of 0
  // both give an empty result.
  const Case cases[] = {
      {{10, 20}, 0.5f, {10, 10, 20}},
      {{10, 20, 30, 40, 50}, 2.0f, {10, 30, 50}},
      {{10, 20, 30, 40}, 2.0f, {10, 30}},
      {{10, 20, 30}, 1.0f, {10, 20, 30}},
      {{10, 20, 30, 40}, 1.5f, {10, 20, 40}},  // x = 1, 2.5, 4
      {{10, 20, 30}, 5.0f, {10}},
      {{}, 0.5f, {}},
      {{10, 20}, 0.0f, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ResampleChunk(c.in, c.step), c.out) << "step " << c.step << " on " << c.in.size() << " bytes";
  }
}

TEST_F(FrameworkTest, WholeFileCarriesFortyBytesAndTransformsTheRestWithoutTheTerminator) {
  // Plain lead: the first 8 samples ride along with the header untouched.
  Bytes data = Range(1, 18);
  // The 32-byte header, 18 samples and the terminator make 51 bytes, the total the progress begins
  // with.
  Put("IN.VOC", SoundFile(kPlain, data));
  std::vector<int32_t> offsets;
  RecordingProgress progress;
  // The first 40 bytes, the header and samples 1 to 8, are copied as they are. The 10 samples at
  // offsets 40 to 49 reach the transform in chunks of at most 4, at offsets 40, 44 and 48. The
  // input's terminator at 50 is not passed on, and the output gets a zero of its own.
  EditOutcome outcome = ProcessWholeFile(
      "IN.VOC", " Test ", 4,
      [&](Bytes& bytes, int32_t offset) {
        offsets.push_back(offset);
        for (uint8_t& b : bytes) b = uint8_t(b + 100);
      },
      progress);
  EXPECT_EQ(outcome, EditOutcome::Written);
  EXPECT_EQ(Get("$$EDIT.VOC"), Cat({kPlain, Range(1, 8), Range(109, 10), {0}}));
  EXPECT_EQ(offsets, (std::vector<int32_t>{40, 44, 48}));
  // Progress is reported after each chunk with the offset reached, 44, 48 and then 50, and no
  // offset is reported before the first chunk.
  EXPECT_EQ(progress.calls, (std::vector<std::string>{"begin  Test  51", "44", "48", "50", "end"}));
  EXPECT_EQ(Get("IN.VOC"), SoundFile(kPlain, data));
}

TEST_F(FrameworkTest, WholeFileEndsWithATerminatorOfItsOwnAndFollowsLengthChanges) {
  Put("IN.VOC", SoundFile(kStereo, {1, 2, 3, 4, 5, 6}));
  NoProgress none;
  // Halving the chunk and zeroing its last byte: a last sample of 0 is still a sample, and
  // finishing the file keeps it.
  EXPECT_EQ(ProcessWholeFile(
                "IN.VOC", "x", kResampleChunk,
                [](Bytes& bytes, int32_t) {
                  bytes = ResampleChunk(bytes, 2.0f);
                  bytes.back() = 0;
                },
                none),
            EditOutcome::Written);
  ASSERT_TRUE(FinishWorkFile("$$EDIT.VOC"));
  // The output holds the 40-byte header, the samples 1, 3, 0 and its own terminator, 44 bytes, so
  // the length field becomes 44 - 39 = 5.
  EXPECT_EQ(Get("$$EDIT.VOC"), WithLength(Cat({kStereo, {1, 3, 0}, {0}}), 35, 44 - 39));
}

// The operations only read their input: one the user may not write is processed all the same.
TEST_F(FrameworkTest, AnInputThatMayNotBeWrittenIsRead) {
  const Bytes input = SoundFile(kStereo, Range(1, 20));
  Put("IN.VOC", input);
  // Read rights only, for everyone, for the rest of the test.
  fs::permissions(Host("IN.VOC"), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  NoProgress none;
  EXPECT_EQ(ProcessWholeFile("IN.VOC", "x", kCopyChunk, [](Bytes&, int32_t) {}, none), EditOutcome::Written);
  EXPECT_EQ(Get("$$EDIT.VOC"), input);
  // Marks 42 and 58 with an operation that writes nothing. Since offset o holds sample o - 39, the
  // copy keeps offsets 40 and 41 (samples 1, 2) and offsets 58 and 59 (samples 19, 20).
  EXPECT_EQ(RunBlockOperation("IN.VOC", 42, 58, [](int16_t, int16_t, int32_t, int32_t, Progress&) { return true; },
                              none),
            EditOutcome::Written);
  EXPECT_EQ(Get("$$EDIT.VOC"), Cat({kStereo, Range(1, 2), Range(19, 2), {0}}));
  // The fade reads the rate from the input before it streams it.
  EXPECT_EQ(FadeSound("IN.VOC", 1.0f, 0.0f, none), EditOutcome::Written);
  // After a copy, a block run and a fade, the input's bytes are unchanged.
  EXPECT_EQ(Get("IN.VOC"), input);
}

TEST_F(FrameworkTest, CreateOutputFileReplacesAnOldOne) {
  // A three-byte leftover must not survive as a tail behind the new single byte.
  Put("$$EDIT.VOC", {1, 2, 3});
  // A negative handle means the output could not be made.
  int16_t handle = CreateOutputFile();
  ASSERT_GE(handle, 0);
  WriteBytes(handle, Bytes{7});
  CloseFile(handle);
  EXPECT_EQ(Get("$$EDIT.VOC"), Bytes{7});
}

// The data is 20 bytes, 1 to 20, at offsets 40 to 59; the terminator is at 60.
class BlockDriverTest : public WorkFileTest {
 protected:
  void SetUp() override {
    WorkFileTest::SetUp();
    // 40 header bytes, 20 samples and a terminator make 61 bytes, the total every block run
    // reports first.
    Put("$$UNTIT.VOC", SoundFile(kStereo, Range(1, 20)));
    // An undo file for the driver to remove once a run has been written.
    Put("$$UNDO", {1});
  }
};

TEST_F(BlockDriverTest, CopiesAroundTheBlockAndLeavesTheReplacementToTheOperation) {
  struct Case {
    const char* what;
    int32_t markA, markB;
    Bytes replacement;
    Bytes expected;  // of "$$EDIT.VOC", with a terminator of its own
  };
  const Case cases[] = {
      {"block at the start", 40, 44, {99}, Cat({kStereo, {99}, Range(5, 16), {0}})},
      {"block in the middle, longer replacement", 48, 52, {91, 92, 93, 94, 95, 96},
       Cat({kStereo, Range(1, 8), {91, 92, 93, 94, 95, 96}, Range(13, 8), {0}})},
      {"block reaching the end", 50, 60, {77, 78}, Cat({kStereo, Range(1, 10), {77, 78}, {0}})},
      {"empty replacement", 44, 56, {}, Cat({kStereo, Range(1, 4), Range(17, 4), {0}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Put again each round, because a written run removes the undo file.
    Put("$$UNDO", {1});
    Bytes block;
    int32_t inputAt = -1, outputAt = -1;
    RecordingProgress progress;
    EditOutcome outcome = RunBlockOperation(
        "$$UNTIT.VOC", c.markA, c.markB,
        [&](int16_t input, int16_t output, int32_t a, int32_t b, Progress& p) {
          // Both positions are taken when the driver hands over. They show it has copied
          // everything before markA and left the input at the start of the block.
          inputAt = TellFile(input);
          outputAt = TellFile(output);
          block.assign(size_t(b - a), 0);
          ReadBytes(input, block);
          p.Retitle(" Tool ");
          WriteBytes(output, c.replacement);
          return HandleError == 0;
        },
        progress);
    EXPECT_EQ(outcome, EditOutcome::Written);
    EXPECT_EQ(inputAt, c.markA);
    EXPECT_EQ(outputAt, c.markA);
    // The operation reads exactly the marked bytes. Offset o holds sample o - 39, so marks 48 and
    // 52 give samples 9 to 12.
    EXPECT_EQ(block, Range(c.markA - 39, c.markB - c.markA));
    EXPECT_EQ(Get("$$EDIT.VOC"), c.expected);
    // A written result removes the undo file.
    EXPECT_FALSE(Has("$$UNDO"));
    EXPECT_EQ(progress.calls.front(), "begin   Processing Sound File   61");
    EXPECT_EQ(progress.calls.back(), "end");
  }
}

TEST_F(BlockDriverTest, FinishingTheOutputKeepsTheLastSample) {
  NoProgress none;
  RunBlockOperation(
      "$$UNTIT.VOC", 40, 42,
      [](int16_t, int16_t output, int32_t, int32_t, Progress&) {
        // Two bytes replace the two at offsets 40 and 41, so the output keeps 61 bytes: header, 5,
        // 6, samples 3 to 20 and the terminator.
        WriteBytes(output, Bytes{5, 6});
        return HandleError == 0;
      },
      none);
  ASSERT_TRUE(FinishWorkFile("$$EDIT.VOC"));
  Bytes finished = Get("$$EDIT.VOC");
  ASSERT_EQ(finished.size(), 61u);
  // The driver ends the output with its own zero at 60, so finishing has a terminator to keep and
  // leaves sample 20 at 59 as it was.
  EXPECT_EQ(finished[59], 20);
  EXPECT_EQ(finished[60], 0);
}

TEST_F(BlockDriverTest, ProgressCountsTheCopiesAroundTheBlock) {
  RecordingProgress progress;
  RunBlockOperation(
      "$$UNTIT.VOC", 50, 52, [](int16_t, int16_t, int32_t, int32_t, Progress&) { return true; }, progress);
  // The copy before the block reports 0 and then 50, and the skip over the block reports 52. The
  // title is then set back, and the copy of the rest reports 60, with the terminator bringing it
  // to 61.
  EXPECT_EQ(progress.calls, (std::vector<std::string>{"begin   Processing Sound File   61", "0", "50", "52",
                                                      "title   Processing Sound File  ", "60", "61", "end"}));
}

TEST_F(BlockDriverTest, AFailedWriteOfTheOperationKeepsSoundAndUndo) {
  Bytes sound = Get("$$UNTIT.VOC");
  NoProgress none;
  // An operation returning false stands for a failed write. The driver then leaves no output and
  // keeps the sound and the undo file as they were.
  EXPECT_EQ(RunBlockOperation(
                "$$UNTIT.VOC", 44, 48, [](int16_t, int16_t, int32_t, int32_t, Progress&) { return false; }, none),
            EditOutcome::WriteFailed);
  EXPECT_FALSE(Has("$$EDIT.VOC"));
  EXPECT_EQ(Get("$$UNTIT.VOC"), sound);
  EXPECT_EQ(Get("$$UNDO"), Bytes{1});
}

// Writes fail past a small file size limit, as on a full disk.
TEST_F(FrameworkTest, AFullDiskMidwayIsReportedAndTheBrokenOutputDeleted) {
  // The sound is 20041 bytes, twice the limit, so both the whole-file copy and the block copy run
  // into it partway.
  Put("$$UNTIT.VOC", SoundFile(kStereo, Bytes(20000, 0x90)));
  Put("$$UNDO", {1});
  // Right after each call, the lambda checks that no output file is left behind.
  EXPECT_TRUE(WithFileSizeLimit(10000, [&] {
    NoProgress none;
    EditOutcome whole = ProcessWholeFile("$$UNTIT.VOC", "x", kCopyChunk, [](Bytes&, int32_t) {}, none);
    bool wholeLeft = fs::exists(Host("$$EDIT.VOC"));
    EditOutcome block = RunBlockOperation(
        "$$UNTIT.VOC", 40, 44, [](int16_t, int16_t, int32_t, int32_t, Progress&) { return true; }, none);
    bool blockLeft = fs::exists(Host("$$EDIT.VOC"));
    return whole == EditOutcome::WriteFailed && block == EditOutcome::WriteFailed && !wholeLeft && !blockLeft;
  }));
  EXPECT_EQ(Get("$$UNDO"), Bytes{1});
  // The input keeps its full size: 40 header bytes, 20000 samples and 1 terminator.
  EXPECT_EQ(Get("$$UNTIT.VOC").size(), 20041u);
}

// The new file fits into what the output holds back, so the full disk only shows as it goes
// out on closing: the operation still fails and leaves no broken output.
TEST_F(FrameworkTest, AFullDiskFoundAsTheOutputClosesFailsTheOperation) {
  const Bytes sound = SoundFile(kStereo, Bytes(40000, 0x90));
  fs::create_directories(Host("small"));
  // WithSmallDisk gives no result where it cannot make the small disk, and the test is then
  // skipped.
  std::optional<std::vector<int>> results = WithSmallDisk(Host("small"), 64 * 1024, [&] {
    Put("small/$$UNTIT.VOC", sound);
    Put("small/$$UNDO", {1});
    // Changing into the small disk's folder makes the relative names used by every case resolve
    // there.
    pc::DosChangeDirectory("\\SMALL");
    NoProgress none;
    struct Case {
      const char* what;
      std::function<bool()> failed;
    } cases[] = {
        {"volume", [&] { return AdjustVolume("$$UNTIT.VOC", 2.0f, none) == EditOutcome::WriteFailed; }},
        {"fade", [&] { return FadeSound("$$UNTIT.VOC", 0.001f, 0.0f, none) == EditOutcome::WriteFailed; }},
        {"block mute",
         [&] {
           return RunOperation(OperationOf(OperationId::Mute), "$$UNTIT.VOC", BlockMarks{40, 30000}, {}, none) ==
                  EditOutcome::WriteFailed;
         }},
        {"block file", [] { return !WriteBlockFile("$$UNTIT.VOC", 40, 40, 30000); }},
    };
    std::vector<int> outcomes;
    // One entry per case, 1 only if it failed and left no output. A last entry checks that the
    // sound and undo file are untouched.
    for (const Case& c : cases) outcomes.push_back(c.failed() && !fs::exists(Host("small/$$EDIT.VOC")));
    outcomes.push_back(Get("small/$$UNTIT.VOC") == sound && Get("small/$$UNDO") == Bytes{1});
    return outcomes;
  });
  if (!results) GTEST_SKIP() << "no mount namespace for a small disk";
  EXPECT_EQ(*results, (std::vector<int>{1, 1, 1, 1, 1})) << "volume, fade, block mute, block file; sound and undo kept";
}

// The sound being edited is only read: every operation and the block file work on a file
// nobody may write.
TEST_F(FrameworkTest, AReadOnlySoundIsOnlyRead) {
  Bytes sound = SoundFile(kPlain, Range(100, 40));
  Put("SONG.VOC", sound);
  fs::permissions(Host("SONG.VOC"), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  // MakeBlockFile takes no arguments and works from the editor state. So the current file, its
  // data offset after the 32-byte header and the marks 40 and 50 are set first.
  EditorState& e = Program().Editor;
  e.CurrentFile = "SONG.VOC";
  e.DataOffset = 32;
  e.MarkA = 40;
  e.MarkB = 50;
  NoProgress none;
  struct Case {
    const char* what;
    std::function<bool()> run;
  } cases[] = {
      {"volume", [&] { return AdjustVolume("SONG.VOC", 2.0f, none) == EditOutcome::Written; }},
      {"fade", [&] { return FadeSound("SONG.VOC", 0.001f, 0.0f, none) == EditOutcome::Written; }},
      {"block mute",
       [&] {
         return RunOperation(OperationOf(OperationId::Mute), "SONG.VOC", BlockMarks{40, 50}, {}, none) ==
                EditOutcome::Written;
       }},
      {"block driver",
       [&] {
         return RunBlockOperation(
                    "SONG.VOC", 40, 50, [](int16_t, int16_t, int32_t, int32_t, Progress&) { return true; },
                    none) == EditOutcome::Written;
       }},
      {"block file", [] { return MakeBlockFile(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Removing the output first means each Has check sees a file made by that case alone.
    fs::remove(Host("$$EDIT.VOC"));
    EXPECT_TRUE(c.run());
    EXPECT_TRUE(Has("$$EDIT.VOC"));
  }
  // After five runs, the read-only sound is unchanged.
  EXPECT_EQ(Get("SONG.VOC"), sound);
}

TEST_F(FrameworkTest, ADirectoryWithoutWriteRightsMakesNoOutput) {
  Put("$$UNTIT.VOC", SoundFile(kStereo, Range(1, 10)));
  Put("$$UNDO", {1});
  // The files may be written by anyone: only the folder refuses the new output.
  for (const char* name : {"$$UNTIT.VOC", "$$UNDO"}) {
    // The files give read and write rights to everyone, so any refusal comes from the folder.
    fs::permissions(Host(name), fs::perms::all & ~(fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec));
  }
  // The folder keeps read and search rights for all but loses write rights, so a file can be
  // opened in it but no new one can be made there.
  fs::permissions(scratch.Root() / "c", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                             fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  // The calls run under AsOrdinaryUser and come back as plain ints. The first entry checks that
  // this user can open the undo file at all, so a failure below comes from the missing write
  // rights and not from being unable to reach the folder.
  std::vector<int> results = AsOrdinaryUser([&] {
    NoProgress none;
    int16_t readable = OpenFile("$$UNDO");
    if (readable >= 0) CloseFile(readable);
    EditOutcome whole = ProcessWholeFile("$$UNTIT.VOC", "x", kCopyChunk, [](Bytes&, int32_t) {}, none);
    EditOutcome block = RunBlockOperation(
        "$$UNTIT.VOC", 40, 44, [](int16_t, int16_t, int32_t, int32_t, Progress&) { return true; }, none);
    return std::vector<int>{readable >= 0, int(whole), int(block)};
  });
  ASSERT_EQ(results.size(), 3u);
  ASSERT_EQ(results[0], 1) << "the ordinary user cannot reach the scratch folder";
  EXPECT_EQ(results[1], int(EditOutcome::WriteFailed));
  EXPECT_EQ(results[2], int(EditOutcome::WriteFailed));
  // Nothing is left behind, and the undo file keeps its single byte.
  EXPECT_FALSE(Has("$$EDIT.VOC"));
  EXPECT_EQ(Get("$$UNDO"), Bytes{1});
}

}  // namespace
