// The editor's status panel: the facts read from a sound's header, the labels and values
// printed for them, the readouts, and the status area that holds the button bar.
#include <gtest/gtest.h>

#include <string>

#include "pc/machine.h"
#include "ui/editor_screen.h"
#include "sound_fixtures.h"
#include "view_fixture.h"

namespace {

std::string Padded(const std::string& text, size_t width) {
  return text + std::string(width - text.size(), ' ');
}

TEST(PackFactorOf, GivesSamplesPerStoredByte) {
  struct Case {
    int32_t packing;
    float factor;
  };
  for (Case c : {Case{0, 1.0f}, Case{4, 2.0f}, Case{3, 3.0f}, Case{2, 4.0f}, Case{1, 1.0f},
                 Case{6, 1.0f}, Case{7, 1.0f}, Case{-1, 1.0f}}) {
    EXPECT_EQ(PackFactorOf(c.packing), c.factor) << "packing " << c.packing;
  }
}

class SoundFactsTest : public EditorViewTest {};

TEST_F(SoundFactsTest, PlainStereoAndPackedFilesOfTheSameData) {
  // 10,000 data bytes at 10,000 Hz (a time constant of 156) in each layout.
  Bytes plain = VocHeaderBytes(10000, 1);
  Bytes packed = plain;
  packed[kPlainPackingOffset] = kPackAdpcm4;
  Bytes stereo = VocHeaderBytes(10000, 2);
  struct Case {
    const char* what;
    Bytes header;
    int32_t type, offset, length;
    float pack, time;
  };
  const Case cases[] = {
      {"plain", plain, 0, 32, 10033, 1.0f, 1.0001f},
      {"packed", packed, 0, 32, 10033, 2.0f, 2.0002f},
      {"stereo", stereo, 2, 40, 10041, 1.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes header = c.header;
    header.resize(2040, 0);
    ComputeSoundFacts(header, c.length);
    const EditorState& e = Editor();
    EXPECT_EQ(e.FileTypeCode, c.type);
    EXPECT_EQ(e.DataOffset, c.offset);
    EXPECT_EQ(e.PackFactor, c.pack);
    EXPECT_EQ(e.FileLength, c.length);
    EXPECT_EQ(e.BytesPerColumn, c.length / 640);
    if (c.type == 2) {
      // Half the time of the same bytes in mono at the rate the lead names.
      ASSERT_GT(e.SampleRate, 0);
      EXPECT_FLOAT_EQ(e.PlayingTime, float(10001) / float(e.SampleRate) * 0.5f);
    } else {
      EXPECT_EQ(e.SampleRate, 10000);
      EXPECT_FLOAT_EQ(e.PlayingTime, c.time);
    }
    EXPECT_FLOAT_EQ(e.SecondsPerColumn, e.PlayingTime / 639.0f);
  }
}

TEST_F(SoundFactsTest, ARateOfZeroGivesNoPlayingTimeInsteadOfInfinity) {
  // A new-format lead that names a rate of 0 Hz.
  Bytes header = voc_fixture::Join(
      {voc_fixture::FileHeader(), voc_fixture::NewFormat(0, 8, 1, 0, Bytes(100, 128))});
  header.resize(2040, 0);
  ComputeSoundFacts(header, 5000);
  ASSERT_EQ(Editor().FileTypeCode, kTypeNewMono8);
  ASSERT_EQ(Editor().SampleRate, 0);
  EXPECT_EQ(Editor().PlayingTime, 0.0f);
  EXPECT_EQ(Editor().SecondsPerColumn, 0.0f);
}

class StatusPanelTest : public EditorViewTest {
 protected:
  // The facts of a plain 11,032-byte file at 11,000 Hz.
  void PlainFacts(const std::string& currentFile) {
    EditorState& e = Editor();
    e.CurrentFile = currentFile;
    e.FileTypeCode = 0;
    e.DataOffset = 32;
    e.FileLength = 11032;
    e.SampleRate = 11000;
    e.PlayingTime = float(11032 - 32) / 11000.0f;
    e.BytesPerColumn = 11032 / 640;
  }
};

TEST_F(StatusPanelTest, PrintsTheFactsOfANamedFile) {
  PlainFacts("C:\\SOUNDS\\dog.voc");
  Editor().ShortName = "DOG.WAV";
  PrintStatusPanel(true);
  EXPECT_EQ(Cells(20, 1, 30), Padded(" Editing File: DOG.VOC", 30));
  EXPECT_EQ(Cells(21, 1, 34), Padded(" Size of File: 11032", 34));
  EXPECT_EQ(Cells(22, 1, 33), Padded("  Sample Rate: 11000", 33));
  EXPECT_EQ(Cells(23, 1, 34), Padded(" Playing Time: 1.000", 34));
  EXPECT_EQ(Cells(19, 1, 20), std::string(20, ' '));
  EXPECT_EQ(Editor().ShortName, "");
  EXPECT_EQ(Editor().ZoomLabel, " 1:17");
  // Row 19 comes once the waveform is drawn; " 1:17" ends at column 78.
  PrintNameRow();
  EXPECT_EQ(Cells(19, 1, 20), std::string(20, ' '));
  EXPECT_EQ(Cells(19, 74, 6), " 1:17 ");
}

TEST_F(StatusPanelTest, AnUntitledSoundShowsWhereItCameFrom) {
  PlainFacts("$$untit.voc");
  Editor().ShortName = "BIRD.WAV";
  PrintStatusPanel(true);
  EXPECT_EQ(Cells(20, 16, 9), "UNTITLED ");
  PrintNameRow();
  EXPECT_EQ(Cells(19, 1, 9), "BIRD.WAV ");
  EXPECT_EQ(Editor().ShortName, "BIRD.WAV");
}

TEST_F(StatusPanelTest, ValuesAreRewrittenInPlaceAndOnlyAFirstOpeningFillsTheBox) {
  PlainFacts("C:\\A\\LONGNAME.VOC");
  PrintStatusPanel(true);
  EXPECT_EQ(Pixel(10, 340), 3);
  pc::FillBox(Video(), 6, 263, 633, 343, 9);
  Editor().CurrentFile = "B.VOC";
  Editor().FileLength = 900;
  PrintStatusPanel(false);
  // The label's blanks wipe the longer name and number printed before.
  EXPECT_EQ(Cells(20, 1, 30), Padded(" Editing File: B.VOC", 30));
  EXPECT_EQ(Cells(21, 15, 10), " 900      ");
  EXPECT_EQ(Pixel(10, 340), 9);
}

TEST(EditingFileName, KeepsThePartAfterTheLastBackslashUpperCasedOrSaysUntitled) {
  EXPECT_EQ(EditingFileName("C:\\SOUNDS\\sub\\my.voc"), "MY.VOC");
  EXPECT_EQ(EditingFileName("plain.voc"), "PLAIN.VOC");
  EXPECT_EQ(EditingFileName("C:\\"), "");
  EXPECT_EQ(EditingFileName("$$untit.voc"), "UNTITLED");
}

TEST_F(StatusPanelTest, ReadoutsAndZoomLabels) {
  PlainFacts("X.VOC");
  Editor().SecondsPerColumn = 0.5f;
  ShowBlockLength(700);
  EXPECT_EQ(Cells(22, 25, 7), "    700");
  ClearBlockLength();
  EXPECT_EQ(Cells(22, 25, 11), std::string(11, ' '));

  ShowPointerTime(3);
  EXPECT_EQ(Cells(24, 25, 7), "  1.500");
  // The same column is not printed again.
  PrintScreenText(25, 24, 63, "xxxxxxx");
  ShowPointerTime(3);
  EXPECT_EQ(Cells(24, 25, 7), "xxxxxxx");
  ShowPointerTime(4);
  EXPECT_EQ(Cells(24, 25, 7), "  2.000");
  ClearTimeReadout();
  EXPECT_EQ(Cells(24, 25, 14), "  0.000       ");
  // Once cleared, the column's time comes back when the pointer returns to it.
  ShowPointerTime(4);
  EXPECT_EQ(Cells(24, 25, 7), "  2.000");
  ShowTimeReadout(1234.5f);
  EXPECT_EQ(Cells(24, 25, 7), "%34.500");

  PrintZoomLabel("      ZOOM  1:123");
  EXPECT_EQ(Cells(19, 62, 17), "      ZOOM  1:123");
  PrintFullViewZoomLabel();
  EXPECT_EQ(Cells(19, 62, 17), std::string(13, ' ') + "1:17");
}

TEST_F(StatusPanelTest, ResetStatusAreaClearsItAndBuildsTheBarOfTheMoment) {
  PlainFacts("X.VOC");
  pc::FillBox(Video(), 345, 276, 632, 335, 9);
  Editor().BlockBar = false;
  Editor().BarPage = 1;
  ResetStatusArea();
  EXPECT_EQ(Pixel(631, 334), 3);
  EXPECT_EQ(Cells(21, 46, 6), " Fast ");
  Editor().BlockBar = true;
  ResetStatusArea();
  EXPECT_EQ(Cells(21, 46, 4), "Play");
  EXPECT_EQ(Cells(23, 70, 6), " Move ");
}

}  // namespace
