/*
 * Lays out the file window's bottom row of six buttons, names the window's mode, prints the
 * drive's free space on the path row and maps keys to button ids. The shortcut ids 4 to 9 are the
 * same ids the buttons are given, so the caller can treat a shortcut key as a click on that
 * button.
 */
#include "ui/file_screen_buttons.h"

#include <array>

#include "ui/window_kit.h"
#include "util/directory_library.h"
#include "util/thousands.h"

namespace {

constexpr int kButtonRow = 16;
constexpr int kCaptionAttribute = 25;
constexpr int kCaptionFocusAttribute = 31;
constexpr int kFreeLineRow = 3;
constexpr int kFreeLineEnd = 68;
constexpr int kFreeLineAttribute = 31;

struct ButtonPlace {
  int id;
  int column;
  const char* caption;
};

// Ids 4 to 8 sit 10 columns apart from column 10; id 9, the Quit or Cancel button, follows at
// column 60.
constexpr std::array<ButtonPlace, 5> kFirstButtons = {{
    {4, 10, " Play"}, {5, 20, "Record"}, {6, 30, "Utility"}, {7, 40, "Config"}, {8, 50, "Accept"}}};
constexpr int kLastButtonId = 9;
constexpr int kLastButtonColumn = 60;

}  // namespace

void FileScreenButtons(int cancelMode) {
  for (const ButtonPlace& button : kFirstButtons) {
    AddButton(button.id, button.column, kButtonRow);
    SetButtonCaption(button.id, button.caption, kCaptionAttribute, kCaptionFocusAttribute);
  }
  AddButton(kLastButtonId, kLastButtonColumn, kButtonRow);
  SetButtonCaption(kLastButtonId, cancelMode ? "Cancel" : " Quit ", kCaptionAttribute,
                   kCaptionFocusAttribute);
}

std::string SelectCaption(FileWindowMode mode) {
  switch (mode) {
    case FileWindowMode::Select: return "Select";
    case FileWindowMode::Insert: return "Insert";
    case FileWindowMode::MixIn: return "Mix In";
  }
  // Only reached for a value outside the three named modes.
  return "";
}

int DiskFreeLine(const std::string& drive) {
  int number = 0;
  // `& ~0x20` upper-cases the letter, so "c:" and "C" both give 3; an empty drive passes 0.
  if (!drive.empty()) number = (drive[0] & ~0x20) - 'A' + 1;
  int32_t total = 0, free = 0;
  int16_t error = 0;
  DiskSpace(int16_t(number), total, free, error);
  std::string line = " " + ThousandsText(free) + " Free";
  // The text is right-aligned so its last character falls on column 68: a 15-character line starts
  // at 68 - 15 + 1 = 54.
  int column = kFreeLineEnd - int(line.size()) + 1;
  PrintWindowText(5, column, kFreeLineRow, kFreeLineAttribute, line);
  return column;
}

int FileScreenShortcut(int key) {
  switch (key) {
    case kKeyAltP: return 4;
    case kKeyAltR: return 5;
    case kKeyAltU: return 6;
    // Config is on Alt+B. Esc stands for the last button, whichever caption it shows.
    case kKeyAltB: return 7;
    case kKeyAltA: return 8;
    case kKeyEsc: return 9;
    default: return 0;
  }
}
