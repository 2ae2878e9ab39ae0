#pragma once
// The outside players' set-up: loading "TONMELD.CFG" at start-up and the file window's
// "External Player Configuration" dialog.
#include <string>

// Reads the configuration file (`name`, or "TONMELD.CFG" when empty, in the program's
// directory): its sixteen colours go into the palette registers and, when the file holds
// more than the colours, its four templates into entries 1 to 4 of the player table. A
// missing file, or one too short for the colours, changes nothing.
void LoadPlayerConfig(const std::string& name = "");

// Edits the four templates. "  Save  " takes the fields into the player table and writes
// them to the configuration file, which keeps its colours (a new file gets the palette as
// it stands). " Cancel ", Esc or Enter in a field change nothing. When the function keys
// changed the colours meanwhile, the "Save Screen Colors" dialog follows. The caller
// redraws.
void PlayerConfigDialog();
