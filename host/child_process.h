#pragma once
// A host program run as a child without a shell: its arguments reach it exactly as given,
// so no text in them can start another program or split into two arguments.
#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

namespace host {

class ChildProcess {
 public:
  ChildProcess() = default;
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  // A child still running when its owner goes (the program quits meanwhile) is ended.
  ~ChildProcess();

  // Starts arguments[0], looked up on PATH unless it holds a "/", with the whole list as its
  // arguments, in `folder`, with the host environment. It reads nothing (standard input is
  // /dev/null); its standard output and error go to `outputPath`, created anew, or are
  // dropped when that is empty or cannot be created. The child leads a process group of its
  // own, so that ending it reaches whatever it started. False, with the reason, when the
  // program could not be started.
  bool Start(const std::vector<std::string>& arguments, const std::string& folder, const std::string& outputPath,
             std::string* error);
  // Waits up to `micros` of real time; true once the child has ended (or none was started).
  bool WaitEnded(uint32_t micros);
  // Asks the child's group to end as Ctrl-C in a terminal would (SIGINT), which lets a
  // recorder finish its file.
  void Interrupt();
  // Ends the child's group at once (SIGKILL).
  void Kill();
  bool Running() const { return pid_ > 0; }

 private:
  pid_t pid_ = -1;
};

}  // namespace host
