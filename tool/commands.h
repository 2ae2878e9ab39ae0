#pragma once
// The commands of tonmeld-tool: one for each operation of the operation table, and the
// commands of their own (info, import, flatten, export, header), each in a file of its own.
#include <functional>
#include <string>
#include <vector>

struct ToolCommand {
  std::string name;
  std::string arguments;  // as shown after the name, e.g. "FILE..."
  std::string summary;    // one line for the command list
  std::string help;       // what `tonmeld-tool help NAME` adds below the usage line
  // Runs with the arguments after the command's name; the result is the exit status.
  std::function<int(const std::vector<std::string>& arguments)> run;
};

extern const ToolCommand kInfoCommand;
extern const ToolCommand kFlattenCommand;
extern const ToolCommand kExportCommand;
extern const ToolCommand kHeaderCommand;

struct Operation;
// The command of an operation of the operation table: its options are the operation's
// parameters (and the block's marks where it works on a block).
ToolCommand OperationCommand(const Operation& operation);

// The help texts the editing commands share, as literals to join to their own.
#define TOOL_INPUT_HELP                                                                        \
  "IN is a VOC file; a file of several blocks or with a new-format lead is first brought\n"   \
  "to one block as 'flatten' does. Packed files are refused. The input is never written,\n"  \
  "the work files go to a scratch folder under $TMPDIR (or /tmp), OUT appears only once\n"   \
  "it is whole, and an existing OUT is replaced only with --force.\n"
