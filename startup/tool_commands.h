#pragma once
// The commands of tonmeld-tool. Each lives in a file of its own and has one line in the
// table of tool_main.cpp.
#include <string>
#include <vector>

struct ToolCommand {
  const char* name;
  const char* arguments;  // as shown after the name, e.g. "FILE..."
  const char* summary;    // one line for the command list
  const char* help;       // what `tonmeld-tool help NAME` adds below the usage line
  // Runs with the arguments after the command's name; the result is the exit status.
  int (*run)(const std::vector<std::string>& arguments);
};

extern const ToolCommand kInfoCommand;
