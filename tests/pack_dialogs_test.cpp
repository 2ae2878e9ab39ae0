// The dialogs of packing and unpacking driven by scripted keys and clicks: what they hand
// back and what they show.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "dialog_fixture.h"
#include "ui/pack_dialogs.h"

namespace {

using K = host::Key;

class PackDialogTest : public DialogTest {
 protected:
  // Runs `dialog` after `keys`, with the screen as it stood before the last key in `shown`.
  template <class Dialog>
  auto RunWith(const std::vector<K>& keys, Dialog dialog) {
    Again();
    for (size_t i = 0; i + 1 < keys.size(); i++) Key(keys[i]);
    Snapshot(shown);
    Key(keys.back());
    auto result = dialog();
    closed = pc::TextCellRows(pc::Machine().video);
    return result;
  }
  std::vector<std::string> shown, closed;
};

TEST_F(PackDialogTest, PackGivesThePackingOfTheButton) {
  struct Case {
    std::vector<K> keys;
    std::optional<int> packByte;
  } cases[] = {{{K::Enter}, 1},
               {{K::Tab, K::Enter}, 2},
               {{K::Tab, K::Tab, K::Enter}, 3},
               {{K::Tab, K::Tab, K::Tab, K::Enter}, std::nullopt},
               {{K::Tab, K::Escape}, std::nullopt}};
  for (const Case& c : cases) {
    std::optional<PackMethod> method = RunWith(c.keys, PackDialog);
    EXPECT_EQ(method ? std::optional<int>(method->PackByte) : std::nullopt, c.packByte);
    for (const char* text : {"PACK SOUND FILE", "4 Bit   (2:1)", "2.6 Bit (3:1)", "2 Bit   (4:1)", "Cancel"}) {
      EXPECT_TRUE(Shows(shown, text)) << text;
    }
    EXPECT_FALSE(Shows(closed, "PACK SOUND FILE"));
  }
  // The buttons stand one above the other, two rows apart, under the title on row 6.
  ASSERT_EQ(shown.size(), 25u);
  EXPECT_NE(shown[5].find("PACK SOUND FILE"), std::string::npos);
  size_t column = shown[6].find("4 Bit   (2:1)");
  ASSERT_NE(column, std::string::npos);
  EXPECT_EQ(shown[8].find("2.6 Bit (3:1)"), column);
  EXPECT_EQ(shown[10].find("2 Bit   (4:1)"), column);
  EXPECT_NE(shown[12].find("Cancel"), std::string::npos);
  // A click on a button chooses it as Enter on it does.
  Again();
  ClickCell(int(column) + 3, 11);
  std::optional<PackMethod> clicked = PackDialog();
  ASSERT_TRUE(clicked);
  EXPECT_EQ(clicked->PackByte, 3);
}

TEST_F(PackDialogTest, UnpackGoesOnOnlyFromOk) {
  for (auto [keys, goesOn] : {std::pair{std::vector<K>{K::Enter}, true},
                              {std::vector<K>{K::Tab, K::Enter}, false},
                              {std::vector<K>{K::Escape}, false}}) {
    EXPECT_EQ(RunWith(keys, UnpackDialog).has_value(), goesOn);
    EXPECT_TRUE(Shows(shown, "UnPack File"));
    EXPECT_TRUE(Shows(shown, "- OK -"));
    EXPECT_TRUE(Shows(shown, "Cancel"));
    EXPECT_FALSE(Shows(closed, "UnPack File"));
  }
}

}  // namespace
