#pragma once
// The position marker, the selection of a block by two marks and block mode, whose
// commands act on the block.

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
