// The waveform view: bars drawn from small hand-built files, the column cache and the
// repaint from it, the time grid and second ticks, zooming in and out, the overview, and
// packed sound drawn as the sound it decodes to.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <iterator>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "effects/pack.h"
#include "kit_screen.h"
#include "soundfile/work_files.h"
#include "ui/mark_drawing.h"
#include "ui/waveform.h"
#include "view_fixture.h"

namespace {

constexpr int kBackground = 5;

struct Dot {
  int x, y, colour;
};

class WaveformTest : public EditorViewTest {
 protected:
  // Opens the sound and draws its full view as the editor does.
  void DrawFullView(const Bytes& header, const Bytes& data) {
    int16_t handle = OpenSound(header, data);
    ASSERT_GT(handle, 0);
    ClearWaveArea();
    DrawWaveform(handle);
  }
  std::array<int16_t, 5> Cache(int x) { return Program().ColumnCache[size_t(x)]; }
  // The columns of x 0..639 whose pixel at y has the colour.
  std::set<int> ColumnsOf(int y, int colour) {
    std::set<int> columns;
    for (int x = 0; x < 640; x++) {
      if (Pixel(x, y) == colour) columns.insert(x);
    }
    return columns;
  }
  void ExpectDots(const std::vector<Dot>& dots) {
    for (const Dot& d : dots) {
      EXPECT_EQ(Pixel(d.x, d.y), d.colour) << "at " << d.x << "," << d.y;
    }
  }
};

TEST_F(WaveformTest, ClearingDrawsTheBevelsTheLevelGridAndForStereoTheDivider) {
  for (int32_t type : {0, 2}) {
    SCOPED_TRACE(type);
    pc::FillPage(Video(), 0);
    Editor().FileTypeCode = type;
    Editor().PlayingTime = 0.5f;
    ClearWaveArea();
    const int bevel[] = {1, 9, 11, 11, 9, 1};
    for (int i = 0; i < 6; i++) {
      SCOPED_TRACE(i);
      ExpectDots({{300, i, bevel[i]}, {300, 257 + i, bevel[i]}, {i, 300, bevel[i]},
                  {639 - i, 300, bevel[i]}});
      if (345 + i < 350) ExpectDots({{300, 345 + i, bevel[i]}});
    }
    // The side bevels are shorter inwards; the panel bevel shows past their ends.
    ExpectDots({{4, 260, 11}, {5, 261, 9}, {5, 344, 1}, {5, 346, 9}, {100, 300, 0}});
    ExpectDots({{300, 32, 7}, {300, 64, 7}, {300, 96, 7}, {300, 160, 7}, {300, 192, 7},
                {300, 224, 7}, {300, 100, kBackground}, {0, 6, kBackground}, {639, 256, kBackground}});
    if (type == 2) {
      ExpectDots({{300, 127, 1}, {300, 128, 11}, {300, 129, 1}});
    } else {
      ExpectDots({{300, 127, kBackground}, {300, 128, 15}, {300, 129, kBackground}});
    }
  }
}

TEST_F(WaveformTest, ThePositionMarkerSitsOnTheBevelAndErasingPutsTheBevelBack) {
  Editor().PlayingTime = 0.5f;
  ClearWaveArea();
  pc::FillBox(Video(), 6, 263, 633, 343, 3);
  std::vector<uint8_t> bare = Page();
  DrawPositionMarker(100);
  ExpectDots({{100, 257, 15}, {93, 264, 15}, {107, 264, 15}, {100, 264, 15}, {96, 258, 9},
              {92, 264, 3}, {108, 264, 3}});
  ErasePositionMarker(100);
  EXPECT_EQ(FirstDifference(bare, Page()), "");
  // Too near either side, the marker is neither drawn nor erased.
  for (int x : {12, 627}) {
    std::vector<uint8_t> before = Page();
    DrawPositionMarker(x);
    EXPECT_EQ(FirstDifference(before, Page()), "") << x;
    pc::FillBox(Video(), x - 7, 257, x + 7, 264, 4);
    std::vector<uint8_t> painted = Page();
    ErasePositionMarker(x);
    EXPECT_EQ(FirstDifference(painted, Page()), "") << x;
  }
}

TEST_F(WaveformTest, MonoSamplesAreBarsAboutTheCentreLine) {
  // 6,401 bytes: 10 bytes a column, so columns 1, 2 and 3 show data bytes 0, 10 and 20.
  Bytes data(6368, 128);
  data[10] = 0;
  data[20] = 255;
  DrawFullView(VocHeaderBytes(10000, 1), data);
  ASSERT_EQ(Editor().BytesPerColumn, 10);
  ExpectDots({
      {1, 128, 15}, {1, 127, kBackground}, {1, 129, kBackground},      // silence: one white dot
      {2, 6, 12}, {2, 100, 10}, {2, 128, 15}, {2, 256, 12}, {2, 5, 1},  // 0: from 6 to 256
      {3, 6, 12}, {3, 200, 10}, {3, 255, 12}, {3, 256, kBackground},   // 255: from 6 to 255
      {0, 100, kBackground},                                            // column 0 stays empty
  });
  EXPECT_EQ(Cache(1)[1], 128);
  EXPECT_EQ(Cache(1)[2], 128);
  EXPECT_EQ(Cache(2)[1], 6);
  EXPECT_EQ(Cache(2)[2], 256);
  EXPECT_EQ(Cache(3)[1], 255);
  EXPECT_EQ(Cache(3)[2], 6);
}

TEST_F(WaveformTest, StereoPairsDrawTheOddByteAboveAndTheEvenByteBelow) {
  // 21 bytes a column: column 1 reads at offset 40 (even first), column 2 at 61 (odd first).
  Bytes data(13399, 128);
  data[0] = 0, data[1] = 255;    // offsets 40 and 41
  data[21] = 255, data[22] = 0;  // offsets 61 and 62
  DrawFullView(VocHeaderBytes(10000, 2), data);
  ASSERT_EQ(Editor().FileTypeCode, 2);
  ASSERT_EQ(Editor().BytesPerColumn, 21);
  for (int x : {1, 2}) {
    SCOPED_TRACE(x);
    ExpectDots({{x, 130, 12}, {x, 160, 10}, {x, 192, 15}, {x, 256, 12}, {x, 129, 1},
                       {x, 6, 12}, {x, 30, 10}, {x, 64, 15}, {x, 126, 12}, {x, 127, 1}});
    EXPECT_EQ(Cache(x), (std::array<int16_t, 5>{0, 130, 256, 126, 6}));
  }
  // Silence in both halves: a white dot on each centre line, nothing else.
  ExpectDots({{3, 64, 15}, {3, 63, kBackground}, {3, 192, 15}, {3, 191, kBackground}});
}

TEST_F(WaveformTest, TheLastReadsOfA64000ByteFileLandOnColumn639) {
  Bytes data(64000 - 41, 128);
  data[63840 - 40] = 255;  // the 639th read
  data[63940 - 40] = 0;    // the 640th read
  DrawFullView(ExtendedMonoHeader(10000), data);
  ASSERT_EQ(Editor().DataOffset, 40);
  ASSERT_EQ(Editor().BytesPerColumn, 100);
  EXPECT_EQ(Cache(638)[1], 128);
  EXPECT_EQ(Cache(639)[1], 6);
  EXPECT_EQ(Cache(639)[2], 256);
  EXPECT_EQ(Cache(640)[1], 0);
  // The 640th bar is drawn over the 639th: both ends of each are there.
  ExpectDots({{639 - 1, 6, kBackground}, {639, 6, 12}, {639, 256, 12}, {639, 255, 10}});
}

TEST_F(WaveformTest, ASoundShorterThanTheViewIsDrawnAByteAColumn) {
  // 100 bytes: BytesPerColumn is 0; offsets 32..99 (with the terminator) fill 68 columns.
  Bytes data(67, 0);
  DrawFullView(VocHeaderBytes(10000, 1), data);
  ASSERT_EQ(Editor().BytesPerColumn, 0);
  EXPECT_EQ(Cache(67)[1], 6);
  EXPECT_EQ(Cache(68)[1], 6);  // the terminator byte 0
  EXPECT_EQ(Cache(69)[1], 0);
  EXPECT_EQ(Pixel(69, 100), kBackground);
}

TEST_F(WaveformTest, EscStopsTheDrawingAndEndsTheEditorOtherKeysDoNot) {
  struct Case {
    host::Key key;
    char32_t character;
    bool endsLoop;
    int lastDrawn;
  };
  for (Case c : {Case{host::Key::Escape, 0, true, 1}, Case{host::Key::Character, U'a', false, 637}}) {
    SCOPED_TRACE(c.endsLoop ? "Esc" : "a");
    host::KeyEvent key;
    key.key = c.key;
    key.character = c.character;
    Front().QueueKey(key);
    Editor().EndEditLoop = !c.endsLoop;
    int16_t handle = OpenSound(VocHeaderBytes(10000, 1), Bytes(6368, 0));
    ClearWaveArea();
    DrawWaveform(handle);
    EXPECT_EQ(Editor().EndEditLoop, c.endsLoop);
    EXPECT_EQ(Cache(c.lastDrawn)[1], 6);
    EXPECT_EQ(Cache(c.lastDrawn + 1)[1], 0);
    EXPECT_EQ(HandleLength(handle), -1) << "the file is closed";
  }
}

TEST_F(WaveformTest, RepaintingFromTheCacheGivesTheSamePicture) {
  Bytes monoData(12800 - 33), stereoData(12800 - 41);
  for (size_t i = 0; i < monoData.size(); i++) monoData[i] = uint8_t(i * 37 + i / 300);
  for (size_t i = 0; i < stereoData.size(); i++) stereoData[i] = uint8_t(i * 53 + i / 70);
  struct Case {
    const char* what;
    Bytes header, data;
  };
  // 20 bytes a column and at most 639 reads: no column is drawn twice. Under a second: no
  // ticks, which only the drawing from the file puts on.
  for (const Case& c : {Case{"mono", VocHeaderBytes(20000, 1), monoData},
                        Case{"stereo", VocHeaderBytes(20000, 2), stereoData}}) {
    SCOPED_TRACE(c.what);
    DrawFullView(c.header, c.data);
    ASSERT_LT(Editor().PlayingTime, 1.0f);
    std::vector<uint8_t> drawn = Page();
    ClearWaveArea();
    ASSERT_NE(FirstDifference(drawn, Page()), "");
    RepaintWaveform(Editor().FileTypeCode);
    EXPECT_EQ(FirstDifference(drawn, Page()), "");
  }
}

TEST_F(WaveformTest, TheTimeGridMarksSecondsOrAboveTwoMinutesMinutes) {
  pc::FillBox(Video(), 0, 0, 639, 256, kBackground);
  DrawTimeGrid(100.0f);  // a line every 6.4 pixels
  std::set<int> hundred = ColumnsOf(100, 7);
  EXPECT_EQ(std::set<int>(hundred.begin(), std::next(hundred.begin(), 4)), (std::set<int>{6, 12, 19, 25}));
  EXPECT_GE(hundred.size(), 99u);
  EXPECT_EQ(Pixel(6, 6), 7);
  EXPECT_EQ(Pixel(6, 256), 7);

  pc::FillBox(Video(), 0, 0, 639, 256, kBackground);
  DrawTimeGrid(150.0f);  // 2.5 minutes
  EXPECT_EQ(ColumnsOf(100, 7), (std::set<int>{256, 512}));

  pc::FillBox(Video(), 0, 0, 639, 256, kBackground);
  DrawTimeGrid(220.0f * 60.0f);  // lines closer than 3 pixels are left out
  DrawTimeGrid(-1.0f);
  EXPECT_EQ(ColumnsOf(100, 7), std::set<int>{});
}

TEST_F(WaveformTest, SecondTicksFollowThePlayingTimeAndShortSoundsHaveNoGrid) {
  struct Case {
    float seconds;
    std::set<int> firstTicks;
    std::set<int> grid;
  };
  for (const Case& c : {Case{150.0f, {4, 8, 12, 17}, {256, 512}}, Case{0.9f, {}, {}}}) {
    SCOPED_TRACE(c.seconds);
    int16_t handle = OpenSound(VocHeaderBytes(10000, 1), Bytes(6368, 128));
    Editor().PlayingTime = c.seconds;
    ClearWaveArea();
    DrawWaveform(handle);
    std::set<int> ticks = ColumnsOf(250, 15);
    std::set<int> first(ticks.begin(), std::next(ticks.begin(), std::min<size_t>(4, ticks.size())));
    EXPECT_EQ(first, c.firstTicks);
    EXPECT_EQ(ColumnsOf(100, 7), c.grid);
  }
}

TEST_F(WaveformTest, TicksLessThanAPixelApartCoverEveryColumn) {
  for (bool stereo : {false, true}) {
    SCOPED_TRACE(stereo ? "stereo" : "mono");
    int16_t handle = OpenSound(VocHeaderBytes(10000, stereo ? 2 : 1), Bytes(6368, 128));
    Editor().PlayingTime = 2000.0f;
    ClearWaveArea();
    DrawWaveform(handle);
    EXPECT_EQ(ColumnsOf(250, 15).size(), 640u);
    EXPECT_EQ(ColumnsOf(123, 15).size(), stereo ? 640u : 0u);
  }
}

class ZoomTest : public WaveformTest {
 protected:
  // 2,000 bytes of silence at 10,000 Hz with the given bytes changed (file offsets), drawn
  // in the full view.
  void OpenSilence(std::initializer_list<std::pair<int, uint8_t>> changes) {
    Bytes data(2000 - 33, 128);
    for (auto [offset, value] : changes) data[size_t(offset - 32)] = value;
    int16_t handle = OpenSound(VocHeaderBytes(10000, 1), data);
    ASSERT_GT(handle, 0);
    ClearWaveArea();
    DrawWaveform(handle);
  }
};

TEST_F(ZoomTest, ARangeOf700BytesIsShownAByteAColumnAndCannotBeZoomedFurther) {
  OpenSilence({{737, 255}, {800, 0}});
  EditorState& e = Editor();
  e.MarkA = 100;
  e.MarkB = 800;
  e.BlockBar = true;
  Program().ColumnCache[5] = {1, 2, 3, 4, 5};
  ZoomCommand();
  EXPECT_TRUE(e.Zoomed);
  EXPECT_EQ(e.ZoomLevel, 1);
  EXPECT_EQ(e.ZoomStep, 1);
  EXPECT_EQ(e.PlayStartColumn, 1);
  EXPECT_EQ(e.MarkB, 800);
  EXPECT_EQ(Program().ZoomHistory[1], (std::array<int32_t, 2>{100, 800}));
  EXPECT_EQ(Cells(19, 64, 15), "      ZOOM  1:1");
  // Offset 737 is the 638th position; 738 to 800 all land on column 639, the last on top.
  ExpectDots({{1, 128, 15}, {638, 255, 12}, {638, 6, 12}, {639, 6, 12}, {639, 256, 12},
                     {637, 100, kBackground}});
  EXPECT_EQ(Program().ColumnCache[5], (std::array<int16_t, 5>{1, 2, 3, 4, 5}));

  e.SelectedButton = 7;
  std::vector<uint8_t> zoomed = Page();
  ZoomCommand();
  EXPECT_EQ(e.ZoomLevel, 1);
  EXPECT_EQ(e.SelectedButton, 1);
  EXPECT_EQ(Program().ZoomHistory[2], (std::array<int32_t, 2>{0, 0}));
  EXPECT_EQ(Cells(21, 46, 4), "Play");
  std::vector<uint8_t> after = Page();
  EXPECT_TRUE(std::equal(zoomed.begin(), zoomed.begin() + 640 * 257, after.begin()))
      << "the view is left as it was";
}

TEST_F(ZoomTest, ASixtyFifthLevelIsRefusedLikeAZoomAtOneBytePerColumn) {
  OpenSilence({});
  EditorState& e = Editor();
  e.MarkA = 100;
  e.MarkB = 1500;
  e.Zoomed = true;
  e.ZoomLevel = 64;
  e.ZoomStep = 3;
  e.SelectedButton = 5;
  ZoomCommand();
  EXPECT_EQ(e.ZoomLevel, 64);
  EXPECT_EQ(e.SelectedButton, 1);
  EXPECT_EQ(e.ZoomStep, 3);
  EXPECT_EQ(e.MarkB, 1500);
}

TEST_F(ZoomTest, AShortRangeGrowsTo640BytesAndDrawsNothingPastTheEnd) {
  OpenSilence({});
  EditorState& e = Editor();
  e.MarkA = 1800;
  e.MarkB = 1900;
  EXPECT_EQ(ZoomIn(), 640);
  EXPECT_EQ(e.MarkB, 2440);
  EXPECT_EQ(e.ZoomStep, 1);
  // Offset 1999 (the terminator, 0) is the 200th position; the file ends there.
  ExpectDots({{199, 128, 15}, {199, 100, kBackground}, {200, 6, 12}, {200, 256, 12}});
  for (int x = 201; x <= 639; x++) {
    ASSERT_EQ(Pixel(x, 100), kBackground) << x;
    ASSERT_EQ(Pixel(x, 6), kBackground) << x;
  }
}

TEST_F(ZoomTest, RowNineteenShowsItsTextsWholeAfterZoomAndUnZoom) {
  // Loud samples, whose bars reach the bottom of the view under the labels.
  Bytes data(2000 - 33);
  for (size_t i = 0; i < data.size(); i++) data[i] = i % 2 ? 0 : 255;
  int16_t handle = OpenSound(VocHeaderBytes(10000, 1), data, "$$UNTIT.VOC");
  ASSERT_GT(handle, 0);
  ClearWaveArea();
  DrawWaveform(handle);
  EditorState& e = Editor();
  e.ShortName = "BIRD.WAV";
  e.FirstMarking = {400, 1400, 40, 10, 10};
  e.MarkA = 400;
  e.MarkB = 1400;
  ZoomCommand();
  EXPECT_EQ(Cells(19, 64, 15), "      ZOOM  1:1");
  EXPECT_TRUE(ShownWhole(Video(), 70, 19, 9)) << "ZOOM  1:1";
  EXPECT_TRUE(ShownWhole(Video(), 1, 19, 8)) << "BIRD.WAV";
  UnZoom();
  EXPECT_EQ(Cells(19, 66, 13), std::string(10, ' ') + "1:3");
  EXPECT_TRUE(ShownWhole(Video(), 76, 19, 3)) << "1:3";
  EXPECT_TRUE(ShownWhole(Video(), 1, 19, 8)) << "BIRD.WAV";
}

TEST_F(ZoomTest, UnZoomStepsBackOneLevel) {
  OpenSilence({});
  EditorState& e = Editor();
  e.MarkA = 100;
  e.MarkB = 1500;
  ZoomCommand();
  ASSERT_EQ(e.ZoomStep, 2);
  e.MarkA = 500;
  e.MarkB = 1300;
  ZoomCommand();
  ASSERT_EQ(e.ZoomLevel, 2);
  e.BlockFileValid = true;
  UnZoom();
  EXPECT_EQ(e.ZoomLevel, 1);
  EXPECT_TRUE(e.Zoomed);
  EXPECT_EQ(e.MarkA, 100);
  EXPECT_EQ(e.MarkB, 1500);
  EXPECT_EQ(e.ZoomStep, 2);
  EXPECT_FALSE(e.BlockFileValid);
  EXPECT_EQ(Cells(22, 25, 7), "   1400");
  EXPECT_EQ(Cells(24, 25, 7), "  0.140");
  EXPECT_EQ(Cells(19, 64, 15), "      ZOOM  1:2");
}

TEST_F(ZoomTest, UnZoomFromTheFirstLevelReturnsToTheFirstMarking) {
  struct Case {
    const char* what;
    int32_t firstB;
    bool blockFileKept;
  };
  // A first marking shorter than 640 bytes grows when zoomed: its block file is then stale.
  for (const Case& c : {Case{"grown", 1000, false}, Case{"unchanged", 1400, true}}) {
    SCOPED_TRACE(c.what);
    OpenSilence({});
    std::vector<uint8_t> fullView = Page();
    EditorState& e = Editor();
    e.FirstMarking = {400, c.firstB, 40, 10, 10};
    e.MarkA = 400;
    e.MarkB = c.firstB;
    ZoomCommand();
    ASSERT_EQ(e.ZoomLevel, 1);
    e.BlockFileValid = true;
    UnZoom();
    EXPECT_EQ(e.ZoomLevel, 0);
    EXPECT_FALSE(e.Zoomed);
    EXPECT_EQ(e.ZoomStep, 0);
    EXPECT_EQ(e.MarkA, 400);
    EXPECT_EQ(e.MarkB, c.firstB);
    EXPECT_EQ(e.BlockFileValid, c.blockFileKept);
    EXPECT_EQ(e.PlayStartColumn, 10);
    EXPECT_EQ(e.ViewDuration, e.PlayingTime);
    EXPECT_EQ(Cells(19, 64, 15), std::string(12, ' ') + "1:3");
    // The marks at 10 and 40 with the box between them, over the full view from the cache.
    ExpectDots({{10, 100, 1}, {11, 100, 1}, {40, 100, 1}, {41, 100, 1}, {25, 5, 1},
                       {25, 6, 1}, {25, 255, 1}, {25, 256, 1}, {25, 100, kBackground},
                       {9, 100, kBackground}});
    for (int y = 0; y <= 256; y++) {
      ASSERT_EQ(Pixel(100, y), fullView[size_t(y * 640 + 100)]) << y;
    }

    e.SelectedButton = 6;
    UnZoom();
    EXPECT_EQ(e.ZoomLevel, 0);
    EXPECT_EQ(e.SelectedButton, 1);
    EXPECT_EQ(e.MarkB, c.firstB);
  }
}

TEST_F(WaveformTest, TheOverviewShowsTheCacheWithTheBlockAndClosesOnAKeyOrAClick) {
  // 100 bytes a column: loud in columns 1 to 320, silent after; the block is 100..200.
  Bytes data(64000 - 33, 128);
  for (size_t i = 0; i < 32000; i++) data[i] = 0;
  for (bool byClick : {false, true}) {
    SCOPED_TRACE(byClick ? "click" : "key");
    DrawFullView(VocHeaderBytes(10000, 1), data);
    Editor().MarkA = 10000;
    Editor().MarkB = 20000;
    Editor().ShortName = "SHORT.WAV";
    std::vector<uint8_t> before = Page();
    std::vector<uint8_t> shown;
    std::vector<std::string> rows;
    pc::Video* video = &Video();
    uint64_t now = Front().NowMicros();
    Front().Schedule(now + 50000, [&, video](host::EventSink& s) {
      shown = video->pages[0];
      rows = s.TextRows();
      if (byClick) {
        s.OnMouseButton(host::MouseButton::Left, true, 300, 300);
      } else {
        host::KeyEvent key;
        key.key = host::Key::Character;
        key.character = U'x';
        s.OnKey(key);
      }
    });
    if (byClick) {
      Front().Schedule(now + 90000, [](host::EventSink& s) {
        s.OnMouseButton(host::MouseButton::Left, false, 300, 300);
      });
    }
    FullView();
    ASSERT_FALSE(shown.empty()) << "the overview waited";
    EXPECT_EQ(rows[18].substr(0, 22), " FULL VIEW            ");
    auto at = [&](int x, int y) { return int(shown[size_t(y * 640 + x)]); };
    // Loud bars run from y 72 to 179 (6 and 256 scaled), the block's in colour 12.
    EXPECT_EQ(at(50, 100), 10);
    EXPECT_EQ(at(50, 72), 12);
    EXPECT_EQ(at(50, 179), 12);
    EXPECT_EQ(at(50, 124), 15);
    EXPECT_EQ(at(150, 100), 12);
    EXPECT_EQ(at(150, 124), 15);
    // Silence is a dot on the centre; the shade marks the block, the grid lines are there.
    EXPECT_EQ(at(400, 124), 15);
    EXPECT_EQ(at(400, 100), 3);
    EXPECT_EQ(at(400, 97), 7);
    EXPECT_EQ(at(400, 151), 7);
    // Window 6 is gone and the screen beneath is back; row 19 shows the short name.
    std::vector<uint8_t> after = Page();
    EXPECT_TRUE(std::equal(before.begin(), before.begin() + 640 * 252, after.begin()));
    EXPECT_EQ(Cells(19, 1, 25), "SHORT.WAV" + std::string(16, ' '));
  }
}

TEST_F(WaveformTest, AClickQuickerThanAPollClosesTheOverview) {
  DrawFullView(VocHeaderBytes(10000, 1), Bytes(64000 - 33, 128));
  uint64_t start = Front().NowMicros();
  Front().Schedule(start + 50000, [](host::EventSink& s) {
    s.OnMouseButton(host::MouseButton::Left, true, 300, 300);
    s.OnMouseButton(host::MouseButton::Left, false, 300, 300);
  });
  // Should the click be lost, a key ends the wait all the same, two seconds later.
  Front().Schedule(start + 2000000, [](host::EventSink& s) {
    host::KeyEvent key;
    key.key = host::Key::Escape;
    s.OnKey(key);
  });
  FullView();
  EXPECT_LT(Front().NowMicros() - start, 1000000u);
}

// A packed sound and its unpacked twin: a slow tone whose loudness swells and fades, so that
// the bars change from column to column, packed with each packing.
class PackedWaveformTest : public WaveformTest {
 protected:
  static constexpr size_t kSamples = 100000;

  static Bytes Swell() {
    Bytes samples;
    for (size_t i = 0; i < kSamples; i++) {
      double t = double(i);
      double loudness = 70.0 + 40.0 * std::sin(2.0 * std::numbers::pi * t / 37000.0);
      samples.push_back(uint8_t(std::lround(128.0 + loudness * std::sin(2.0 * std::numbers::pi * t / 1000.0))));
    }
    return samples;
  }

  // Writes the twin as "TWIN.VOC" and its packing by `packByte` as "PACKED.VOC".
  void WriteTwins(uint8_t packByte) {
    CloseFile(OpenSound(VocHeaderBytes(11025, 1), Swell(), "TWIN.VOC"));
    NoProgress none;
    ASSERT_EQ(PackSound("TWIN.VOC", packByte, none), EditOutcome::Written);
    Put("PACKED.VOC", Get(kEditFile));
  }

  // Makes `name` the sound being edited, with the facts the editor reads from it.
  void Edit(const std::string& name) {
    Bytes file = Get(name);
    Editor().CurrentFile = name;
    ComputeSoundFacts(Bytes(file.begin(), file.begin() + std::min<size_t>(file.size(), 2040)),
                      int32_t(file.size()));
  }

  std::vector<std::array<int16_t, 5>> DrawnFullView(const std::string& name) {
    Edit(name);
    ClearWaveArea();
    DrawWaveform(OpenFile(name));
    return Program().ColumnCache;
  }

  // The top and bottom rows of each column's bar as drawn (bar and end colours), for a view
  // whose bars stay clear of the zoom label at the bottom.
  std::vector<std::array<int, 2>> BarExtents() {
    std::vector<std::array<int, 2>> extents(640, std::array<int, 2>{128, 128});
    for (int x = 1; x <= 639; x++) {
      for (int y = 6; y <= 250; y++) {
        int colour = Pixel(x, y);
        if (colour != 10 && colour != 12) continue;
        auto& [top, bottom] = extents[size_t(x)];
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    }
    return extents;
  }

  static int Samples(uint8_t packByte) { return packByte == kPackAdpcm4 ? 2 : packByte == kPackAdpcm26 ? 3 : 4; }
};

// ADPCM is lossy, and a packed byte's first sample can lie a sample or so from the twin's.
constexpr int kPackedTolerance = 4;

const uint8_t kPackBytes[] = {kPackAdpcm4, kPackAdpcm26, kPackAdpcm2};

TEST_F(PackedWaveformTest, TheFullViewOfPackedSoundShowsTheSoundOfItsUnpackedTwin) {
  for (uint8_t packByte : kPackBytes) {
    SCOPED_TRACE(int(packByte));
    WriteTwins(packByte);
    auto twin = DrawnFullView("TWIN.VOC");
    auto packed = DrawnFullView("PACKED.VOC");
    ASSERT_EQ(Editor().PackFactor, float(Samples(packByte)));
    ASSERT_GT(Editor().FileLength, 32 + 8192 * 2) << "several chunks of codes";
    int lowest = 256, highest = 0;
    for (int x = 1; x <= 639; x++) {
      SCOPED_TRACE(x);
      lowest = std::min<int>(lowest, twin[size_t(x)][1]);
      highest = std::max<int>(highest, twin[size_t(x)][1]);
      ASSERT_NEAR(packed[size_t(x)][1], twin[size_t(x)][1], kPackedTolerance);
      ASSERT_NEAR(packed[size_t(x)][2], twin[size_t(x)][2], kPackedTolerance);
    }
    EXPECT_GT(highest - lowest, 150) << "the twin's bars differ from column to column";
  }
}

TEST_F(PackedWaveformTest, AZoomedViewInTheMiddleOfTheCodesShowsTheSoundThere) {
  struct Case {
    int32_t codeBytes;  // the view's width in stored bytes
  };
  for (uint8_t packByte : kPackBytes) {
    for (Case c : {Case{640}, Case{640 * 7}}) {
      SCOPED_TRACE(std::to_string(packByte) + " over " + std::to_string(c.codeBytes));
      WriteTwins(packByte);
      int f = Samples(packByte);
      EditorState& e = Editor();
      e.Zoomed = true;
      // Past the first chunk of codes: the decoder's state there comes from all before it.
      // Code byte k starts with sample 1 + k * f, which the twin holds at 33 + k * f.
      int32_t k = 9000;
      Edit("TWIN.VOC");
      e.MarkA = 33 + k * f;
      e.MarkB = e.MarkA + c.codeBytes * f;
      ZoomIn();
      auto twin = BarExtents();
      Edit("PACKED.VOC");
      e.MarkA = 33 + k;
      e.MarkB = e.MarkA + c.codeBytes;
      ZoomIn();
      ASSERT_EQ(e.ZoomStep, c.codeBytes / 640);
      auto packed = BarExtents();
      int lowest = 256, highest = 0;
      for (int x = 1; x <= 639; x++) {
        SCOPED_TRACE(x);
        lowest = std::min(lowest, twin[size_t(x)][0]);
        highest = std::max(highest, twin[size_t(x)][0]);
        ASSERT_NEAR(packed[size_t(x)][0], twin[size_t(x)][0], kPackedTolerance);
        ASSERT_NEAR(packed[size_t(x)][1], twin[size_t(x)][1], kPackedTolerance);
      }
      EXPECT_GT(highest - lowest, 20) << "the twin's bars differ from column to column";
    }
  }
}

}  // namespace
