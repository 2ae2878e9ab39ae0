#include "ui/file_cycle.h"

#include "pc/machine.h"
#include "pc/video.h"
#include "soundfile/file_error_box.h"
#include "startup/no_card_notice.h"
#include "startup/program.h"
#include "startup/program_state.h"
#include "startup/text_helpers.h"
#include "ui/file_lists.h"
#include "ui/file_screen.h"
#include "ui/window_kit.h"
#include "util/handle_library.h"
#include "util/speaker.h"
#include "util/timing.h"

namespace {

constexpr int kDecorationCell = 12;
constexpr int kDecorationCopies = 13;
constexpr int kBellTone = 4;

// The title band's six lines, top to bottom.
constexpr int kBandColours[] = {11, 11, 1, 1, 1, 11};

// What printing the bell character does on the PC: a short beep on the speaker.
void Bell() { SpeakerTone(kBellTone); }

// The name of a file given on the command line when it can be opened at once, else "".
std::string CommandLineFile() {
  ProgramState& p = Program();
  std::string name;
  if (!p.CommandTail.empty()) {
    std::string tail = TrimText(p.CommandTail);
    if (FileExists(tail) == 1) {
      name = tail;
      if (PrepareChosenFile(name, kFileScreenSelect)) {
        WaitTicks(12);
      } else {
        name.clear();
      }
    }
    p.CommandTail.clear();
  }
  return name;
}

}  // namespace

void DrawTitleScreen() {
  ProgramState& p = Program();
  pc::Video& video = pc::Machine().video;
  HideWindowCursor(1);
  SetWindowColour(1, 49);
  pc::FillBox(video, 6, 263, 633, 344, 3);
  SelectFont(1);
  SetWindowCursor(1, 2, 19);
  for (int i = 0; i < kDecorationCopies; i++) DrawCell(p.IconLibraryHandle, kDecorationCell, 56 + 16 * i, 266);
  for (int i = 0; i < 6; i++) pc::DrawLine(video, 14, 283 + i, 264, 283 + i, kBandColours[i]);
  WriteWindowText(p.TitleLine);
  SelectFont(2);
  SetWindowCursor(1, 2, 21);
  WriteWindowText(p.VersionLine);
}

void RunFileCycle() {
  ProgramState& p = Program();
  for (;;) {
    DrawTitleScreen();
    if (p.Card.CardPresent == 0 && p.FirstPass) NoCardNotice();
    p.Editor.BarPage = p.DefaultsTable[5];

    p.AbortHandlerActive = true;
    SelectFont(1);
    SetWindowColour(1, 15 + 16 * 3);
    SetWindowCursor(1, 2, 22);

    std::string name = CommandLineFile();
    if (name.empty()) {
      // A new recording or the file window asked for by the editor comes with the editor.
      name = TrimText(FileSelectionScreen(kFileScreenSelect));
      p.FirstPass = 0;
      if (name.empty()) ExitProgram();
      if (FileExists(name) != 1) {
        Bell();
        continue;
      }
    }

    SelectFont(1);
    SetWindowColour(1, 49);
    int16_t handle = OpenFile(name);
    if (handle < 1) {
      FileErrorBox(2);
      CloseWindow(4);
      continue;
    }
    p.CurrentFileName = name;
    // The editor takes over here with the open file; until it exists the file is closed
    // again and the cycle goes back to the title screen.
    CloseFile(handle);
  }
}
