/*
 * Works out, as DOS paths, the folders the program reads from and writes to. ProgramDirectory cuts
 * the program's DOS path at its last backslash, RunsInstalled tests that folder for the icon
 * library, and DataDirectory and UserConfigDirectory build host paths and convert them back to DOS
 * paths. MakeFolders creates a folder chain one level at a time.
 */
#include "util/program_directory.h"

#include <filesystem>

#include "pc/dos.h"
#include "util/directory_library.h"
#include "util/handle_library.h"

#ifndef TONMELD_DATA_FROM_PROGRAM
#error "TONMELD_DATA_FROM_PROGRAM: the installed data folder relative to the program's folder"
#endif

namespace {

// A DOS folder path with its trailing backslash; "" stays "".
std::string AsFolder(const std::string& path) {
  if (path.empty() || path.back() == '\\') return path;
  return path + "\\";
}

bool IsAbsoluteHostPath(const std::string& path) { return !path.empty() && path[0] == '/'; }

}  // namespace

std::string ProgramDirectory() {
  std::string program = ProgramPath();
  size_t slash = program.rfind('\\');
  return slash == std::string::npos ? "" : program.substr(0, slash + 1);
}

bool RunsInstalled() {
  std::string program = ProgramDirectory();
  return !program.empty() && pc::DosFileExists(program + "TONMELD.ICN") != 1;
}

std::string DataDirectory() {
  std::string program = ProgramDirectory();
  if (!RunsInstalled()) return program;
  std::string programFolder = pc::DosToHostPath(program);
  // Without a host path for the program's folder, no data folder can be formed.
  if (programFolder.empty()) return "";
  // Taken apart by name, not by following links, as the install laid the folders out.
  std::filesystem::path data = (std::filesystem::path(programFolder) / TONMELD_DATA_FROM_PROGRAM).lexically_normal();
  return AsFolder(pc::HostToDosPath(data.string()));
}

std::string UserConfigDirectory() {
  // Relative paths in these variables are not to be used, by the rules for them.
  std::string base = pc::GetEnvironment("XDG_CONFIG_HOME");
  if (!IsAbsoluteHostPath(base)) {
    std::string home = pc::GetEnvironment("HOME");
    if (!IsAbsoluteHostPath(home)) return "";
    base = home + "/.config";
  }
  return AsFolder(pc::HostToDosPath(base + "/tonmeld"));
}

bool MakeFolders(const std::string& folder) {
  std::string path = folder;
  while (path.size() > 1 && path.back() == '\\') path.pop_back();
  if (path.empty()) return true;
  // A drive path starts its search past "X:\", so the root itself is never made. Example: "C:\A\B"
  // finds the backslash at 4, giving steps "C:\A" and then "C:\A\B".
  size_t start = path.size() > 2 && path[1] == ':' ? 3 : 0;
  for (size_t at = path.find('\\', start);; at = path.find('\\', at + 1)) {
    std::string step = path.substr(0, at);
    // MakeDirectory's error is ignored; only the final check decides the result.
    if (pc::DosFileExists(step) != 2) {
      int16_t error = 0;
      MakeDirectory(step, error);
    }
    if (at == std::string::npos) break;
  }
  return pc::DosFileExists(path) == 2;
}
