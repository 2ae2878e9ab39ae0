#pragma once
// Facts about the running process that the emulated PC starts from.
#include <string>
#include <vector>

namespace host {

// The process's environment as "NAME=value" texts, in order.
std::vector<std::string> Environment();
// The running executable's absolute path ("" when the system does not say).
std::string ExecutablePath();
// The process's current directory.
std::string CurrentDirectory();

// SIGINT and SIGTERM ask the program to close, as the window's close box does.
void CatchCloseSignals();
// True once such a signal has arrived (then false again until the next one).
bool TakeCloseSignal();

}  // namespace host
