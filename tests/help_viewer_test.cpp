// The help viewer over a help file the test enciphers, driven by scripted clicks and keys;
// and the help file the build makes from the program's own texts.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "dialog_fixture.h"
#include "ui/help_viewer.h"
#include "util/help_cipher.h"

namespace {

// The help window's frame stands at screen column 10, row 3: its text starts at column 11,
// row 4, and [MORE] and [EXIT] stand on row 16 at columns 54 and 61.
constexpr int kMoreColumn = 55, kExitColumn = 62, kControlRow = 16;
constexpr size_t kTextColumn = 10;

std::string Lines(const std::string& stem, int count) {
  std::string text;
  for (int i = 1; i <= count; i++) text += stem + " " + std::to_string(i) + "\r\n";
  return text;
}

TEST(HelpPages, SectionsAndPagesAreCutAtTheirMarks) {
  struct Case {
    std::string text;
    int section;
    std::vector<std::string> pages;
  };
  const std::string longPage(250, 'x');
  const Case cases[] = {
      {"one\r\n#two\r\n@block\r\n", 1, {"one\r\n", "two\r\n"}},
      {"one\r\n#two\r\n@block\r\n", 2, {"block"}},
      {"main\r\n@first\r\n#second\r\n", 2, {"first\r\n", "second\r\n"}},
      // A one-page section loses its last two characters, also past whole 120-character pieces.
      {longPage + "\r\n@", 1, {longPage}},
      // Exactly whole pieces: nothing is left to drop.
      {std::string(240, 'y') + "@", 1, {std::string(240, 'y')}},
      {"no block section\r\n", 2, {""}},
  };
  for (const Case& c : cases) EXPECT_EQ(HelpPages(c.text, c.section), c.pages) << c.text.substr(0, 20);
}

TEST(HelpCipher, TheSameCallDeciphersAndEachPassOfTheKeyDiffers) {
  std::string plain(60, '\0');
  std::string text = plain;
  HelpCipher(text);
  EXPECT_NE(text, plain);
  // With nothing to hide, the text shows the key bytes: no pass of 15 repeats the one before.
  for (size_t pass = 1; pass < 4; pass++) EXPECT_NE(text.substr(pass * 15, 15), text.substr((pass - 1) * 15, 15));
  HelpCipher(text);
  EXPECT_EQ(text, plain);
}

// The file the build puts beside the program: both sections, each page within the window.
TEST(HelpFile, TheBuiltHelpFileFitsTheWindow) {
  std::string path = (std::filesystem::path(TONMELD_BINARY).parent_path() / "TONMELD.HLP").string();
  ASSERT_TRUE(std::filesystem::exists(path)) << path;
  std::string text = ReadHostFile(path);
  EXPECT_EQ(text.find("MAIN MENUS"), std::string::npos) << "stored enciphered";
  HelpCipher(text);
  ASSERT_NE(text.find('@'), std::string::npos);
  for (int section : {1, 2}) {
    std::vector<std::string> pages = HelpPages(text, section);
    for (const std::string& page : pages) {
      size_t lines = 0;
      for (size_t at = 0; at < page.size(); lines++) {
        size_t end = page.find("\r\n", at);
        if (end == std::string::npos) end = page.size();
        EXPECT_LE(end - at, 58u) << page.substr(at, end - at);
        at = end + 2;
      }
      EXPECT_LE(lines, pages.size() == 2 ? 12u : 14u) << page.substr(0, 60);
    }
  }
  EXPECT_NE(HelpPages(text, 1)[0].find("MAIN MENUS"), std::string::npos);
  EXPECT_NE(HelpPages(text, 2)[0].find("BLOCK EDITING"), std::string::npos);
}

class HelpViewerTest : public DialogTest {
 protected:
  void WriteHelp(std::string text) {
    HelpCipher(text);
    Put("TONMELD.HLP", Bytes(text.begin(), text.end()));
  }
  static std::string Screen() {
    std::string all;
    for (const std::string& row : pc::TextCellRows(pc::Machine().video)) all += row + "\n";
    return all;
  }
};

TEST_F(HelpViewerTest, MoreTurnsThePagesAndAnyOtherKeyCloses) {
  WriteHelp(Lines("LONG FIRST PAGE", 12) + "#" + Lines("SHORT SECOND", 1) + "@" + Lines("BLOCK", 1));
  std::string before = Screen();
  std::vector<std::string> first, second, firstAgain;
  Snapshot(first);
  ClickCell(kMoreColumn, kControlRow);
  Pause(400000);
  Snapshot(second);
  Key(host::Key::Enter);  // Enter completes [MORE], which has the focus
  Pause(400000);
  Snapshot(firstAgain);
  Type("x");
  ShowHelp(1);
  EXPECT_TRUE(Shows(first, "HELP SCREEN"));
  EXPECT_EQ(first[3].substr(kTextColumn, 17), "LONG FIRST PAGE 1");
  EXPECT_EQ(first[14].substr(kTextColumn, 18), "LONG FIRST PAGE 12");
  EXPECT_EQ(first[15].substr(53, 13), "[MORE] [EXIT]");
  EXPECT_EQ(second[3].substr(kTextColumn, 14), "SHORT SECOND 1");
  EXPECT_FALSE(Shows(second, "LONG FIRST PAGE"));
  EXPECT_EQ(second[15].substr(53, 13), "[MORE] [EXIT]");
  EXPECT_TRUE(Shows(firstAgain, "LONG FIRST PAGE 12"));
  EXPECT_EQ(Screen(), before);
}

TEST_F(HelpViewerTest, ExitCloses) {
  WriteHelp(Lines("PAGE ONE", 2) + "#" + Lines("PAGE TWO", 2) + "@");
  ClickCell(kExitColumn, kControlRow);
  ShowHelp(1);
  EXPECT_FALSE(Shows(pc::TextCellRows(pc::Machine().video), "HELP SCREEN"));
}

TEST_F(HelpViewerTest, AOnePageSectionFillsTheWindowAndClosesOnAClickOrAKey) {
  WriteHelp(Lines("MAIN", 1) + "#" + Lines("MORE MAIN", 1) + "@" + Lines("BLOCK LINE", 14));
  for (bool byKey : {true, false}) {
    std::vector<std::string> rows;
    Snapshot(rows);
    if (byKey) {
      Type("q");
    } else {
      ClickCell(40, 20);
    }
    ShowHelp(2);
    ASSERT_EQ(rows.size(), 25u) << "the help was on screen when the script looked";
    EXPECT_EQ(rows[3].substr(kTextColumn, 12), "BLOCK LINE 1");
    EXPECT_EQ(rows[16].substr(kTextColumn, 13), "BLOCK LINE 14");
    EXPECT_FALSE(Shows(rows, "[MORE]"));
    EXPECT_FALSE(Shows(pc::TextCellRows(pc::Machine().video), "HELP SCREEN"));
  }
}

TEST_F(HelpViewerTest, WithoutAHelpFileNothingIsShown) {
  std::string before = Screen();
  ShowHelp(1);
  EXPECT_EQ(Screen(), before);
}

}  // namespace
