#pragma once
// How this run of the editor is hosted: window or headless, script, sound files. What is
// left of the command line are the program's own words (a sound file, "/I").
#include <string>
#include <vector>

struct RunOptions {
  bool headless = false;
  std::string scriptPath;  // "-" reads the script from standard input
  std::string audioOutPath;
  std::string audioInPath;
  bool help = false;
  bool version = false;
  // One entry per argument, as the shell or the file manager passed it: a file name may
  // hold blanks.
  std::vector<std::string> commandWords;
};

// False with a message when an option is malformed.
bool ParseRunOptions(int argc, char** argv, RunOptions& options, std::string* error);

// The text of `tonmeld --help`.
std::string RunOptionsHelp();
