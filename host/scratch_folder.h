#pragma once
// A folder of this process's own for files nobody else should see, and its removal.
#include <string>

namespace host {

// Creates a new folder, readable only by this user, under $TMPDIR (or /tmp) with a name
// that starts with `prefix`. Its path, or "" when it cannot be made.
std::string MakeScratchFolder(const std::string& prefix);
// Removes the folder with everything in it; nothing happens for "".
void RemoveScratchFolder(const std::string& path);

}  // namespace host
