/*
 * Shows one section of the help file in window 4. The file is looked for in the current directory,
 * then in the program's data directory, and is read whole and passed through HelpCipher. HelpPages
 * cuts the chosen section into one or two pages. Two pages get [MORE] and [EXIT] hot spots that
 * flip between the pages, while a single page waits for any key or click.
 */
#include "ui/help_viewer.h"

#include "pc/machine.h"
#include "ui/window_kit.h"
#include "util/driver_loading.h"
#include "util/handle_library.h"
#include "util/help_cipher.h"
#include "util/program_directory.h"
#include "util/timing.h"

namespace {

constexpr char kHelpFile[] = "TONMELD.HLP";
constexpr int kWindow = 4;
constexpr int kTextAttribute = 31;
// Pages are written in 120-character pieces, and a page with no '#' is trimmed to whole pieces.
constexpr size_t kPiece = 120;
constexpr int kMore = 1;
constexpr int kExit = 2;
constexpr int kControlRow = 13;
constexpr int kMoreColumn = 44;
constexpr int kExitColumn = 51;
constexpr int kControlWidth = 6;
constexpr int kSettleTicks = 4;

// The help file to read: the current directory's, else the program's own; "" when there is
// neither.
std::string FindHelpFile() {
  if (FileExists(kHelpFile) == 1) return kHelpFile;
  std::string programs = DataDirectory() + kHelpFile;
  return FileExists(programs) == 1 ? programs : "";
}

// Read-only: an installed help file is seldom the user's to write.
std::string ReadHelpText(const std::string& path) {
  std::string text;
  int16_t handle = OpenForReading(path);
  // A failed open gives empty text, which still yields one empty page.
  if (handle <= 0) return text;
  int32_t length = HandleLength(handle);
  if (length > 0) {
    text.assign(size_t(length), '\0');
    ReadBytes(handle, text);
  }
  CloseHandle(handle);
  HelpCipher(text);
  return text;
}

void ShowPage(const std::string& page, bool withControls) {
  SelectWindow(kWindow);
  for (size_t at = 0; at < page.size(); at += kPiece) WriteWindowText(page.substr(at, kPiece));
  if (!withControls) return;
  BeginControls(kWindow, 2, kMore);
  AddHotSpot(kMore, kMoreColumn, kControlRow, kControlWidth, 1);
  PrintWindowText(kWindow, kMoreColumn, kControlRow, kTextAttribute, "[MORE]");
  AddHotSpot(kExit, kExitColumn, kControlRow, kControlWidth, 1);
  PrintWindowText(kWindow, kExitColumn, kControlRow, kTextAttribute, "[EXIT]");
}

void WaitForKeyOrClick() {
  // A close request from the machine also ends the wait.
  while (!pc::Machine().closeRequested) {
    if (ReadKey() != 0) return;
    int buttons = 0, x = 0, y = 0;
    // A button held down counts, and so does a press counted since the last query.
    ReadMouse(buttons, x, y);
    if (buttons != 0) return;
    int status = 0, presses = 0;
    ReadMousePress(0, status, presses, x, y);
    if (presses > 0) return;
  }
}

void RunTwoPages(const std::vector<std::string>& pages) {
  size_t shown = 0;
  for (;;) {
    int id = 0, done = 0, key = 0;
    RunControls(id, done, key);
    if (pc::Machine().closeRequested) return;
    if (done && id == kMore) {
      // `shown` alternates between 0 and 1, so [MORE] flips between the two pages.
      shown = 1 - shown;
      ShowPage(pages[shown], true);
      ShowMouse();
      int buttons = 0, x = 0, y = 0;
      ReadMouse(buttons, x, y);
      WaitTicks(kSettleTicks);
    } else if (done && id == kExit) {
      return;
    } else if (!done && key != 0) {
      return;
    }
  }
}

}  // namespace

std::vector<std::string> HelpPages(const std::string& text, int section) {
  // Text before the first '@' is section 1 (the whole text when there is no '@'). Any other
  // section is what follows the '@', or nothing when there is no '@'.
  size_t at = text.find('@');
  std::string part;
  if (section == 1) {
    part = text.substr(0, at);
  } else if (at != std::string::npos) {
    part = text.substr(at + 1);
  }
  size_t hash = part.find('#');
  // A '#' splits the section into two pages at that point.
  if (hash != std::string::npos) return {part.substr(0, hash), part.substr(hash + 1)};
  size_t whole = part.size() / kPiece * kPiece;
  size_t rest = part.size() - whole;
  // A 250-character section keeps 240 + (10 - 2) = 248 characters; a remainder of 2 or less is
  // dropped, so 242 keeps 240.
  return {part.substr(0, whole + (rest > 2 ? rest - 2 : 0))};
}

void ShowHelp(int section) {
  SelectFont(3);
  std::string path = FindHelpFile();
  if (path.empty()) {
    SetMouseShape(0);
    return;
  }
  OpenWindow(10, 3, 69, 18, 28, kTextAttribute, "HELP SCREEN", true, kWindow);
  HideWindowCursor(kWindow);
  std::vector<std::string> pages = HelpPages(ReadHelpText(path), section);
  // Controls are added only for two pages, matching the choice of loop below.
  ShowPage(pages[0], pages.size() == 2);
  ShowMouse();
  if (pages.size() == 2) {
    RunTwoPages(pages);
  } else {
    WaitForKeyOrClick();
  }
  CloseWindow(kWindow);
  ShowMouse();
}
