// Pop-up menus run by keys and by the mouse; the screen beneath comes back on closing.
#include <gtest/gtest.h>

#include "kit/kit.h"
#include "kit_test_input.h"

namespace {

const std::vector<std::string> kItems = {"  &New", "  &Save", "-", "  Save &as", "  &Quit"};

// The menu's frame is at column 10, row 3; items are on rows 4 to 8.
MenuResult OpenMenu(const std::string& title = "") {
  return PopUpMenu(10, 3, 31, 30, 241, int(kItems.size()), kItems, title);
}

TEST(KitMenu, KeysMoveOverSeparatorsAndChoose) {
  struct Case {
    std::vector<host::Key> keys;
    MenuResult expected;
  } cases[] = {
      {{host::Key::Enter}, {1, 13, 1}},
      {{host::Key::Down, host::Key::Down, host::Key::Enter}, {4, 13, 1}},  // skips the line
      {{host::Key::Up, host::Key::Enter}, {5, 13, 1}},                     // round to the end
      {{host::Key::End, host::Key::Up, host::Key::Up, host::Key::Enter}, {2, 13, 1}},
      {{host::Key::Escape}, {0, 27, 0}},
      {{host::Key::Down, host::Key::Right}, {0, 0x4D00, 2}},
      {{host::Key::Left}, {0, 0x4B00, 2}},
  };
  for (const Case& c : cases) {
    KitScreen s;
    for (host::Key k : c.keys) s.Key(k);
    MenuResult r = OpenMenu();
    EXPECT_EQ(r.item, c.expected.item);
    EXPECT_EQ(r.key, c.expected.key);
    EXPECT_EQ(r.status, c.expected.status);
  }
}

TEST(KitMenu, HotKeysChooseTheirItemInEitherCase) {
  KitScreen s;
  s.Type("A");
  MenuResult r = OpenMenu();
  EXPECT_EQ(r.item, 4);
  EXPECT_EQ(r.status, 1);
  s.Type("xq");  // x is nobody's key
  EXPECT_EQ(OpenMenu().item, 5);
}

TEST(KitMenu, ClickOnAnItemChoosesItAndAClickOutsideCancels) {
  {
    KitScreen s;
    s.ClickCell(13, 5);  // "Save"
    MenuResult r = OpenMenu();
    EXPECT_EQ(r.item, 2);
    EXPECT_EQ(r.status, 1);
  }
  {
    KitScreen s;
    s.ClickCell(13, 6);  // the separator: nothing
    s.ClickCell(60, 20, 200000);
    MenuResult r = OpenMenu();
    EXPECT_EQ(r.item, 0);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.key, 0);
  }
}

TEST(KitMenu, HoverMovesTheHighlightThatEnterChooses) {
  KitScreen s;
  s.Move(12 * 8, (7 - 1) * 14 + 5, 50000);  // over "Save as" on row 7, after the menu is up
  s.Front().Schedule(s.Now() + 100000, [](host::EventSink& e) {
    host::KeyEvent k;
    k.key = host::Key::Enter;
    e.OnKey(k);
  });
  EXPECT_EQ(OpenMenu().item, 4);
}

TEST(KitMenu, ShowsTitleAndItemsAndCloseRestoresTheScreenBeneath) {
  KitScreen s;
  PrintScreenText(1, 5, 31, std::string(40, 'x'));
  std::vector<std::string> before = pc::TextCellRows(s.machine.machine->video);
  host::Picture pictureBefore = pc::ComposeVisiblePage(s.machine.machine->video);
  s.Key(host::Key::Escape);
  OpenMenu("FILE");  // stays on the screen until closed
  EXPECT_NE(s.Row(3).substr(9, 10).find(" FILE "), std::string::npos) << s.Row(3);
  EXPECT_EQ(s.Row(5).substr(10, 9), "  Save   ");
  ClosePopUpMenu();
  EXPECT_EQ(pc::TextCellRows(s.machine.machine->video), before);
  EXPECT_EQ(pc::ComposeVisiblePage(s.machine.machine->video).pixels, pictureBefore.pixels);
}

}  // namespace
