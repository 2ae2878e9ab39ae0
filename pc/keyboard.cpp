/*
 * Turns host key events into BIOS keystroke words and serves them from the current machine's
 * keyboard state. BiosKeyCode sends characters through CharacterCode, gives a few named keys fixed
 * codes and looks the rest up in kExtended, where Alt wins over Ctrl and Ctrl over Shift.
 * KeyboardPress queues nonzero codes up to kKeyBufferSize. ReadKeyCode, FlushKeyboard and
 * ReadKeyboardFlags run the pump first, so host input that has arrived reaches the buffer and
 * flags before they are used.
 */
#include "pc/keyboard.h"

#include "pc/machine.h"
#include "pc/pump.h"

namespace pc {
namespace {

// Scan codes of the letter keys a to z on the PC keyboard.
constexpr uint8_t kLetterScan[26] = {
    0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
    0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};

// Extended codes of keys that give no ASCII: plain, Shift, Ctrl, Alt.
struct ExtendedKey {
  host::Key key;
  uint8_t plain, shift, ctrl, alt;
};

constexpr ExtendedKey kExtended[] = {
    {host::Key::F1, 0x3B, 0x54, 0x5E, 0x68},    {host::Key::F2, 0x3C, 0x55, 0x5F, 0x69},
    {host::Key::F3, 0x3D, 0x56, 0x60, 0x6A},    {host::Key::F4, 0x3E, 0x57, 0x61, 0x6B},
    {host::Key::F5, 0x3F, 0x58, 0x62, 0x6C},    {host::Key::F6, 0x40, 0x59, 0x63, 0x6D},
    {host::Key::F7, 0x41, 0x5A, 0x64, 0x6E},    {host::Key::F8, 0x42, 0x5B, 0x65, 0x6F},
    {host::Key::F9, 0x43, 0x5C, 0x66, 0x70},    {host::Key::F10, 0x44, 0x5D, 0x67, 0x71},
    {host::Key::F11, 0x85, 0x87, 0x89, 0x8B},   {host::Key::F12, 0x86, 0x88, 0x8A, 0x8C},
    {host::Key::Up, 0x48, 0x48, 0x8D, 0x98},    {host::Key::Down, 0x50, 0x50, 0x91, 0xA0},
    {host::Key::Left, 0x4B, 0x4B, 0x73, 0x9B},  {host::Key::Right, 0x4D, 0x4D, 0x74, 0x9D},
    {host::Key::Home, 0x47, 0x47, 0x77, 0x97},  {host::Key::End, 0x4F, 0x4F, 0x75, 0x9F},
    {host::Key::PageUp, 0x49, 0x49, 0x84, 0x99}, {host::Key::PageDown, 0x51, 0x51, 0x76, 0xA1},
    {host::Key::Insert, 0x52, 0x52, 0x92, 0xA2}, {host::Key::Delete, 0x53, 0x53, 0x93, 0xA3},
};

uint16_t ExtendedCode(const host::KeyEvent& key) {
  for (const ExtendedKey& e : kExtended) {
    if (e.key != key.key) continue;
    // Alt takes precedence: Ctrl+Alt+F1 picks the Alt column, 0x68, giving 0x6800.
    uint8_t scan = key.alt ? e.alt : key.ctrl ? e.ctrl : key.shift ? e.shift : e.plain;
    // Extended keys put the code in the high byte and leave the low (ASCII) byte 0.
    return uint16_t(scan << 8);
  }
  // Keys missing from the table give 0 and are never queued.
  return 0;
}

uint16_t CharacterCode(const host::KeyEvent& key) {
  char32_t c = key.character;
  bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  if (key.alt) {
    // OR with 0x20 folds upper case to lower: 'Q' becomes 'q', index 16, scan 0x10, so Alt+Q gives
    // 0x1000.
    if (letter) return uint16_t(kLetterScan[(c | 0x20) - 'a'] << 8);
    // Alt+1 to Alt+9 run up from 0x78: Alt+5 gives 0x7C00.
    if (c >= '1' && c <= '9') return uint16_t((0x78 + (c - '1')) << 8);
    if (c == '0') return 0x8100;
    if (c == '-') return 0x8200;
    if (c == '=') return 0x8300;
    return 0;
  }
  if (key.ctrl) {
    // Ctrl+letter gives its control code: Ctrl+C and Ctrl+c both give 3.
    if (letter) return uint16_t((c | 0x20) - 'a' + 1);
    return 0;
  }
  // Plain characters: the PC character set agrees with ASCII below 128.
  return c >= 32 && c < 127 ? uint16_t(c) : 0;
}

}  // namespace

uint16_t BiosKeyCode(const host::KeyEvent& key) {
  switch (key.key) {
    case host::Key::None: return 0;
    case host::Key::Character: return CharacterCode(key);
    case host::Key::Enter: return key.alt ? 0x1C00 : key.ctrl ? 10 : 13;
    case host::Key::Escape: return key.alt ? 0x0100 : 27;
    case host::Key::Space: return key.alt ? 0x3900 : 32;
    case host::Key::Tab:
      if (key.alt) return 0xA500;
      if (key.ctrl) return 0x9400;
      return key.shift ? 0x0F00 : 9;
    case host::Key::Backspace: return key.alt ? 0x0E00 : key.ctrl ? 127 : 8;
    default: return ExtendedCode(key);
  }
}

void KeyboardPress(Keyboard& keyboard, const host::KeyEvent& key) {
  uint16_t code = BiosKeyCode(key);
  // A zero code is never queued, and a full buffer drops the new key while keeping the older ones.
  if (code != 0 && keyboard.buffer.size() < kKeyBufferSize) keyboard.buffer.push_back(code);
}

void KeyboardSetModifiers(Keyboard& keyboard, const host::Modifiers& held) {
  keyboard.held = held;
}

uint8_t KeyboardFlags(const Keyboard& keyboard) {
  const host::Modifiers& m = keyboard.held;
  // Only these four bits are built; every other bit of the byte stays 0.
  return uint8_t((m.rightShift ? kFlagRightShift : 0) | (m.leftShift ? kFlagLeftShift : 0) |
                 (m.ctrl ? kFlagCtrl : 0) | (m.alt ? kFlagAlt : 0));
}

uint16_t ReadKeyCode() {
  // Polling the pump first lets keys pressed since the last poll reach the buffer.
  Pump();
  std::deque<uint16_t>& buffer = Machine().keyboard.buffer;
  if (buffer.empty()) return 0;
  uint16_t code = buffer.front();
  buffer.pop_front();
  return code;
}

void FlushKeyboard() {
  Pump();
  Machine().keyboard.buffer.clear();
}

uint8_t ReadKeyboardFlags() {
  Pump();
  return KeyboardFlags(Machine().keyboard);
}

}  // namespace pc
