#pragma once
// The live input scope: sweeps of the card's direct input (DSP command 0x20) drawn across
// pixels (155, 44)-(477, 207), one trace for mono or left above right for stereo, until a
// key or a mouse button. It draws on the hidden graphics page and shows it after each sweep.
// It opens window `window` over the area; afterwards page 0 is active and shown and holds
// the last sweep, and the caller closes the window.

// The pixel row of a byte of direct input on the mono trace, and on the left and right
// traces of the stereo scope.
int ScopeMonoY(int value);
int ScopeLeftY(int value);
int ScopeRightY(int value);

void Scope(int readDataPort, int writePort, bool stereo, int window);
