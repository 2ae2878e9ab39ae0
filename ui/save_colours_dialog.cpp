/*
 * Asks whether to save the screen colours and, on OK, writes PaletteColours to the file named by
 * ConfigurationFileToWrite. When preparing or writing that file fails, ConfigurationNotSavedNotice
 * says so and fits the path into one screen line.
 */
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

void ConfigurationNotSavedNotice(const std::string& what, const std::string& path) {
  constexpr size_t kWidest = 78;  // the notice's frame takes the two columns left
  std::string front = "  Could not write " + what + " to ";
  std::string back = "  ";
  std::string place = path.empty() ? "TONMELD.CFG" : path;
  size_t room = kWidest - front.size() - back.size();
  // With "the colours", the front takes 33 columns and the back 2, leaving 43 columns, so a
  // 60-character path keeps its last 40 after "...".
  if (place.size() > room) place = "..." + place.substr(place.size() - (room - 3));
  TimedNotice(front + place + back);
}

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
    // Esc leaves save false, the same as Cancel.
    if (key == kKeyEsc) break;
    if (done && (id == kOk || id == kCancel)) {
      save = id == kOk;
      break;
    }
  }
  CloseWindow(kDialogWindow);
  if (!save) return;
  // The program goes on with the colours on screen when they cannot be kept.
  std::string path = ConfigurationFileToWrite();
  if (!PrepareConfigurationFile(path) || !WriteConfigColours(path, PaletteColours())) {
    ConfigurationNotSavedNotice("the colours", path);
  }
}
