#pragma once
// BIOS key codes: the low byte is the character, or 0 with the scan code in the high byte
// for keys that have no character. The kit's controls use them inside the kit; the screens
// reach them through ui/window_kit.h.

namespace kit {
inline namespace keys {

constexpr int kKeyBackspace = 8;
constexpr int kKeyTab = 9;
constexpr int kKeyEnter = 13;
constexpr int kKeyEsc = 27;
constexpr int kKeySpace = 32;
constexpr int kKeyShiftTab = 0x0F00;
constexpr int kKeyHome = 0x4700;
constexpr int kKeyUp = 0x4800;
constexpr int kKeyPageUp = 0x4900;
constexpr int kKeyLeft = 0x4B00;
constexpr int kKeyRight = 0x4D00;
constexpr int kKeyEnd = 0x4F00;
constexpr int kKeyDown = 0x5000;
constexpr int kKeyPageDown = 0x5100;
constexpr int kKeyInsert = 0x5200;
constexpr int kKeyDelete = 0x5300;

// Ctrl with a letter gives the letter's place in the alphabet.
constexpr int CtrlKey(char letter) { return letter - 'A' + 1; }

// Alt with a letter gives no character, only the letter key's scan code.
constexpr int kKeyAltA = 0x1E00;
constexpr int kKeyAltB = 0x3000;
constexpr int kKeyAltC = 0x2E00;
constexpr int kKeyAltD = 0x2000;
constexpr int kKeyAltE = 0x1200;
constexpr int kKeyAltF = 0x2100;
constexpr int kKeyAltG = 0x2200;
constexpr int kKeyAltH = 0x2300;
constexpr int kKeyAltI = 0x1700;
constexpr int kKeyAltJ = 0x2400;
constexpr int kKeyAltK = 0x2500;
constexpr int kKeyAltL = 0x2600;
constexpr int kKeyAltM = 0x3200;
constexpr int kKeyAltN = 0x3100;
constexpr int kKeyAltO = 0x1800;
constexpr int kKeyAltP = 0x1900;
constexpr int kKeyAltQ = 0x1000;
constexpr int kKeyAltR = 0x1300;
constexpr int kKeyAltS = 0x1F00;
constexpr int kKeyAltT = 0x1400;
constexpr int kKeyAltU = 0x1600;
constexpr int kKeyAltV = 0x2F00;
constexpr int kKeyAltW = 0x1100;
constexpr int kKeyAltX = 0x2D00;
constexpr int kKeyAltY = 0x1500;
constexpr int kKeyAltZ = 0x2C00;

}  // namespace keys
}  // namespace kit
