/*
 * Builds a mkdtemp name pattern under $TMPDIR, or /tmp when that is unset or empty, and lets
 * mkdtemp create the folder. Removal deletes the whole tree and ignores any error.
 */
#include "host/scratch_folder.h"

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

namespace host {

std::string MakeScratchFolder(const std::string& prefix) {
  const char* base = std::getenv("TMPDIR");
  std::string folder = base && *base ? base : "/tmp";
  // One trailing slash is dropped, so "/tmp/" still gives "/tmp/prefixXXXXXX"; a lone "/" is kept.
  if (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  std::string pattern = folder + "/" + prefix + "XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  if (!mkdtemp(name.data())) return "";
  return std::string(name.data());
}

void RemoveScratchFolder(const std::string& path) {
  if (path.empty()) return;
  std::error_code ignored;
  std::filesystem::remove_all(path, ignored);
}

}  // namespace host
