// The block tools' list and parameter dialogs driven by keys: the parameter text each one
// returns, and the number format the texts use.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "block_fixture.h"
#include "ui/block_tools_menu.h"

namespace {

// Keys holds no state of its own. Each call starts its timing again at 100 ms, so one call per
// dialog run is enough.
class BlockToolsMenuTest : public BlockScreenTest {
 protected:
  // Queues keys 30 ms apart from 100 ms on: characters as typed, and "\n" Enter, "\t" Tab,
  // "\x1b" Esc, ">" Right, "<" Left, "}" End.
  void Keys(const std::string& keys) {
    uint64_t at = 100 * kMs;
    for (char ch : keys) {
      switch (ch) {
        case '\n': Key(host::Key::Enter, at); break;
        case '\t': Key(host::Key::Tab, at); break;
        case '\x1b': Key(host::Key::Escape, at); break;
        case '>': Key(host::Key::Right, at); break;
        case '<': Key(host::Key::Left, at); break;
        case '}': Key(host::Key::End, at); break;
        default: Type(std::string(1, ch), at); break;
      }
      // The 30 ms gap applies to every key, Enter and Esc included, so a string of n keys spans
      // from 100 ms to 100 + 30·(n−1) ms.
      at += 30 * kMs;
    }
  }
};

// Each case types its keys into the list and any dialog that follows, then compares the returned
// text. Empty means nothing was chosen. The echo expectations show the delay held between 60 and
// 400 ("030" gives 60, "900" gives 400) and the volume written over 100 ("999" gives 9.99). In the
// volume cases an increase of "050" gives 1.5, a decrease of "050" gives .5 and a decrease of
// "000" gives 0. A decrease of 150 is not accepted, so Esc is typed to leave.
TEST_F(BlockToolsMenuTest, EachChoiceGivesItsParameterText) {
  struct Case {
    const char* what;
    bool fromMenuBar;
    std::string keys;
    std::string result;
  } cases[] = {
      {"mute", false, "m", "2"},
      {"reverse", false, "r", "3"},
      {"accelerate", false, "a", "7"},
      {"decelerate", true, "d", "8"},
      {"exit", false, "x", ""},
      {"esc", false, "\x1b", ""},
      {"the menu bar's list has no exit", true, "x\x1b", ""},
      {"arrows do not leave the list", false, "<>m", "2"},
      {"loop confirmed at once: two passes", false, "l\t\n", "11"},
      {"loop moved to the end", false, "l}\t\n", "19"},
      {"loop cancelled", false, "l}\t\t\n", ""},
      {"pitch left in the middle does nothing", false, "p\t\n", ""},
      {"pitch one step up", false, "p>\t\n", "46"},
      {"pitch down to the bottom", true, "p<<<<\t\n", "41"},
      {"echo", false, "e250\n050\n", "5250*.5"},
      {"echo volume first", false, "e\t050\n250\n", "5250*.5"},
      {"echo delay raised to 60", false, "e030\n050\n", "560*.5"},
      {"echo delay cut to 400", false, "e900\n100\n", "5400*1"},
      {"echo volume above 100", false, "e250\n999\n", "5250*9.99"},
      {"echo esc", false, "e250\n\x1b", ""},
      {"volume increase", false, "vI\n050\n", "6I1.5"},
      {"volume decrease", false, "vD\n050\n", "6D.5"},
      {"volume small letter", false, "vi\n050\n", "6I1.5"},
      {"volume amount first", false, "v\t050\nD\t", "6D.5"},
      {"volume decrease of 150 is refused", false, "vD\n150\n\x1b", ""},
      {"volume decrease of 0", false, "vD\n000\n", "6D0"},
  };
  // The cases run one after another on a single fixture, so each one must leave the input queue
  // empty for the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Keys(c.keys);
    EXPECT_EQ(BlockToolsMenu(c.fromMenuBar), c.result);
    // Nothing of the dialog is left waiting.
    while (!Front().Idle()) ReadKey();
    while (ReadKey() != 0) {
    }
  }
}

// The list's position depends only on fromMenuBar. The menu bar's copy sits higher and further
// left and leaves out Exit.
TEST_F(BlockToolsMenuTest, TheListStandsWhereItsCallerWantsIt) {
  struct Case {
    bool fromMenuBar;
    int row, column;
    std::string text;
  } cases[] = {
      {false, 9, 50, "  Loop"},  // under the title "TOOLS" at column 49, row 8
      {true, 2, 25, "  Loop"},   // straight under the menu bar's TOOLS title
  };
  for (const Case& c : cases) {
    std::vector<std::string> rows;
    // The rows are captured from inside the run, at the same 100 ms as the Esc, because once
    // BlockToolsMenu returns, the list's text is no longer there to read.
    Front().Schedule(Now() + 100 * kMs, [&rows](host::EventSink& s) { rows = s.TextRows(); });
    Keys("\x1b");
    BlockToolsMenu(c.fromMenuBar);
    ASSERT_EQ(rows.size(), 25u);
    // Rows and columns in the cases count from 1, hence the −1 on both before indexing.
    EXPECT_EQ(rows[size_t(c.row - 1)].substr(size_t(c.column - 1), c.text.size()), c.text) << c.fromMenuBar;
    bool exitShown = false;
    // Any row containing "  Exit" counts, so the check does not depend on where the entry sits.
    for (const std::string& row : rows) exitShown = exitShown || row.find("  Exit") != std::string::npos;
    EXPECT_EQ(exitShown, !c.fromMenuBar);
  }
}

// The expected texts drop the leading zero (.5, -.5), drop trailing zeros (2.0 gives "2"), and
// keep 0 as "0".
TEST(ParameterNumber, ShortestDecimalWithoutLeadingZero) {
  struct Case {
    float value;
    const char* text;
  } cases[] = {{0.5f, ".5"}, {1.5f, "1.5"}, {9.99f, "9.99"}, {2.0f, "2"},     {0.0f, "0"},
               {1.33f, "1.33"}, {250.0f, "250"}, {0.01f, ".01"}, {-0.5f, "-.5"}};
  for (const Case& c : cases) EXPECT_EQ(ParameterNumber(c.value), c.text) << c.value;
}

}  // namespace
