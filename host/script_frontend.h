#pragma once
// The headless front end driven by a script: each line is an input, a pause or a look at
// the screen, run on the virtual clock when the program next polls.
#include <string>
#include <vector>

#include "host/virtual_frontend.h"

namespace host {

struct ScriptLine {
  int number = 0;  // 1-based line in the script file
  std::string command;
  std::vector<std::string> words;  // the arguments
  std::string rest;                // the text after the command, for `type`
};

// Reads and checks a whole script before anything runs; false with a message that names
// the line otherwise.
bool ParseScript(const std::string& text, std::vector<ScriptLine>& lines, std::string* error);

class ScriptFrontend : public VirtualFrontend {
 public:
  ScriptFrontend(std::string name, std::vector<ScriptLine> lines);
  // Set when a line could not be carried out (a screenshot that could not be written, ...).
  bool Failed() const { return failed_; }

 protected:
  void Refill() override;

 private:
  void Fail(const ScriptLine& line, const std::string& why);
  std::string name_;
  std::vector<ScriptLine> lines_;
  size_t next_ = 0;
  bool ended_ = false;
  bool shiftHeld_ = false;
  bool failed_ = false;
};

}  // namespace host
