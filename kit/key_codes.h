#pragma once
// BIOS key codes the controls and menus react to.

namespace kit {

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

}  // namespace kit
