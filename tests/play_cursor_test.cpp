// Where the play cursor stands a number of BIOS ticks into playing a sound.
#include <gtest/gtest.h>

#include "ui/playback.h"

namespace {

TEST(PlayCursor, CrossesTheWaveformAtTheSoundsPace) {
  struct Case {
    int32_t elapsed;
    float duration;
    bool stereo;
    int start, column;
  } cases[] = {
      {0, 10.0f, false, 1, 1},
      {0, 10.0f, false, 300, 300},
      // 10 seconds are 186.5 ticks of mono sound over 639 columns, 180 of stereo sound.
      {90, 10.0f, false, 1, 309},
      {90, 10.0f, true, 1, 320},
      {180, 10.0f, false, 1, 617},
      {180, 10.0f, true, 1, 638},
      {179, 10.0f, true, 1, 636},
      {185, 10.0f, false, 1, 634},
      {186, 10.0f, false, 1, 638},
      // A block's cursor starts at its left column and runs at the whole view's pace.
      {90, 10.0f, false, 200, 508},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PlayCursorColumn(c.elapsed, c.duration, c.stereo, c.start), c.column)
        << c.elapsed << " ticks, " << c.duration << " s, stereo " << c.stereo << ", from " << c.start;
  }
}

TEST(PlayCursor, NeverPassesColumn638) {
  for (int32_t elapsed : {187, 1000, 1000000, 2000000000}) {
    EXPECT_EQ(PlayCursorColumn(elapsed, 10.0f, false, 1), 638) << elapsed;
    EXPECT_EQ(PlayCursorColumn(elapsed, 10.0f, true, 600), 638) << elapsed;
  }
}

TEST(PlayCursor, ASoundOfNoLengthLeavesItWhereItStarted) {
  EXPECT_EQ(PlayCursorColumn(50, 0.0f, false, 12), 12);
  EXPECT_EQ(PlayCursorColumn(50, 0.0f, true, 1), 1);
}

}  // namespace
