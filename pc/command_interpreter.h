#pragma once
// The PC's command interpreter: it runs a command line as a host program and waits for it,
// its screen output redirected into a DOS file. There is no shell: the line is split into
// words at blanks and the first word names the program, looked up on the host's PATH. A DOS
// path marked in the line travels as part of one word, turned into the host path, so no
// character of a file name (blanks, quotes, ";", "$(...)") can split it or run anything.
#include <cstddef>
#include <string>
#include <vector>

namespace pc {

struct CommandLine {
  std::string text;
  // Where a DOS path stands in the text; a length of 0 marks none.
  size_t pathStart = 0;
  size_t pathLength = 0;
};

// The arguments the line runs with. Empty, with the reason, when the marked path cannot be
// placed on a host folder.
std::vector<std::string> CommandWords(const CommandLine& line, std::string* problem);

enum class CommandEnd {
  Finished,    // the program ended by itself
  Stopped,     // Esc (or a request to close the window) ended it
  NotStarted,  // no program could be started; `problem` says why
};

struct CommandOutcome {
  CommandEnd end = CommandEnd::NotStarted;
  std::string program;  // the first word of the line
  std::string problem;
};

// Runs the line in the host folder of the current DOS directory, its standard output and
// error going to the DOS file `outputFile` (created anew there; dropped when it cannot be),
// and waits for it. Meanwhile the window stays alive; Esc, or a request to close the
// window, ends the program; other keys belong to it and are dropped.
CommandOutcome RunCommand(const CommandLine& line, const std::string& outputFile);

}  // namespace pc
