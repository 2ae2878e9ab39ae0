/*
 * Checks how host key events become the 16-bit codes a DOS program reads from the BIOS, the
 * fifteen-key type-ahead buffer, and the shift-flag word built from the held modifiers. The two
 * helpers build KeyEvents in field order: key, character, ctrl, alt, shift. TestMachine's frontend
 * queues or schedules those events. Each read then pumps them into the keyboard state before
 * returning.
 */
#include "pc/keyboard.h"

#include <gtest/gtest.h>

#include "test_machine.h"

namespace {

// The character field stays 0 for named keys, so Named keys are told apart by `key` alone.
host::KeyEvent Char(char32_t c, bool ctrl = false, bool alt = false, bool shift = false) {
  return {host::Key::Character, c, ctrl, alt, shift};
}
host::KeyEvent Named(host::Key k, bool ctrl = false, bool alt = false, bool shift = false) {
  return {k, 0, ctrl, alt, shift};
}

struct CodeCase {
  const char* what;
  host::KeyEvent key;
  uint16_t code;
};

// Codes with a non-zero low byte are the character itself. Keys with no character give the scan
// code in the high byte and 0 in the low byte, as F1 gives 0x3B00. Ctrl with a letter gives its
// place in the alphabet, 1 to 26, whatever the case. Here ctrl+shift+c gives 3, the same as
// ctrl+c.
TEST(BiosKeyCode, MapsKeysToTheCodesADosProgramReads) {
  const CodeCase cases[] = {
      {"plain letter", Char('a'), 'a'},
      {"shifted letter", Char('A', false, false, true), 'A'},
      {"digit", Char('7'), '7'},
      {"enter", Named(host::Key::Enter), 13},
      {"escape", Named(host::Key::Escape), 27},
      {"space", Named(host::Key::Space), 32},
      {"tab", Named(host::Key::Tab), 9},
      {"shift+tab", Named(host::Key::Tab, false, false, true), 0x0F00},
      {"backspace", Named(host::Key::Backspace), 8},
      {"ctrl+a", Char('a', true), 1},
      {"ctrl+z", Char('z', true), 26},
      {"ctrl+shift+c", Char('C', true, false, true), 3},
      {"alt+p", Char('p', false, true), 0x1900},
      {"alt+q", Char('q', false, true), 0x1000},
      {"alt+m", Char('m', false, true), 0x3200},
      {"alt+1", Char('1', false, true), 0x7800},
      {"f1", Named(host::Key::F1), 0x3B00},
      {"f10", Named(host::Key::F10), 0x4400},
      {"ctrl+f2", Named(host::Key::F2, true), 0x5F00},
      {"shift+f1", Named(host::Key::F1, false, false, true), 0x5400},
      {"alt+f1", Named(host::Key::F1, false, true), 0x6800},
      {"left", Named(host::Key::Left), 0x4B00},
      {"right", Named(host::Key::Right), 0x4D00},
      {"up", Named(host::Key::Up), 0x4800},
      {"down", Named(host::Key::Down), 0x5000},
      {"home", Named(host::Key::Home), 0x4700},
      {"page down", Named(host::Key::PageDown), 0x5100},
      {"delete", Named(host::Key::Delete), 0x5300},
      {"non-ASCII character has no code", Char(U'\u00e9'), 0},
      {"ctrl+digit has no code", Char('5', true), 0},
  };
  for (const CodeCase& c : cases) EXPECT_EQ(pc::BiosKeyCode(c.key), c.code) << c.what;
}

TEST(Keyboard, BufferHoldsFifteenKeysInOrderAndCanBeEmptied) {
  TestMachine t;
  for (char c = 'a'; c <= 'z'; c++) t.frontend.QueueKey(Char(c));
  EXPECT_EQ(pc::ReadKeyCode(), 'a');  // the pump delivers all 26; 15 fit
  for (char c = 'b'; c <= 'o'; c++) EXPECT_EQ(pc::ReadKeyCode(), c);
  // Once the fifteen keys are read, an empty buffer reads 0. Keys p to z never found room.
  EXPECT_EQ(pc::ReadKeyCode(), 0);

  t.frontend.QueueKey(Char('x'));
  t.frontend.QueueKey(Char('y'));
  // Flushing drops keys that were queued but not yet read, so the next read finds nothing.
  pc::FlushKeyboard();
  EXPECT_EQ(pc::ReadKeyCode(), 0);
}

TEST(Keyboard, ShiftFlagsFollowTheHeldModifiers) {
  TestMachine t;
  EXPECT_EQ(pc::ReadKeyboardFlags(), 0);
  // The test expects the modifier fields in order left shift, right shift, ctrl, alt. The next two
  // checks bear this out: the second and third give right shift with ctrl, the first and fourth
  // give left shift with alt.
  t.frontend.Schedule(0, [](host::EventSink& s) { s.OnModifiers({false, true, true, false}); });
  EXPECT_EQ(pc::ReadKeyboardFlags(), pc::kFlagRightShift | pc::kFlagCtrl);
  t.frontend.Schedule(0, [](host::EventSink& s) { s.OnModifiers({true, false, false, true}); });
  EXPECT_EQ(pc::ReadKeyboardFlags(), pc::kFlagLeftShift | pc::kFlagAlt);
}

}  // namespace
