// The noise gate: which runs are silenced within a chunk, runs cut by the chunk boundary,
// and a whole file whose last sample and terminator come out right.
#include "effects/noise_gate.h"

#include <gtest/gtest.h>

#include "soundfile/voc.h"
#include "work_fixture.h"

namespace {

Bytes Joined(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

Bytes Same(int count, uint8_t value) { return Bytes(size_t(count), value); }

TEST(GateChunk, OnlyQuietRunsLongerThan200BytesBecomeSilence) {
  struct Case {
    const char* what;
    int threshold;
    Bytes chunk;
    Bytes expected;
  } cases[] = {
      {"201 quiet bytes", 3, Same(201, 130), Same(201, 128)},
      {"200 quiet bytes", 3, Same(200, 130), Same(200, 130)},
      {"both ends of the threshold are quiet", 3, Joined({Same(101, 125), Same(100, 131)}), Same(201, 128)},
      {"132 breaks the run", 3, Joined({Same(150, 130), {132}, Same(150, 130)}),
       Joined({Same(150, 130), {132}, Same(150, 130)})},
      {"132 is quiet at 6", 6, Joined({Same(150, 130), {132}, Same(150, 130)}), Same(301, 128)},
      {"loud bytes around a long run stay", 3, Joined({{200}, Same(250, 127), {20}}), Joined({{200}, Same(250, 128), {20}})},
      {"a run at the end of the chunk", 36, Joined({{165}, Same(220, 164)}), Joined({{165}, Same(220, 128)})},
  };
  for (Case& c : cases) {
    GateChunk(c.chunk, c.threshold);
    EXPECT_EQ(c.chunk, c.expected) << c.what;
  }
}

class NoiseGateFileTest : public CoreWorkFileTest {
 protected:
  Bytes Gated(const Bytes& data, int threshold) {
    Bytes header = VocHeaderBytes(11025, 1);
    header.resize(40, 128);
    Bytes in = SoundFile(header, data);
    Put("$$UNTIT.VOC", in);
    progress = {};
    EXPECT_EQ(NoiseGate("$$UNTIT.VOC", threshold, progress), EditOutcome::Written);
    Bytes out = Get("$$EDIT.VOC");
    EXPECT_EQ(out.size(), in.size());
    EXPECT_EQ(Bytes(out.begin(), out.begin() + 40), header);
    EXPECT_EQ(out.back(), 0);
    return Bytes(out.begin() + 40, out.end() - 1);
  }
  RecordingProgress progress;
};

TEST_F(NoiseGateFileTest, ARunAcrossThe16384ByteBoundaryIsJudgedAsTwo) {
  // 300 quiet bytes, 150 on either side of the boundary, are kept; 300 within a chunk go.
  Bytes data = Joined({Same(16384 - 150, 200), Same(300, 130), Same(100, 200), Same(300, 130), {200}});
  Bytes out = Gated(data, 3);
  EXPECT_EQ(Bytes(out.begin(), out.begin() + 16384 + 150 + 100), Bytes(data.begin(), data.begin() + 16384 + 150 + 100));
  EXPECT_EQ(Bytes(out.begin() + 16634, out.end()), Joined({Same(300, 128), {200}}));
  EXPECT_EQ(progress.calls, (std::vector<std::string>{"begin    Processing Noise Gate    " + std::to_string(40 + 16935 + 1),
                                                      "16424", "16975", "end"}));
}

TEST_F(NoiseGateFileTest, TheLastSampleIsKeptAndTheTerminatorWrittenAnew) {
  // A loud last sample stays; a quiet run reaching the end is silenced to the last sample.
  EXPECT_EQ(Gated(Joined({Same(250, 129), {60}}), 3), Joined({Same(250, 128), {60}}));
  EXPECT_EQ(Gated(Joined({{60}, Same(250, 129)}), 3), Joined({{60}, Same(250, 128)}));
  EXPECT_EQ(Gated(Same(16384, 129), 3), Same(16384, 128));
  EXPECT_EQ(Gated({}, 3), Bytes{});
}

TEST_F(NoiseGateFileTest, StereoBytesAreJudgedOneByOne) {
  // A quiet left side with a loud right one breaks every run: nothing is gated.
  Bytes data;
  for (int i = 0; i < 300; i++) data.insert(data.end(), {129, 200});
  EXPECT_EQ(Gated(data, 3), data);
}

}  // namespace
