// Pitch on hand-built work files: the whole sound's new time constant, in place for the
// untitled work file and in a copy otherwise; the block tool's repeated and dropped samples;
// and what rate, pitch and the speed tools show and do when the disk is full.
#include "effects/pitch.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "effects/operations.h"
#include "effects/rate.h"
#include "sound_fixtures.h"
#include "work_fixture.h"

namespace {

using voc_fixture::Join;

// Copies the bytes and sets one of them; at() throws if the offset is past the end, so a wrong
// offset fails the test instead of writing outside the buffer.
Bytes WithByte(Bytes bytes, size_t at, uint8_t value) {
  bytes.at(at) = value;
  return bytes;
}

// Fixture for the whole-sound pitch and operation tests; none is handed to calls whose progress
// output these tests never check.
class PitchTest : public CoreWorkFileTest {
 protected:
  NoProgress none;
};

// Worked example: position 8 is 3000 + 8 x 1000 = 11000 Hz. A start position is capped at the
// type's top, so 22050 and 44100 Hz both give 19 for a plain file, while 8000 Hz gives 5.
TEST_F(PitchTest, TheSliderStandsForThousandsFrom3000) {
  EXPECT_EQ(PitchSliderRate(8), 11000);
  EXPECT_EQ(PitchSliderMost(kTypeVocPlain), 19);
  EXPECT_EQ(PitchSliderMost(kTypeVocExtendedMono), 41);
  EXPECT_EQ(PitchSliderMost(kTypeVocExtendedStereo), 19);
  EXPECT_EQ(PitchSliderStart(22050, 19), 19);
  EXPECT_EQ(PitchSliderStart(8000, 19), 5);
  EXPECT_EQ(PitchSliderStart(44100, 19), 19);
  // A stereo sound's rate can read below 3000 Hz.
  EXPECT_EQ(PitchSliderStart(2453, 19), 1);
}

// Offset 30 holds the sound block's time constant: 1000000 div 11000 = 90, so it becomes 166.
// Every other byte must match, and no $$EDIT.VOC may appear.
TEST_F(PitchTest, TheUntitledSoundHasOnlyItsHeaderChangedInPlace) {
  Bytes sound = Join({voc_fixture::FileHeader(), voc_fixture::Sound(156, Range(1, 30)), {0}});
  Put("$$UNTIT.VOC", sound);
  // Slider position 8: 11000 Hz, K = 256 - 90.
  EXPECT_EQ(ChangePitch("$$UNTIT.VOC", PitchSliderRate(8), none), EditOutcome::HeaderChanged);
  EXPECT_EQ(Get("$$UNTIT.VOC"), WithByte(sound, 30, 166));
  EXPECT_FALSE(Has("$$EDIT.VOC"));
}

// Each case lists the offsets that carry a time constant, and all of them get the same new value
// in the $$EDIT.VOC copy. For example, 44000 Hz gives 256 - 22 = 234 at both extended offsets,
// while SONG.VOC stays byte for byte as written.
TEST_F(PitchTest, AnyOtherSoundIsCopiedWithTheNewTimeConstant) {
  struct Case {
    const char* what;
    Bytes lead;
    int32_t rate;
    std::vector<size_t> offsets;
    uint8_t k;
  } cases[] = {
      {"plain mono", Join({voc_fixture::FileHeader(), voc_fixture::Sound(156, {})}), 11000, {30}, 166},
      {"extended mono", Join({voc_fixture::FileHeader(), voc_fixture::Extended(156, 0), voc_fixture::Sound(156, {})}),
       44000, {31, 38}, 234},
      // Twice the rate for stereo: 256 - 1000000 div 16000.
      {"stereo", VocHeaderBytes(11025, 2), 8000, {31, 38}, 194},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The lead, 20000 sample bytes and a closing 0 byte; in the copy, only the listed offsets may
    // differ.
    Bytes sound = Join({c.lead, Range(1, 20000), {0}});
    Put("SONG.VOC", sound);
    EXPECT_EQ(ChangePitch("SONG.VOC", c.rate, none), EditOutcome::Written);
    Bytes expected = sound;
    for (size_t offset : c.offsets) expected[offset] = c.k;
    EXPECT_EQ(Get("$$EDIT.VOC"), expected);
    EXPECT_EQ(Get("SONG.VOC"), sound);
  }
}

// Only a bare $$UNTIT.VOC is edited in place. The same name under C:\OLD takes the copying path
// and returns Written, and its own file is left as it was.
TEST_F(PitchTest, AnUntitledNameInAnotherFolderIsNoWorkFileAndIsNeverWritten) {
  fs::create_directories(scratch.Path("c/OLD"));
  Bytes sound = Join({voc_fixture::FileHeader(), voc_fixture::Sound(156, Range(1, 30)), {0}});
  Put("OLD/$$UNTIT.VOC", sound);
  EXPECT_EQ(ChangePitch("C:\\OLD\\$$UNTIT.VOC", 11000, none), EditOutcome::Written);
  EXPECT_EQ(Get("OLD/$$UNTIT.VOC"), sound);
  EXPECT_EQ(Get("$$EDIT.VOC"), WithByte(sound, 30, 166));
}

// Worked cases: type 0 at 3000 Hz is refused, but type 2 at 3000 Hz counts as 6000 and passes. The
// top is 22000 Hz for types 0 and 2 and 44000 Hz for type 1. A refused rate returns Nothing and
// leaves the file alone, while a missing file reports WriteFailed.
TEST_F(PitchTest, RatesNoTimeConstantOrSliderGivesAreRefused) {
  struct Case {
    int32_t type, rate;
    bool accepted;
  } cases[] = {
      // Mono below 3892 Hz has no time constant; stereo counts twice the rate.
      {0, 3000, false}, {0, 4000, true}, {2, 3000, true}, {0, 22000, true}, {0, 23000, false},
      {1, 44000, true}, {1, 45000, false}, {2, 23000, false}, {0, 2999, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PitchRateAccepted(c.type, c.rate), c.accepted) << c.type << " " << c.rate;
  }
  Bytes sound = Join({voc_fixture::FileHeader(), voc_fixture::Sound(156, Range(1, 30)), {0}});
  Put("$$UNTIT.VOC", sound);
  EXPECT_EQ(ChangePitch("$$UNTIT.VOC", 3000, none), EditOutcome::Nothing);
  EXPECT_EQ(Get("$$UNTIT.VOC"), sound);
  EXPECT_EQ(ChangePitch("GONE.VOC", 11000, none), EditOutcome::WriteFailed);
}

// Writes fail past a small file size limit, as on a full disk: every operation that makes
// a new work file of the sound reports it and leaves no broken output.
TEST_F(PitchTest, AFullDiskIsReportedAndLeavesNoWorkFile) {
  // 20000 samples make every output larger than the 10000-byte limit. A call counts only when it
  // reports WriteFailed and leaves no $$EDIT.VOC behind; all four calls must count, and SONG.VOC
  // must stay as it was.
  Bytes sound = Join({voc_fixture::FileHeader(), voc_fixture::Sound(156, voc_fixture::Ramp(20000)), {0}});
  Put("SONG.VOC", sound);
  bool allFailed = WithFileSizeLimit(10000, [&] {
    NoProgress quiet;
    int failures = 0;
    auto failed = [&](EditOutcome outcome) {
      failures += outcome == EditOutcome::WriteFailed && !fs::exists(Host("$$EDIT.VOC"));
    };
    failed(ChangePitch("SONG.VOC", 11000, quiet));
    failed(ChangeSampleRate("SONG.VOC", 8000, quiet));
    for (OperationId id : {OperationId::Pitch, OperationId::Decelerate}) {
      OperationParameters slower = PitchChange{.Step = 1};
      failed(RunOperation(OperationOf(id), "SONG.VOC", BlockMarks{40, 20040}, slower, quiet));
    }
    return failures == 4;
  });
  EXPECT_TRUE(allFailed) << "pitch, rate, block pitch, decelerate";
  EXPECT_EQ(Get("SONG.VOC"), sound);
}

// The title is searched for anywhere in the recorded calls: whole-sound operations record a begin
// line, and block operations record a title line.
TEST_F(PitchTest, EachOperationShowsItsOwnTitle) {
  Put("SONG.VOC", Join({voc_fixture::FileHeader(), voc_fixture::Sound(156, Range(1, 100)), {0}}));
  struct Case {
    OperationId id;
    OperationParameters parameters;
    std::optional<BlockMarks> block;
    const char* title;
  } cases[] = {
      {OperationId::Rate, RateChange{8000}, std::nullopt, "begin    Adjusting Sample Rate    133"},
      {OperationId::Pitch, PitchChange{.NewRate = 8000}, std::nullopt, "begin  Changing Sound File Pitch  133"},
      {OperationId::Pitch, PitchChange{.Step = 9}, BlockMarks{40, 60}, "title  Adjusting Sound File Pitch "},
      {OperationId::Accelerate, {}, BlockMarks{40, 60}, "title    Accelerating Sound File   "},
      {OperationId::Decelerate, {}, BlockMarks{40, 60}, "title    Decelerating Sound File   "},
  };
  for (const Case& c : cases) {
    RecordingProgress progress;
    EXPECT_EQ(RunOperation(OperationOf(c.id), "SONG.VOC", c.block, c.parameters, progress), EditOutcome::Written);
    EXPECT_NE(std::find(progress.calls.begin(), progress.calls.end(), c.title), progress.calls.end()) << c.title;
  }
}

class BlockPitchTest : public CoreWorkFileTest {
 protected:
  // The block tools' text on the block of `data`, which starts at offset 40 of the file.
  Bytes Run(const Bytes& lead, const Bytes& data, const std::string& text) {
    // Run assumes the lead ends at offset 40, where the block marks start; the check on the first
    // 40 output bytes holds only then.
    Put("SONG.VOC", Join({lead, data, {0}}));
    std::optional<OperationRequest> request = BlockToolRequest(text);
    EXPECT_TRUE(request);
    // A text that BlockToolRequest does not accept has already failed the test above; returning
    // here avoids dereferencing an empty optional.
    if (!request) return {};
    EditOutcome outcome = RunOperation(*request->operation, "SONG.VOC", BlockMarks{40, int32_t(40 + data.size())},
                                       request->parameters, none);
    EXPECT_EQ(outcome, EditOutcome::Written);
    Bytes edited = Get("$$EDIT.VOC");
    EXPECT_EQ(Bytes(edited.begin(), edited.begin() + 40), lead);
    // Strips the lead and the closing byte, leaving only the edited block.
    return Bytes(edited.begin() + 40, edited.end() - 1);
  }
  // The lead carries its own eight samples of 128, all before the block, so the tools never see
  // them.
  Bytes mono = Join({voc_fixture::FileHeader(), voc_fixture::Sound(156, Bytes(8, 128))});
  NoProgress none;
};

// Worked spacing: 42, 43 and 44 repeat every 2nd, 3rd and 4th sample. 48, 47 and 46 drop every
// 4th, 6th and 8th; for example, 16 samples lose 8 and 16, leaving 14. 49 drops every 2nd sample,
// and 41 repeats every sample.
TEST_F(BlockPitchTest, EachStepRepeatsOrDropsSamplesAtItsSpacing) {
  const Bytes abcdef = {'a', 'b', 'c', 'd', 'e', 'f'};
  const Bytes sixteen = Range(1, 16);
  struct Case {
    const char* text;
    Bytes data, expected;
  } cases[] = {
      {"49", abcdef, {'a', 'c', 'e'}},
      {"41", abcdef, {'a', 'a', 'b', 'b', 'c', 'c', 'd', 'd', 'e', 'e', 'f', 'f'}},
      {"42", abcdef, {'a', 'b', 'b', 'c', 'd', 'd', 'e', 'f', 'f'}},
      {"43", abcdef, {'a', 'b', 'c', 'c', 'd', 'e', 'f', 'f'}},
      {"44", Range(1, 9), {1, 2, 3, 4, 4, 5, 6, 7, 8, 8, 9}},
      {"46", sixteen, {1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 14, 15}},
      {"47", Range(1, 13), {1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 13}},
      {"48", Range(1, 9), {1, 2, 3, 5, 6, 7, 9}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Run(mono, c.data, c.text), c.expected) << c.text;
  }
}

// 4100 bytes: the first 4096 keep their even offsets, giving 2048 bytes. The last 4 bytes form a
// new chunk that keeps its first and third, for 2050 bytes in all.
TEST_F(BlockPitchTest, EveryChunkOf4096BytesCountsFromOneAgain) {
  Bytes data = voc_fixture::Ramp(4100);
  Bytes expected;
  for (size_t i = 0; i < 4096; i += 2) expected.push_back(data[i]);
  expected.push_back(data[4096]);
  expected.push_back(data[4098]);
  EXPECT_EQ(Run(mono, data, "49"), expected);
}

// A left-right pair counts as one sample: 49 drops the second pair and 41 doubles each pair, so
// the two channels never swap.
TEST_F(BlockPitchTest, StereoPairsAreRepeatedAndDroppedWhole) {
  Bytes stereo = VocHeaderBytes(11025, 2);
  Bytes pairs = {10, 200, 11, 201, 12, 202};
  EXPECT_EQ(Run(stereo, pairs, "49"), Bytes({10, 200, 12, 202}));
  EXPECT_EQ(Run(stereo, pairs, "41"), Bytes({10, 200, 10, 200, 11, 201, 11, 201, 12, 202, 12, 202}));
}

}  // namespace
