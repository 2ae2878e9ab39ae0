#include "ui/file_cycle.h"

#include "pc/machine.h"
#include "pc/video.h"
#include "records/program_state.h"
#include "soundfile/work_files.h"
#include "ui/file_lists.h"
#include "ui/file_screen.h"
#include "ui/no_card_notice.h"
#include "ui/open_editor.h"
#include "ui/program_exit.h"
#include "ui/record_dialog.h"
#include "ui/waveform.h"
#include "ui/window_kit.h"
#include "util/alert_sound.h"
#include "util/speaker.h"
#include "util/text.h"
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
      if (PrepareChosenFile(name, FileWindowMode::Select)) {
        // The no-card notice has been seen: coming back from the editor must not show it again.
        p.FirstPass = 0;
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
    // Nothing of a sound left, nor of the dialogs over it, stays around the file window.
    ClearEmptyWaveArea();
    DrawTitleScreen();
    if (!p.Card.CardPresent && p.FirstPass) NoCardNotice();
    p.Editor.BarPage = p.DefaultsTable[5];

    p.AbortHandlerActive = true;
    SelectFont(1);
    SetWindowColour(1, 15 + 16 * 3);
    SetWindowCursor(1, 2, 22);

    std::string name = CommandLineFile();
    if (name.empty()) {
      // What the editor asked for on leaving; the wave area is already clear.
      EditorState& editor = p.Editor;
      if (editor.RecordRequested || editor.FileScreenRequested) {
        editor.FileScreenRequested = false;
        if (editor.RecordRequested) {
          editor.RecordRequested = false;
          ShowMouse();
          name = RecordNewSound();
          HideMouse();
        }
      }
      if (name.empty()) {
        // The pointer is hidden between screens; the editor shows its own.
        ShowMouse();
        name = TrimText(FileSelectionScreen(FileWindowMode::Select));
        HideMouse();
      } else {
        p.ShortName = name;
      }
      p.FirstPass = 0;
      if (name.empty()) ExitProgram();
      if (FileExists(name) != 1) {
        Bell();
        continue;
      }
    }

    SelectFont(1);
    SetWindowColour(1, 49);
    p.CurrentFileName = name;
    EditorState& editor = p.Editor;
    editor.CurrentFile = name;
    // An imported sound arrives as the untitled work file; its OriginalFile is already set.
    if (name != kUntitledFile) editor.OriginalFile = name;
    editor.ShortName = p.ShortName;
    editor.ReloadRequested = false;
    OpenEditor();
    // The close box was pressed while the editor was being left some other way.
    if (p.CloseBoxPending) ExitProgram();
  }
}
