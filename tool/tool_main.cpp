// tonmeld-tool: batch work on sound files without a screen, running the editor's own code.
#include <cstdio>
#include <string>
#include <vector>

#include "effects/operations.h"
#include "tool/commands.h"
#include "tool/import.h"

namespace {

constexpr const char* kVersion = "tonmeld-tool 6.2";

// Every command in the order the command list shows them: the operations after the
// commands that bring a file in.
const std::vector<ToolCommand>& Commands() {
  // The list is built once, on the first call. Because it is static, the references FindCommand
  // returns stay valid for the whole run.
  static const std::vector<ToolCommand> commands = [] {
    std::vector<ToolCommand> all = {kInfoCommand, kImportCommand, kFlattenCommand};
    for (const Operation& operation : Operations()) all.push_back(OperationCommand(operation));
    all.push_back(kExportCommand);
    all.push_back(kHeaderCommand);
    return all;
  }();
  return commands;
}

// Compares the exact name against each command in list order and returns the first match, or
// nullptr when none matches.
const ToolCommand* FindCommand(const std::string& name) {
  for (const ToolCommand& command : Commands())
    if (name == command.name) return &command;
  return nullptr;
}

void PrintUsage(FILE* to) {
  std::fprintf(to,
               "Usage: tonmeld-tool COMMAND [ARGUMENTS...]\n"
               "Batch work on sound files without a screen.\n\nCommands:\n");
  for (const ToolCommand& command : Commands()) {
    std::string head = command.name + " " + command.arguments;
    // A long usage gets a line of its own, the summary below it.
    if (head.size() > 20) std::fprintf(to, "  %s\n%23s", head.c_str(), "");
    else std::fprintf(to, "  %-20s ", head.c_str());
    std::fprintf(to, "%s\n", command.summary.c_str());
  }
  std::fprintf(to,
               "\nOptions:\n"
               "  --help, -h           show this text\n"
               "  --version            show the version\n\n"
               "Exit status:\n"
               "  0                    done\n"
               "  1                    refused or failed, a wrong argument included (the\n"
               "                       reason is on stderr)\n"
               "  2                    no such command\n"
               "  130                  stopped by a signal\n\n"
               "'tonmeld-tool help COMMAND' or 'tonmeld-tool COMMAND --help' describes a\n"
               "command.\n");
}

void PrintCommandHelp(const ToolCommand& command) {
  std::printf("Usage: tonmeld-tool %s %s\n\n%s", command.name.c_str(), command.arguments.c_str(), command.help.c_str());
}

// Prints the usage to stderr and returns status 2, the status that the usage text gives for "no
// such command".
int UnknownCommand(const std::string& name) {
  std::fprintf(stderr, "tonmeld-tool: no command '%s'\n\n", name.c_str());
  PrintUsage(stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  // Running with no arguments prints the usage to stderr with status 2, as an unknown command
  // does.
  if (args.empty()) {
    PrintUsage(stderr);
    return 2;
  }
  const std::string& first = args[0];
  if (first == "--help" || first == "-h") {
    PrintUsage(stdout);
    return 0;
  }
  if (first == "--version") {
    std::printf("%s\n", kVersion);
    return 0;
  }
  // "help" alone prints the usage to stdout. "help NAME" prints that command's help, and any words
  // after NAME are ignored.
  if (first == "help") {
    if (args.size() == 1) {
      PrintUsage(stdout);
      return 0;
    }
    const ToolCommand* command = FindCommand(args[1]);
    if (!command) return UnknownCommand(args[1]);
    PrintCommandHelp(*command);
    return 0;
  }
  const ToolCommand* command = FindCommand(first);
  if (!command) return UnknownCommand(first);
  std::vector<std::string> rest(args.begin() + 1, args.end());
  // A --help or -h at any position among the command's arguments prints its help and returns 0
  // without running the command.
  for (const std::string& arg : rest) {
    if (arg == "--help" || arg == "-h") {
      PrintCommandHelp(*command);
      return 0;
    }
  }
  // The command receives only the arguments after its name, and its result becomes the exit
  // status.
  return command->run(rest);
}
