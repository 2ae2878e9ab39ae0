#pragma once
// The BIOS keyboard: host keys become the codes a DOS program reads (ASCII for plain keys,
// 1 to 26 for Ctrl+letter, scan code x 256 for Alt+letter, arrows and function keys), kept
// in a small buffer, beside the shift flags of the BIOS data area.
#include <cstdint>
#include <deque>

#include "host/frontend.h"

namespace pc {

// The BIOS type-ahead buffer holds 15 keys; a key pressed while it is full is lost.
constexpr size_t kKeyBufferSize = 15;

// Bits of the BIOS keyboard flags byte (0040:0017).
constexpr uint8_t kFlagRightShift = 0x01;
constexpr uint8_t kFlagLeftShift = 0x02;
constexpr uint8_t kFlagCtrl = 0x04;
constexpr uint8_t kFlagAlt = 0x08;

struct Keyboard {
  std::deque<uint16_t> buffer;
  host::Modifiers held;
};

// The BIOS code of a key, or 0 when a PC keyboard has no code for it.
uint16_t BiosKeyCode(const host::KeyEvent& key);

void KeyboardPress(Keyboard& keyboard, const host::KeyEvent& key);
void KeyboardSetModifiers(Keyboard& keyboard, const host::Modifiers& held);
uint8_t KeyboardFlags(const Keyboard& keyboard);

// On the current machine; each call is a poll and goes through the pump.
// The next key in the buffer, or 0 when none is waiting.
uint16_t ReadKeyCode();
// Empties the type-ahead buffer.
void FlushKeyboard();
// The BIOS keyboard flags byte.
uint8_t ReadKeyboardFlags();

}  // namespace pc
