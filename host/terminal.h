#pragma once
// Whether a standard stream of the process goes to a terminal.
namespace host {

// `descriptor` 0, 1 or 2.
bool IsTerminal(int descriptor);

}  // namespace host
