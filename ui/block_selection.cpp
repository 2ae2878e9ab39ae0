#include "ui/block_selection.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "card/blaster.h"
#include "card/driver_calls.h"
#include "effects/framework.h"
#include "effects/operations.h"
#include "pc/machine.h"
#include "pc/video.h"
#include "records/program_state.h"
#include "soundfile/voc.h"
#include "soundfile/work_files.h"
#include "ui/block_move.h"
#include "ui/block_tools_menu.h"
#include "ui/button_bar.h"
#include "ui/colour_keys.h"
#include "ui/edit_cycle.h"
#include "ui/editor_screen.h"
#include "ui/external_player.h"
#include "ui/mark_drawing.h"
#include "ui/menus.h"
#include "ui/packed_boxes.h"
#include "ui/playback.h"
#include "ui/save_dialogs.h"
#include "ui/screen_progress.h"
#include "ui/waveform.h"
#include "ui/window_kit.h"
#include "util/alert_sound.h"
#include "util/directory_library.h"
#include "util/pc_access.h"

namespace {

// Keys.
constexpr int kKeyMark = 'm';
constexpr int kColourKeysAbove = 15000;

// Buttons of the block bar.
constexpr int kPlayButton = 1;
constexpr int kToolsButton = 2;
constexpr int kCutButton = 3;
constexpr int kNewButton = 4;
constexpr int kZoomButton = 5;
constexpr int kUnZoomButton = 6;
constexpr int kSaveButton = 7;
constexpr int kMoveButton = 8;

// Mouse buttons as ReadMouse reports them, and as ReadMousePress numbers them.
constexpr int kLeft = 1;
constexpr int kRight = 2;
constexpr int kLeftNumber = 0;
constexpr int kRightNumber = 1;

// Screen geometry.
constexpr int kLastMarkColumn = 638;
constexpr int kRightEdge = 639;
constexpr int kViewWidth = 640;
constexpr int kFirstPointBelow = 257;   // a first press lower down selects nothing
constexpr int kPointerTimeBelow = 259;
constexpr int kMarkerRowsBelow = 255;   // a right press puts the marker only above this
constexpr int kReselectBelow = 251;     // a press in a zoomed view starts a new selection
constexpr int kMenuRowBelow = 16;
constexpr int kCrossPointerFrom = 630;
constexpr int kMarkerLowest = 5, kMarkerHighest = 634;
constexpr int kPanelColour = 3;
constexpr int kScreenBottom = 349;

constexpr int kRefused = 3;
constexpr int kStereo = 2;
const char* const kSecondMarkPrompt = "  Select Second Mark Point ";

EditorState& Editor() { return Program().Editor; }

bool Button(int id) { return Editor().ButtonDone == 1 && Editor().SelectedButton == id; }

void ChooseButton(int id) {
  Editor().SelectedButton = id;
  Editor().ButtonDone = 1;
}

void Fill(int x1, int y1, int x2, int y2) {
  pc::FillBox(pc::Machine().video, x1, y1, x2, y2, kPanelColour);
}

// The pointer may go anywhere again: block mode reaches the menu row and, zoomed, the
// waveform, and the editor's next selection starts in the waveform.
void FreePointer() { SetMouseRangeY(0, kScreenBottom); }

void WaitForLeftRelease() {
  int buttons = 0, x = 0, y = 0;
  do {
    ReadMouse(buttons, x, y);
  } while (buttons & kLeft);
}

struct Presses {
  int count = 0;
  int x = 0, y = 0;  // where the last of them went down
};

// The presses of the button since it was last asked.
Presses PressesOf(int button) {
  int status = 0;
  Presses presses;
  ReadMousePress(button, status, presses.count, presses.x, presses.y);
  return presses;
}

void RightPressAt(int x) {
  EditorState& e = Editor();
  e.MouseButtons = kRight;
  e.MouseX = x;
  e.MouseY = 200;
}

// A mark column: the right edge stands for the end of the sound in the full view.
int MarkColumn(int x, bool fullView) {
  EditorState& e = Editor();
  if (x >= kRightEdge) {
    x = kLastMarkColumn;
    if (fullView) e.MarkToEnd = true;
  }
  return std::max(x, 1);
}

float BlockSeconds(int32_t length) {
  const EditorState& e = Editor();
  if (e.SampleRate <= 0) return 0.0f;
  float seconds = float(length - e.DataOffset) / float(e.SampleRate) * e.PackFactor;
  if (e.FileTypeCode == kStereo) seconds = seconds * 0.51f;
  return seconds;
}

// The second mark's column, or nothing for Esc; `pointerColumn` is where the pointer is
// then. Keys go to the marker on the way, so "m" finishes the block at it.
std::optional<int> SecondPoint(bool fullView, int& pointerColumn) {
  EditorState& e = Editor();
  for (;;) {
    // The presses first: the pointer read after them is where the last of them led.
    Presses left = PressesOf(kLeftNumber);
    int buttons = 0, x = 0, y = 0;
    ReadMouse(buttons, x, y);
    pointerColumn = x;
    // A press, however quick, counts where it went down.
    if (left.count > 0) x = left.x, y = left.y;
    if (fullView && x != e.ShownPointerColumn) {
      if (y < kPointerTimeBelow) {
        ShowPointerTime(x);
      } else {
        ClearTimeReadout();
        e.ShownPointerColumn = x;
      }
    }
    if (left.count > 0) return x;
    int key = ReadKey();
    if (key == 0) continue;
    if (key == kKeyEsc) return std::nullopt;
    e.KeyCode = key;
    e.ButtonDone = 0;
    e.MouseButtons = buttons;
    e.MouseX = x;
    e.MouseY = y;
    HandlePositionMarker();
    if (e.MouseButtons == kLeft) {
      // "m" has moved the pointer to the marker.
      pointerColumn = e.MouseX;
      return e.MouseX;
    }
  }
}

// The end of a marking: the block limited, its length and time in the readouts, kept there
// until the pointer leaves `pointerColumn`.
void ShowBlock(bool fullView, int pointerColumn) {
  EditorState& e = Editor();
  Fill(345, 276, 620, 335);
  ShowMouse();
  FreePointer();
  // At least a view's width unless the view shows every byte.
  LimitBlock(e.MarkA, e.MarkB, e.DataOffset, e.FileLength, e.FileTypeCode, e.ZoomStep != 1 ? kViewWidth : 0);
  // Kept after the limits, so that UnZoom comes back to the very block that was marked.
  if (fullView) {
    e.FirstMarking = {e.MarkA, e.MarkB, e.FirstMarkColumn, e.SecondMarkColumn,
                      std::min(e.FirstMarkColumn, e.SecondMarkColumn)};
  }
  int32_t length = e.MarkB - e.MarkA;
  ShowBlockLength(length);
  HideMouse();
  ShowTimeReadout(BlockSeconds(length));
  ShowMouse();
  HoldTimeReadout(pointerColumn);
}

enum class Marking { Abandoned, Ended, Marked };

// The two marks and the block between them.
Marking MarkBlock() {
  EditorState& e = Editor();
  SelectFont(3);
  e.BarPage = 0;
  HideWindowCursor(1);
  int status = 0, count = 0, x = 0, y = 0;
  ReadMouseRelease(0, status, count, x, y);
  e.MarkToEnd = false;
  bool byKey = e.KeyCode == kKeyMark;
  bool fullView = e.ZoomLevel == 0;

  int buttons = 0, x1 = 0;
  ReadMouse(buttons, x1, y);
  if (y > kFirstPointBelow) return Marking::Abandoned;
  Fill(302, 276, 632, 335);
  // The sound bar's faces reach left of the status area.
  ClearButtonBar();
  SetMouseRangeX(1, kRightEdge);
  SetMouseRangeY(128, kFirstPointBelow);
  x1 = MarkColumn(x1, fullView);
  DrawMark(x1);
  if (!byKey) WaitForLeftRelease();

  DrawFrame(48, 21, 76, 23, 11, 31, "");
  PrintWindowText(1, 48, 21, 79, kSecondMarkPrompt);
  HideWindowCursor(1);
  SetMouseRangeY(128, kFirstPointBelow);
  SelectFont(3);

  int x2 = 0, pointerColumn = 0;
  for (;;) {
    std::optional<int> point = SecondPoint(fullView, pointerColumn);
    if (!point) {
      e.KeyCode = 0;
      if (fullView) return Marking::Ended;
      // Zoomed: the whole range shown becomes the block.
      HideMouse();
      ZoomIn();
      ShowBlock(false, pointerColumn);
      return Marking::Marked;
    }
    x2 = *point;
    // A press on the first mark's column counts for nothing.
    if (x2 != x1) break;
  }
  x2 = MarkColumn(x2, fullView);
  HideMouse();
  ClearTimeReadout();
  DrawMark(x2);
  int left = std::min(x1, x2), right = std::max(x1, x2);
  DrawBlockBox(left, right);
  e.FirstMarkColumn = x1;
  e.SecondMarkColumn = x2;

  if (fullView) {
    e.ViewDuration = e.PlayingTime;
    e.MarkA = e.BytesPerColumn * (left - 1);
    e.MarkB = e.BytesPerColumn * (right - 1);
  } else {
    e.MarkA = e.MarkA + e.ZoomStep * (left - 1);
    e.MarkB = e.MarkB - e.ZoomStep * (kViewWidth - right);
    e.Zoomed = false;
  }
  e.PlayStartColumn = left;
  if (e.MarkToEnd && fullView) e.MarkB = e.FileLength - 1;
  e.BlockFileValid = false;
  ShowBlock(fullView, pointerColumn);
  return Marking::Marked;
}

// Leaving block mode: the full view again, and the sound bar.
void EndSelection() {
  EditorState& e = Editor();
  if (e.ZoomLevel > 0) {
    e.Zoomed = false;
    if (e.MarkerColumn != 0) ErasePositionMarker(e.MarkerColumn);
  } else {
    e.FirstMarkColumn = std::min(e.FirstMarkColumn, kLastMarkColumn);
    e.SecondMarkColumn = std::min(e.SecondMarkColumn, kLastMarkColumn);
  }
  ClearWaveArea();
  RepaintWaveform(e.FileTypeCode);
  if (e.MarkerColumn != 0) DrawPositionMarker(e.MarkerColumn);
  if (e.ZoomLevel > 0) {
    PrintFullViewZoomLabel();
  } else {
    PrintNameRow();
  }

  e.BlockFileValid = false;
  e.BlockBar = false;
  e.ZoomStep = 0;
  e.ZoomLevel = 0;
  HideMouse();
  ClearBlockLength();
  ResetStatusArea();
  ShowMouse();
  HideWindowCursor(1);
  FreePointer();
  // Block mode has used the key; the editor's dispatch must not see it again.
  e.KeyCode = 0;
}

enum class Next { GoOn, NewPass, Ends, Reselect };

// The block tools' text: Cut ("") or a block tool, run on the block. False when the tool
// is not part of this program yet.
bool RunTool(const std::string& text) {
  EditorState& e = Editor();
  std::optional<OperationRequest> request = BlockToolRequest(text);
  if (!request) {
    AlertSound(kRefused);
    return false;
  }
  LimitBlock(e.MarkA, e.MarkB, e.DataOffset, e.FileLength, e.FileTypeCode);
  ScreenProgress progress;
  EditOutcome outcome;
  if (request->operation->id == OperationId::Cut && CanCutInPlace()) {
    // Already adopted: only the untitled sound's length and header changed.
    outcome = CutInPlace(progress) ? EditOutcome::HeaderChanged : EditOutcome::WriteFailed;
  } else {
    outcome = RunOperation(*request->operation, e.CurrentFile, BlockMarks{e.MarkA, e.MarkB}, request->parameters,
                           progress);
  }
  AdoptOutcome(outcome);
  return true;
}

Next RunToolFrom(const std::string& parameters) { return RunTool(parameters) ? Next::Ends : Next::NewPass; }

// The block, or with Play All in the full view the whole sound; in the full view the
// cursor runs at the whole sound's pace from the block's left column.
void PlayBlock() {
  EditorState& e = Editor();
  HideWindowCursor(1);
  if (!e.BlockFileValid && !MakeBlockFile()) {
    WriteFailedNotice();
    return;
  }
  bool whole = e.ZoomLevel == 0 && e.PlayAll;
  if (!e.ExternalPlayersOff) {
    e.ExternalPlayerRan = RunExternalPlayer(whole ? e.CurrentFile : kEditFile, PlayerPurpose::PlayFromEditor,
                                            e.SampleRate, e.FileTypeCode);
  }
  if (!CardAnswered() || e.ExternalPlayerRan || DriverStart(kDriverStartValue) != 0) return;
  ResetDsp();
  DriverSpeaker(0);
  if (whole) {
    PlaySoundFile(e.CurrentFile, e.PlayingTime, 1, e.FileTypeCode == kTypeVocExtendedStereo, e.LoopPlay);
  } else {
    PlaySoundFile(kEditFile, e.ViewDuration, e.PlayStartColumn, e.FileTypeCode == kTypeVocExtendedStereo, e.LoopPlay);
  }
  DriverEnd();
}

// "SELECT FILE": true for "New File" (edit the saved block), false for "Old File".
bool EditSavedBlock() {
  OpenWindow(26, 8, 51, 12, 17, 31, "SELECT FILE", true, 4);
  BeginControls(4, 2, 1);
  AddButton(1, 4, 1);
  SetButtonCaption(1, "New File", 25, 31);
  AddButton(2, 14, 1);
  SetButtonCaption(2, "Old File", 25, 31);
  int id = 0, done = 0, key = 0;
  do {
    RunControls(id, done, key);
  } while (!done);
  CloseWindow(4);
  return id == 1;
}

void SaveBlock() {
  EditorState& e = Editor();
  FocusControl(kSaveButton);
  HideWindowCursor(1);
  if (!e.BlockFileValid && !MakeBlockFile()) {
    WriteFailedNotice();
    return;
  }
  std::string name = NameSoundDialog();
  SetMouseShape(0);
  if (name.empty()) {
    e.SaveResult = SaveOutcome::Saved;
    ResetStatusArea();
    FocusControl(kNewButton);
    e.ReloadRequested = false;
    e.KeyCode = 0;
    return;
  }
  int16_t error = 0;
  RenameFiles(kEditFile, name, error);
  if (error != 0) {
    // The block stays in the block file; nothing names it, so nothing can be opened.
    RenameFailedNotice();
    return;
  }
  if (EditSavedBlock()) {
    e.CurrentFile = name;
    e.ReloadRequested = true;
  }
}

// The block menu bar while the pointer is on the top row or Shift is held.
Next BlockMenu() {
  EditorState& e = Editor();
  if (!(e.PackFactor < 2.0f && (e.MouseY < kMenuRowBelow || ShiftPressed()))) return Next::GoOn;
  SaveControls();
  std::string text = BlockMenuBar();
  RestoreControls();
  // The bar returns once every button is up again, and its clicks were its own.
  e.MouseButtons = 0;
  ForgetMousePresses();
  if (text.empty()) return Next::NewPass;
  switch (text[0]) {
    case 'B':
      e.PlayAll = text == "B0";
      return Next::NewPass;
    case 'N': ChooseButton(kNewButton); break;
    case 'C': ChooseButton(kCutButton); break;
    case 'S': ChooseButton(kSaveButton); break;
    case 'M': ChooseButton(kMoveButton); break;
    case 'P': ChooseButton(kPlayButton); break;
    case 'K':
      ChooseButton(kMoveButton);
      e.CopyFlag = true;
      break;
    case 'V': FullView(); break;
    default:
      if (text[0] >= '1' && text[0] <= '8') return RunToolFrom(text);
      break;
  }
  return Next::GoOn;
}

// Block mode's commands in their order.
Next Command(int& lastX) {
  EditorState& e = Editor();
  int key = e.KeyCode;
  if (Button(kPlayButton) || key == kKeyAltH) {
    PlayBlock();
    return Next::NewPass;
  }
  if (Button(kZoomButton) || key == kKeyAltZ) {
    ZoomCommand();
    return Next::NewPass;
  }
  if ((Button(kToolsButton) || Button(kMoveButton) || key == kKeyAltT || key == kKeyAltM) && e.PackFactor > 1.0f) {
    // Packed bytes are no samples: neither the tools nor a move may treat them as such.
    PackedNotSupportedBox();
    e.SelectedButton = kPlayButton;
    ResetStatusArea();
    e.KeyCode = key = 0;
  }
  if (Button(kToolsButton) || key == kKeyAltT) {
    SaveControls();
    std::string parameters = BlockToolsMenu(false);
    RestoreControls();
    FocusControl(kToolsButton);
    if (parameters.empty()) return Next::NewPass;
    return RunToolFrom(parameters);
  }
  if (Button(kUnZoomButton) || key == kKeyAltU) {
    UnZoom();
    return Next::NewPass;
  }
  if (Button(kCutButton) || key == kKeyAltC) {
    FocusControl(kCutButton);
    RunTool("");
    return Next::Ends;
  }
  if (Button(kSaveButton) || key == kKeyAltS) {
    SaveBlock();
    return Next::Ends;
  }
  if (Button(kNewButton) || key == kKeyAltN || key == kKeyEsc) {
    FocusControl(kNewButton);
    e.KeyCode = 0;
    return Next::Ends;
  }
  if (Button(kMoveButton) || key == kKeyAltM) {
    MoveOrCopyBlock();
    return Next::Ends;
  }
  if (e.MouseX != lastX) {
    SetMouseShape(e.MouseX < kCrossPointerFrom ? 0 : 1);
    lastX = e.MouseX;
  }
  e.ButtonDone = 0;
  return Next::GoOn;
}

// One pass of block mode from step 2; GoOn means the next pass starts at step 2.
Next BlockPass(int& lastX) {
  ProgramState& p = Program();
  EditorState& e = p.Editor;
  RunControls(e.SelectedButton, e.ButtonDone, e.KeyCode);
  HideWindowCursor(1);
  ReadEventMouse();
  Next next = BlockMenu();
  if (next != Next::GoOn) return next;
  HandlePositionMarker();
  if (e.Zoomed && e.MouseButtons == kLeft && e.MouseY < kReselectBelow) return Next::Reselect;
  if (e.KeyCode > kColourKeysAbove) p.ColourCounter = ColourKeys(p.ColourCounter, p.PaletteSize, e.KeyCode);
  if (e.KeyCode == CtrlKey('P')) {
    e.ExternalPlayersOff = !e.ExternalPlayersOff;
    if (e.ExternalPlayersOff) e.ExternalPlayerRan = false;
  }
  return Command(lastX);
}

}  // namespace

void ReadEventMouse() {
  EditorState& e = Editor();
  ReadMouse(e.MouseButtons, e.MouseX, e.MouseY);
  e.MouseButtons &= ~kLeft;
  // A press counts where it went down, though the pointer may have moved on since.
  for (auto [number, bit] : {std::pair{kRightNumber, kRight}, std::pair{kLeftNumber, kLeft}}) {
    Presses presses = PressesOf(number);
    if (presses.count == 0) continue;
    e.MouseButtons |= bit;
    e.MouseX = presses.x;
    e.MouseY = presses.y;
  }
}

void ForgetMousePresses() {
  for (int number : {kLeftNumber, kRightNumber}) PressesOf(number);
}

void HandlePositionMarker() {
  EditorState& e = Editor();
  bool noButton = e.ButtonDone != 1;
  int key = e.KeyCode;
  if (key == kKeySpace && noButton) RightPressAt(320);
  int x = -1;
  switch (key) {
    case kKeyLeft: x = std::max(e.LastMarkerColumn - 1, kMarkerLowest); break;
    case kKeyRight: x = std::min(e.LastMarkerColumn + 1, kMarkerHighest); break;
    case kKeyDown: x = std::max(e.LastMarkerColumn - 10, kMarkerLowest); break;
    case kKeyUp: x = std::min(e.LastMarkerColumn + 10, kMarkerHighest); break;
    default: break;
  }
  if (x >= 0) {
    RightPressAt(x);
    SetMousePosition(x, 128);
  }
  if ((e.MouseButtons & kRight) && e.MouseX != e.LastMarkerColumn && e.MouseY < kMarkerRowsBelow) {
    e.LastMarkerColumn = e.MouseX;
    if (e.MarkerColumn != 0) ErasePositionMarker(e.MarkerColumn);
    e.MarkerColumn = e.MouseX;
    DrawPositionMarker(e.MarkerColumn);
  }
  if (key == kKeyMark && noButton) {
    e.MouseButtons = kLeft;
    e.MouseX = e.MarkerColumn;
    e.MouseY = 250;
    SetMousePosition(e.MarkerColumn, 250);
  }
  ShowPointerTime(e.MouseX);
}

void SelectBlock() {
  bool first = true;
  for (;;) {
    Marking marking = MarkBlock();
    if (marking == Marking::Abandoned && first) return;
    if (marking != Marking::Marked || !BlockMode()) break;
    first = false;
  }
  EndSelection();
}

bool BlockMode() {
  EditorState& e = Editor();
  int lastX = -1;
  for (;;) {
    HideWindowCursor(1);
    SetWindowColour(1, 31);
    SelectFont(3);
    e.BlockBar = true;
    RebuildButtonBar();
    Next next;
    do {
      next = BlockPass(lastX);
    } while (next == Next::GoOn);
    if (next == Next::Ends) return false;
    if (next == Next::Reselect) return true;
  }
}
