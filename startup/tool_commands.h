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
extern const ToolCommand kFlattenCommand;
extern const ToolCommand kVolumeCommand;
extern const ToolCommand kFadeCommand;
extern const ToolCommand kMuteCommand;
extern const ToolCommand kCutCommand;
extern const ToolCommand kExportCommand;
extern const ToolCommand kHeaderCommand;

// The help texts the editing commands share, as literals to join to their own.
#define TOOL_BLOCK_HELP                                                                      \
  "The block is the file offsets MarkA up to MarkB - 1, as the editor marks it; MarkA is\n" \
  "raised to the data offset + 1 and MarkB lowered to the file length - 1 when they lie\n"  \
  "beyond, and a block of stereo sound starts on a pair and holds whole pairs.\n"
#define TOOL_INPUT_HELP                                                                        \
  "IN is a VOC file; a file of several blocks or with a new-format lead is first brought\n"   \
  "to one block as 'flatten' does. Packed files are refused. The input is never written,\n"  \
  "the work files go to a scratch folder under $TMPDIR (or /tmp), OUT appears only once\n"   \
  "it is whole, and an existing OUT is replaced only with --force.\n"
