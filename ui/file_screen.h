#pragma once
// The file-selection window: the program's home screen, also used by Insert and Mix In to
// ask for a second sound file.
#include <string>

#include "records/program_state.h"

// Runs the window in its mode and returns the full name of the chosen file, or an empty
// text when the user chose Quit or Cancel.
std::string FileSelectionScreen(FileWindowMode mode);
