#pragma once
// The editor's event loop and the dispatch of buttons, keys and menu codes to operations.
#include "startup/editor_state.h"

// The loop after the waveform is drawn; it ends when EndEditLoop holds the escape
// character or LeaveEditor is set.
void RunEditorLoop();
// One pass: the controls and the mouse, control keys, the menu bar, the position marker,
// block selection, the pointer readout, and play or the dispatch.
void EditorEvent();
// The menu code of a control key (Ctrl-A -5, Ctrl-B -8, Ctrl-P 5000, Ctrl-Q -3, Ctrl-R -1,
// Ctrl-S -4, Ctrl-T -2), 0 for any other key code.
int ControlKeyCode(int keyCode);
// Shows what an operation reported: Written is adopted (the editor reopens the new work
// file); WriteFailed shows a notice and keeps the sound and its undo copy.
void AdoptOutcome(EditOutcome outcome);
