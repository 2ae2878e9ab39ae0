/*
 * Starts a program through posix_spawnp as leader of a new process group and ends it by signalling
 * that group. Start sets pid_, WaitEnded polls waitpid without blocking and resets pid_ to -1 once
 * the child is reaped, and Interrupt and Kill pass the negated pid to kill so that the whole group
 * is reached. The destructor chains them: SIGINT, up to two seconds of grace, then SIGKILL and a
 * blocking reap.
 */
#include "host/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

extern char** environ;

namespace host {
namespace {

// How long a child asked to end may take to finish its files before it is killed.
constexpr uint32_t kGraceMicros = 2000000;
// The longest sleep between two polls in WaitEnded, so an ended child is noticed within about a
// millisecond.
constexpr auto kWaitSlice = std::chrono::milliseconds(1);

}  // namespace

ChildProcess::~ChildProcess() {
  if (!Running()) return;
  Interrupt();
  if (WaitEnded(kGraceMicros)) return;
  Kill();
  // Blocks until the killed child is reaped, so it does not stay behind as a zombie.
  waitpid(pid_, nullptr, 0);
}

bool ChildProcess::Start(const std::vector<std::string>& arguments, const std::string& folder,
                         const std::string& outputPath, std::string* error) {
  if (arguments.empty() || arguments[0].empty()) {
    if (error) *error = "no program named";
    return false;
  }
  int output = outputPath.empty() ? -1 : open(outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  if (output >= 0) {
    posix_spawn_file_actions_adddup2(&actions, output, 1);
  } else {
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  }
  // Runs after standard output is set up, so standard error follows it to the same file or to
  // /dev/null.
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  posix_spawn_file_actions_addclosefrom_np(&actions, 3);

  // The child starts with no signal blocked or caught, whatever this program does with them.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t none, all;
  sigemptyset(&none);
  sigfillset(&all);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &all);
  // Group id 0 makes the child's own pid its group id, which kill(-pid_) depends on.
  posix_spawnattr_setpgroup(&attributes, 0);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);

  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  pid_t pid = -1;
  int result = posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  if (output >= 0) close(output);
  if (result != 0) {
    // posix_spawnp returns the error number itself rather than setting errno.
    if (error) *error = std::strerror(result);
    return false;
  }
  pid_ = pid;
  return true;
}

bool ChildProcess::WaitEnded(uint32_t micros) {
  auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(micros);
  while (Running()) {
    pid_t ended = waitpid(pid_, nullptr, WNOHANG);
    if (ended == pid_ || (ended < 0 && errno != EINTR)) {
      pid_ = -1;
      break;
    }
    auto now = std::chrono::steady_clock::now();
    if (now >= until) return false;
    std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(kWaitSlice, until - now));
  }
  return true;
}

void ChildProcess::Interrupt() {
  if (Running()) kill(-pid_, SIGINT);
}

void ChildProcess::Kill() {
  if (Running()) kill(-pid_, SIGKILL);
}

}  // namespace host
