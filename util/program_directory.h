#pragma once
// Where the program's own files (configuration, icons) live.
#include <string>

// The running program's DOS path up to and including its last backslash; "" (the current
// directory) when the path has none.
std::string ProgramDirectory();
