// Accelerate and decelerate on hand-built blocks: the step of each 4096-byte chunk, short
// blocks unchanged or refused, and stereo pairs kept whole.
#include "effects/accelerate.h"

#include <gtest/gtest.h>

#include <cmath>

#include "effects/operations.h"
#include "sound_fixtures.h"
#include "work_fixture.h"

namespace {

using voc_fixture::Join;

class AccelerateTest : public CoreWorkFileTest {
 protected:
  // The operation on the block of `data`, which starts at offset 40; the block's
  // replacement, or the outcome alone when nothing was written.
  EditOutcome Run(OperationId id, const Bytes& lead, const Bytes& data, Bytes& replacement) {
    Put("SONG.VOC", Join({lead, data, {0}}));
    EditOutcome outcome = RunOperation(OperationOf(id), "SONG.VOC", BlockMarks{40, int32_t(40 + data.size())}, {},
                                       none);
    if (outcome == EditOutcome::Written) {
      Bytes edited = Get("$$EDIT.VOC");
      replacement.assign(edited.begin() + 40, edited.end() - 1);
    }
    return outcome;
  }
  Bytes mono = Join({voc_fixture::FileHeader(), voc_fixture::Sound(156, Bytes(8, 128))});
  NoProgress none;
};

// Samples at 1-based positions 1, 1 + step, ... of `frames` samples of `width` bytes.
Bytes Picked(const Bytes& chunk, double step, size_t width) {
  Bytes out;
  size_t frames = chunk.size() / width;
  for (size_t j = 0;; j++) {
    double x = 1.0 + step * double(j);
    if (x > double(frames)) break;
    size_t at = (size_t(std::floor(x)) - 1) * width;
    out.insert(out.end(), chunk.begin() + std::ptrdiff_t(at), chunk.begin() + std::ptrdiff_t(at + width));
  }
  return out;
}

TEST_F(AccelerateTest, TheSecondChunkOf8192BytesTakesTheStepReachedAfterTheFirst) {
  // After 4096 samples written the step is 1 +- 4096 x 0.5 / 8192.
  Bytes data = voc_fixture::Ramp(8192);
  Bytes first(data.begin(), data.begin() + 4096), second(data.begin() + 4096, data.end());
  struct Case {
    OperationId id;
    double step;
    size_t count;
  } cases[] = {{OperationId::Accelerate, 1.25, 3277}, {OperationId::Decelerate, 0.75, 5461}};
  for (const Case& c : cases) {
    Bytes out;
    ASSERT_EQ(Run(c.id, mono, data, out), EditOutcome::Written);
    Bytes expected = Join({first, Picked(second, c.step, 1)});
    EXPECT_EQ(expected.size(), 4096 + c.count);
    EXPECT_EQ(out, expected) << c.step;
  }
}

TEST_F(AccelerateTest, ABlockOfOneChunkComesOutUnchanged) {
  for (int length : {2, 100, 4096}) {
    for (OperationId id : {OperationId::Accelerate, OperationId::Decelerate}) {
      Bytes data = voc_fixture::Ramp(length), out;
      ASSERT_EQ(Run(id, mono, data, out), EditOutcome::Written) << length;
      EXPECT_EQ(out, data) << length;
    }
  }
}

TEST_F(AccelerateTest, ABlockOfOneSampleIsRefusedAsTooShort) {
  for (OperationId id : {OperationId::Accelerate, OperationId::Decelerate}) {
    Bytes out;
    EXPECT_EQ(Run(id, mono, {77}, out), EditOutcome::TooShort);
    EXPECT_FALSE(Has("$$EDIT.VOC"));
  }
}

TEST_F(AccelerateTest, StereoMovesByPairsWithTheStepOnPairs) {
  // 4096 pairs: the first chunk holds 2048 of them, after which the step is 1.25.
  Bytes data;
  for (int i = 0; i < 4096; i++) data.insert(data.end(), {uint8_t(i % 100), uint8_t(150 + i % 100)});
  Bytes out;
  ASSERT_EQ(Run(OperationId::Accelerate, VocHeaderBytes(11025, 2), data, out), EditOutcome::Written);
  Bytes first(data.begin(), data.begin() + 4096), second(data.begin() + 4096, data.end());
  EXPECT_EQ(out, Join({first, Picked(second, 1.25, 2)}));
}

}  // namespace
