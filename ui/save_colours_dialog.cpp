#include "ui/save_colours_dialog.h"

#include "ui/colour_keys.h"
#include "ui/notices.h"
#include "ui/window_kit.h"
#include "util/player_config.h"

namespace {

constexpr int kDialogWindow = 7;
constexpr int kOk = 1;
constexpr int kCancel = 2;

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
  if (save && !WriteConfigColours(ConfigurationFilePath(), PaletteColours())) {
    TimedNotice("  Could not write the colours to TONMELD.CFG  ");
  }
}
