#pragma once
// The pull-down menu bars on the top screen row: the main bar (File, Options, Tools, Help)
// and the block bar (Block, Options, Tools, Help). Each runs while the pointer stays on
// the row or a Shift key is held.
#include <string>

// Returns the command code of the chosen item (0: nothing). Toggles LoopPlay in place.
int MainMenuBar();
// Returns the block command text ("N", "C", "S", "M", "K", "V", "P", "B0", "B1", a block
// tool's parameter text ...; "" for nothing). Toggles LoopPlay and PlayAll in place.
std::string BlockMenuBar();
