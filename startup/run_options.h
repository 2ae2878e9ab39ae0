#pragma once
// How this run of the editor is hosted: window or headless, script, sound files. What is
// left of the command line is the program's own command tail (a sound file, "/I").
#include <string>

struct RunOptions {
  bool headless = false;
  std::string scriptPath;  // "-" reads the script from standard input
  std::string audioOutPath;
  std::string audioInPath;
  bool help = false;
  bool version = false;
  std::string commandTail;
};

// False with a message when an option is malformed.
bool ParseRunOptions(int argc, char** argv, RunOptions& options, std::string* error);

// The text of `tonmeld --help`.
std::string RunOptionsHelp();
