/*
 * Process-wide host queries and close-signal handling. SIGINT and SIGTERM only set an atomic flag,
 * and TakeCloseSignal reads and clears it in one step, so each signal is reported once by the next
 * poll.
 */
#include "host/process.h"

#include <unistd.h>

#include <atomic>
#include <climits>
#include <csignal>

extern char** environ;

namespace host {
namespace {
std::atomic<bool> closeSignal{false};
void OnCloseSignal(int) { closeSignal.store(true); }
}  // namespace

std::vector<std::string> Environment() {
  std::vector<std::string> result;
  for (char** e = environ; e && *e; ++e) result.emplace_back(*e);
  return result;
}

std::string ExecutablePath() {
  char buffer[PATH_MAX];
  // readlink adds no terminator, so the string is built from the returned length; failure gives an
  // empty string.
  ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return "";
  return std::string(buffer, size_t(n));
}

std::string CurrentDirectory() {
  char buffer[PATH_MAX];
  return getcwd(buffer, sizeof buffer) ? std::string(buffer) : std::string("/");
}

void CatchCloseSignals() {
  struct sigaction action {};
  action.sa_handler = OnCloseSignal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

bool TakeCloseSignal() { return closeSignal.exchange(false); }

}  // namespace host
