// Start-up's pieces that need no screen: the command tail, the card kind and the texts of
// the two error handlers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dos_fixture.h"
#include "startup/initialise.h"
#include "startup/program.h"
#include "test_program.h"
#include "ui/program_exit.h"
#include "util/text.h"

namespace {

// ReadCommandTail finds /I in either letter case, before or after the name, and returns the name
// upper-cased.
TEST(CommandTail, NoCardSwitchAnywhereLeavesTheFileName) {
  struct Case {
    std::string tail, file;
    bool noCard;
  };
  const std::vector<Case> cases = {
      {"", "", false},
      {"  song.voc", "SONG.VOC", false},
      {"/I", "", true},
      {"/i song.voc", "SONG.VOC", true},
      {"song.voc /I", "SONG.VOC", true},
      {"d:\\music\\Take1.voc", "D:\\MUSIC\\TAKE1.VOC", false},
  };
  // TestProgram makes a program current for the ReadCommandTail calls below.
  TestProgram program;
  for (const Case& c : cases) {
    bool noCard = !c.noCard;  // the opposite, so that an untouched flag shows
    std::string tail = ReadCommandTail(c.tail, noCard);
    EXPECT_EQ(TrimText(tail), c.file) << c.tail;
    EXPECT_EQ(noCard, c.noCard) << c.tail;
    EXPECT_TRUE(tail.empty() || tail[0] != ' ') << "leading blanks go: " << c.tail;
  }
}

// Host paths under the folder mapped as drive C become upper-case DOS paths. A word outside every
// drive, or one holding a character a DOS name cannot take, is reported in dropped and leaves the
// tail empty.
TEST(CommandTail, HostPathsBecomeDosPathsWordByWord) {
  ScratchFolder scratch;
  pc::MachineSetup setup;
  setup.drives = "C=" + scratch.Path("c");
  setup.startDirectory = scratch.Path("c");
  TestProgram program(setup);
  struct Case {
    std::vector<std::string> words;
    std::string tail;
    bool noCard;
    std::vector<std::string> dropped;
  };
  const std::vector<Case> cases = {
      {{scratch.Path("c/Sub/Take.voc"), "/i"}, "C:\\SUB\\TAKE.VOC", true, {}},
      // As a file manager passes a file: one word, blanks inside.
      {{scratch.Path("c/My Sounds/Take One.voc")}, "C:\\MY SOUNDS\\TAKE ONE.VOC", false, {}},
      // "/I" inside a path is a folder's name, not the switch.
      {{scratch.Path("c/Input/a.voc")}, "C:\\INPUT\\A.VOC", false, {}},
      {{"song.voc", "/I"}, "SONG.VOC", true, {}},
      // Outside every drive, or with a name DOS cannot hold: left out, never another file.
      {{scratch.Path("elsewhere/x.voc"), "/I"}, "", true, {scratch.Path("elsewhere/x.voc")}},
      {{scratch.Path("c/a|b.voc")}, "", false, {scratch.Path("c/a|b.voc")}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> dropped;
    bool noCard = !c.noCard;
    // DosCommandTail's result is passed back through ReadCommandTail, so the switch and the name
    // are checked as start-up reads them.
    EXPECT_EQ(TrimText(ReadCommandTail(DosCommandTail(c.words, dropped), noCard)), c.tail) << c.words[0];
    EXPECT_EQ(noCard, c.noCard) << c.words[0];
    EXPECT_EQ(dropped, c.dropped) << c.words[0];
  }
}

// SetCardKind cuts dspVersion to its major number and sets the top rate and the title's tail. For
// example, 0x0302 with stereoCapable 0 gives 3, 44 kHz, -1 and "Pro ", but the same version with
// stereoCapable already 1 keeps 1, with 22 kHz and no tail.
TEST(CardKind, FromTheDspVersion) {
  struct Case {
    int dsp;
    int16_t stereoBefore;
    int major, rate;
    int16_t stereoAfter;
    std::string titleTail;
  };
  const std::vector<Case> cases = {
      {0x0405, 0, 4, 44, -1, "16 "}, {0x0302, 0, 3, 44, -1, "Pro "}, {0x0201, 0, 2, 15, 0, ""},
      {0x0105, 0, 1, 44, 0, ""},     {0, 0, 0, 44, 0, ""},           {0x0302, 1, 3, 22, 1, ""},
  };
  for (const Case& c : cases) {
    TestProgram program;
    Program().TitleLine = "T ";
    Program().Card.dspVersion = c.dsp;
    Program().Card.stereoCapable = c.stereoBefore;
    SetCardKind();
    EXPECT_EQ(Program().Card.dspVersion, c.major) << c.dsp;
    EXPECT_EQ(Program().Card.MaxRateKHz, c.rate) << c.dsp;
    EXPECT_EQ(Program().Card.stereoCapable, c.stereoAfter) << c.dsp;
    EXPECT_EQ(Program().TitleLine, "T " + c.titleTail) << c.dsp;
    const auto& labels = Program().RecordingRateLabels;
    ASSERT_EQ(int(labels.size()), kRecordingRateLabelsBound + 1);
    // There is one label for each kHz from the top rate down to 4, which makes rate - 3 labels. At
    // 15 kHz that is 12, with "  4,000 " at index 11 and "  5,000 " at 10.
    int count = c.rate - 3;
    EXPECT_EQ(labels[0], (c.rate == 15 ? " 15,000 " : c.rate == 22 ? " 22,000 " : " 44,000 "));
    EXPECT_EQ(labels[size_t(count - 1)], "  4,000 ");
    EXPECT_EQ(labels[size_t(count - 2)], "  5,000 ");
    // The vector always has kRecordingRateLabelsBound + 1 entries, so the slot after the last
    // label is checked for blank only when such a slot exists.
    if (count <= kRecordingRateLabelsBound) {
      EXPECT_EQ(labels[size_t(count)], "");
    }
  }
}

// The early and abort handlers word the same error codes differently. AbortFileLine shows
// $$UNTIT.VOC, in any letter case and folder, as UNTITLED, and cuts other paths to 30 characters.
TEST(ErrorHandlers, Texts) {
  EXPECT_EQ(EarlyErrorLine(kErrorInternal), "Error  51  Encountered.");
  EXPECT_EQ(EarlyErrorLine(kErrorOutOfMemory), "Not Enough 640K Memory Free");
  EXPECT_EQ(AbortErrorLine(kErrorInternal), "Error Number 51 Encountered");
  EXPECT_EQ(AbortErrorLine(kErrorOutOfMemory), "OUT OF MEMORY");
  EXPECT_EQ(AbortFileLine("$$UNTIT.VOC"), "UNTITLED");
  EXPECT_EQ(AbortFileLine("C:\\WORK\\$$untit.voc"), "UNTITLED");
  EXPECT_EQ(AbortFileLine("C:\\SOUNDS\\TAKE.VOC"), "C:\\SOUNDS\\TAKE.VOC");
  EXPECT_EQ(AbortFileLine("C:\\A-VERY-LONG-FOLDER-NAME\\ANOTHER\\TAKE.VOC"), "C:\\A-VERY-LONG-FOLDER-NAME\\ANO");
}

}  // namespace
