#include "ui/save_colours_dialog.h"

#include <cstdint>
#include <string>
#include <vector>

#include "ui/no_card_notice.h"
#include "ui/notices.h"
#include "ui/window_kit.h"
#include "util/handle_library.h"

namespace {

constexpr int kDialogWindow = 7;
constexpr int kOk = 1;
constexpr int kCancel = 2;
constexpr int kPaletteRegisters = 16;

bool WriteColours(const std::string& path) {
  if (FileExists(path) != 1) CreateFile(path);
  int16_t handle = OpenFile(path);
  if (handle <= 0) return false;
  std::vector<uint8_t> words;
  for (int reg = 0; reg < kPaletteRegisters; reg++) {
    int value = GetPaletteRegister(reg);
    words.push_back(uint8_t(value));
    words.push_back(uint8_t(value >> 8));
  }
  bool written = WriteAll(handle, words);
  return CloseWritten(handle) && written;
}

}  // namespace

void SaveColoursDialog() {
  OpenWindow(26, 8, 51, 12, 17, 31, "Save Screen Colors", true, kDialogWindow);
  HideWindowCursor(kDialogWindow);
  BeginControls(kDialogWindow, 2, kOk);
  AddButton(kOk, 4, 1);
  SetButtonCaption(kOk, "- OK -", 25, 31);
  AddButton(kCancel, 14, 1);
  SetButtonCaption(kCancel, "Cancel", 25, 31);
  bool save = false;
  for (;;) {
    int id = 0, done = 0, key = 0;
    RunControls(id, done, key);
    if (key == kKeyEsc) break;
    if (done && (id == kOk || id == kCancel)) {
      save = id == kOk;
      break;
    }
  }
  CloseWindow(kDialogWindow);
  // The program goes on with the colours on screen when they cannot be kept.
  if (save && !WriteColours(ConfigurationFilePath())) {
    TimedNotice("  Could not write the colours to TONMELD.CFG  ");
  }
}
