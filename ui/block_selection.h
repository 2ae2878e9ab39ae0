#pragma once
// The position marker, the selection of a block by two marks and block mode, whose
// commands act on the block.

// The mouse of one editor or block-mode event into EditorState MouseButtons, MouseX and
// MouseY: the pointer where it is; the right button while held or when pressed since the
// last event; the left button only when pressed since the last event. So a quick click
// between two polls is not lost, and a press from before (the one that opened the editor,
// say) starts nothing.
void ReadEventMouse();
// Drops the presses not yet read: they were made before the screen that now reads them.
void ForgetMousePresses();
// Run in each event after the controls and the mouse were read: Space and the arrows put
// the marker (a right press), "m" starts or finishes a block at it (a left press), a right
// press puts it where the pointer is. May change the event's mouse buttons and position
// (EditorState MouseButtons, MouseX, MouseY).
void HandlePositionMarker();
// Marks a block from a left press in the waveform and runs block mode on it; returns when
// block mode ends, with the full view painted again.
void SelectBlock();
// The commands on a marked block until one of them ends block mode. True when a left press
// in a zoomed view asks for a new selection inside that view instead.
bool BlockMode();
