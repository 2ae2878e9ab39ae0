#pragma once
// Where the program's own files live: the data files it reads (icon library, card driver
// files, help file) and the configuration file it writes, all as DOS paths.
//
// A program run from its build folder has its data files beside it and keeps its
// configuration there too. An installed program finds its data files in the data folder
// the install put them in, reached from its own folder, and keeps its configuration in the
// user's configuration folder, since the program's folder is a system folder. Which of the
// two it is depends only on whether the data files sit beside the program, never on whether
// its folder can be written: root can write into a system folder, and should not.
#include <string>

// The running program's DOS path up to and including its last backslash; "" (the current
// directory) when the path has none.
std::string ProgramDirectory();

// Whether the program runs installed: it has a directory of its own (a DOS path) and its
// icon library is not in it. Run from its build folder, the data files sit beside it.
bool RunsInstalled();

// The folder of the data files, with a trailing backslash: for an installed program the
// data folder, reached from the program's folder by the relative path the build was
// configured with ("" when no drive holds it; start-up refuses to run then); otherwise the
// program's directory.
std::string DataDirectory();

// The user's configuration folder for the program, with a trailing backslash:
// $XDG_CONFIG_HOME/tonmeld, or $HOME/.config/tonmeld when that variable is unset, empty or
// not an absolute path. "" when neither variable gives a folder or no drive holds it.
std::string UserConfigDirectory();

// Makes `folder` (a DOS path with a trailing backslash) and any folder above it that is
// missing; true when it then exists.
bool MakeFolders(const std::string& folder);
