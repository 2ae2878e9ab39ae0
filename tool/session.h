#pragma once
// One run of an editing command of tonmeld-tool on host files. The work files live in a
// scratch folder of the run's own (the DOS current directory of a batch machine), never
// beside the user's files; the input is only read; OUT appears only once the whole result
// is there, and an existing OUT is replaced only when asked to (--force).
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "records/edit_outcome.h"
#include "tool/batch_machine.h"
#include "tool/options.h"
#include "util/progress.h"

// The sound a command works on, with one lead and its samples up to the terminator.
struct ToolSound {
  std::string file;  // its DOS name: the input itself, or a work file in the scratch folder
  int32_t fileTypeCode = 0;
  int32_t dataOffset = 0;  // 32 for a plain lead, 40 for an extended one
  int32_t length = 0;
  int32_t sampleRate = 0;
  bool alreadyOneLead = false;  // the input needed no flattening or conversion
};

class ToolSession {
 public:
  ToolSession(const char* command, const ToolArguments& arguments);
  ~ToolSession();
  ToolSession(const ToolSession&) = delete;
  ToolSession& operator=(const ToolSession&) = delete;

  // "tonmeld-tool COMMAND: text" on stderr; the exit status of a failed command.
  int Fail(const std::string& text) const;
  const ToolArguments& Arguments() const { return arguments_; }
  const std::string& Input() const { return input_; }
  const std::string& Output() const { return output_; }

  // The input as the DOS machine names it: its own path, or, when DOS cannot carry that
  // path, a link in the scratch folder under its name with "_" for each character DOS
  // cannot carry. "" when no link could be made.
  std::string InputDosPath();
  // Another host file as the DOS machine names it, as InputDosPath does for the input; its
  // link goes in a folder of its own named `folder` in the scratch folder.
  std::string DosPathOf(const std::string& hostPath, const char* folder);
  // Checks IN and OUT, makes the scratch folder and the machine. False (with the reason
  // printed) when the command cannot go on.
  bool Start();
  // Brings the input into the shape the editor works on, as opening it in the editor
  // does: a new-format lead converted, several blocks flattened, into the scratch folder.
  // Refuses (printing why) what the editor refuses, and packed sound unless `packedAllowed`.
  bool OpenSound(ToolSound& sound, bool packedAllowed = false);
  // The terminal's progress bar; a signal to stop (Ctrl-C) ends the command from it.
  Progress& Bar() { return *progress_; }
  // What the operation reported: on Written, finishes "$$EDIT.VOC" as the edit cycle
  // finishes every new work file and makes it OUT; otherwise says why nothing was written
  // (`nothingReason` for Nothing). The exit status.
  int DeliverOutcome(EditOutcome outcome, const std::string& nothingReason);
  // Makes the work file OUT as it is. The exit status.
  int DeliverWorkFile(const std::string& workFile);
  // Makes OUT a copy of the input as it is. The exit status.
  int DeliverInputCopy();

 private:
  bool Refuse(const std::string& text) const;  // Fail, as a false result
  bool CheckFiles();
  bool MakeInputReadable(ToolSound& sound);
  bool BringToOneLead(ToolSound& sound, int16_t handle, const std::vector<uint8_t>& header);
  void ReadFacts(ToolSound& sound, const std::vector<uint8_t>& header, int32_t length);
  int Place(const std::string& hostSource, bool mayMove);

  std::string command_;
  ToolArguments arguments_;
  std::string input_, output_;  // absolute host paths
  std::string scratch_;
  std::unique_ptr<BatchMachine> machine_;
  std::unique_ptr<Progress> progress_;
};

// Runs `body` on a session for IN and OUT in `arguments`; a stop asked for by a signal
// ends it here.
int RunToolSession(const char* command, const ToolArguments& arguments,
                   const std::function<int(ToolSession&)>& body);

// Runs an editing command: reads the arguments (IN, OUT, the options named, the switches
// named plus --force), then `body` on a session. Bad arguments, and a stop asked for by a
// signal, end it here.
int RunEditCommand(const char* command, const std::vector<std::string>& arguments,
                   const std::set<std::string>& valueOptions,
                   const std::function<int(ToolSession&)>& body,
                   std::set<std::string> switchOptions = {});
