/*
 * Turns a DOS path into a host folder and final name, and supplies the ASCII case folding, name
 * checks and host-error mapping that the DOS services share. ResolveDosPath takes the drive from a
 * "X:" prefix or the current drive and checks it with CheckDrive. It then splits the path at
 * either slash and folds "." and ".." before touching the host. Next it walks each folder from the
 * drive's root: names not inherited from the current directory go through MatchName, and every
 * folder must be a directory on the host. The final name, unless it holds wildcards, is matched
 * once more to learn whether it exists and how the host spells it.
 */
#include "pc/dos_paths.h"

#include <algorithm>
#include <cstring>

#include "pc/machine.h"

namespace pc {
namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }
bool IsWildcard(char c) { return c == '*' || c == '?'; }

// Characters that no DOS name may hold (wildcards are judged separately).
bool ForbiddenInName(unsigned char c) {
  // Code 0 is caught by `c < 0x20` before strchr, whose match on the terminating NUL never comes
  // into play.
  return c < 0x20 || std::strchr("\":<>|", c) != nullptr;
}

// 0, or the code for a component that DOS could not parse.
uint16_t CheckComponent(const std::string& part, bool wildcardsAllowed, bool last) {
  for (unsigned char c : part) {
    if (ForbiddenInName(c)) return kDosPathNotFound;
    // A wildcard or over-long name gives file-not-found in the last component and path-not-found
    // in a folder component.
    if (IsWildcard(char(c)) && !wildcardsAllowed) return last ? kDosFileNotFound : kDosPathNotFound;
  }
  if (part.size() > 255) return last ? kDosFileNotFound : kDosPathNotFound;
  return 0;
}

// Finds `name` in `folder`: the exact spelling first, else the first (in byte order) that
// differs only in ASCII case.
uint16_t MatchName(const std::string& folder, const std::string& name, std::string& found,
                   bool& exists) {
  host::FileStatus status;
  host::FsError error;
  exists = false;
  // Only an access failure stops here; any other failure falls through to the listing.
  // LinkStatPath lets a dangling link count as existing.
  if (host::LinkStatPath(JoinHost(folder, name), status, error)) {
    found = name;
    exists = true;
    return 0;
  }
  if (error == host::FsError::AccessDenied) return kDosAccessDenied;
  std::vector<std::string> names;
  if (!host::ListDirectory(folder, names, error)) return DosErrorFromHost(error, kDosPathNotFound);
  const std::string* best = nullptr;
  for (const std::string& candidate : names) {
    // Among case-only matches the smallest in byte order wins. Example: for "Readme.txt" with
    // "readme.txt" and "README.TXT" present, "README.TXT" wins, since 'R' (0x52) sorts before 'r'
    // (0x72).
    if (EqualIgnoringCase(candidate, name) && (!best || candidate < *best)) best = &candidate;
  }
  // With no match the name stays as the caller wrote it, so a file created under it gets that
  // spelling.
  found = best ? *best : name;
  exists = best != nullptr;
  return 0;
}

}  // namespace

std::string DosResolved::HostPath() const { return name.empty() ? hostDirectory : JoinHost(hostDirectory, name); }

Dos& CurrentDos() { return Machine().dos; }

// Only a to z are folded; every other byte, including those above 0x7F, is returned unchanged.
char DosUpperChar(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }

std::string DosUpper(std::string text) {
  for (char& c : text) c = DosUpperChar(c);
  return text;
}

bool EqualIgnoringCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); i++) {
    if (DosUpperChar(a[i]) != DosUpperChar(b[i])) return false;
  }
  return true;
}

bool DosCanCarry(const std::string& name) {
  for (unsigned char c : name) {
    if (ForbiddenInName(c) || IsWildcard(char(c)) || IsSeparator(char(c))) return false;
  }
  return !name.empty();
}

std::string JoinHost(const std::string& folder, const std::string& name) {
  // Example: "/dos/" + "A" and "/dos" + "A" both give "/dos/A"; an empty folder gives just "A".
  if (folder.empty() || folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

std::string HostFolder(const Dos& dos, int drive, const std::vector<std::string>& parts) {
  // Expects a drive from 0 to 25 whose root CheckDrive has accepted.
  std::string folder = dos.driveRoots[size_t(drive)];
  for (const std::string& part : parts) folder = JoinHost(folder, part);
  return folder;
}

// `notFound` lets each caller choose between file-not-found and path-not-found; any host error not
// listed becomes access denied.
uint16_t DosErrorFromHost(host::FsError error, uint16_t notFound) {
  switch (error) {
    case host::FsError::None: return 0;
    case host::FsError::NotFound: return notFound;
    case host::FsError::NotDirectory:
    case host::FsError::NameTooLong: return kDosPathNotFound;
    case host::FsError::CrossDevice: return kDosNotSameDevice;
    case host::FsError::NoSpace: return kDosDiskFull;
    case host::FsError::TooManyOpen: return kDosTooManyOpenFiles;
    default: return kDosAccessDenied;
  }
}

uint16_t CheckDrive(Dos& dos, int drive) {
  if (drive < 0 || drive >= 26) return kDosInvalidDrive;
  if (!dos.driveRoots[size_t(drive)].empty()) return 0;
  // An unmapped drive below floppyDrives counts as an empty floppy. With two floppies, B: sets
  // criticalError and fails critically, while an unmapped D: is an invalid drive.
  if (drive < dos.floppyDrives) {
    dos.criticalError = kCriticalDriveNotReady;
    return kDosFailedCritical;
  }
  return kDosInvalidDrive;
}

DosResolved ResolveDosPath(Dos& dos, const std::string& path, NameRule rule) {
  DosResolved r;
  r.drive = dos.currentDrive;
  size_t start = 0;
  if (path.size() >= 2 && path[1] == ':') {
    char letter = DosUpperChar(path[0]);
    if (letter < 'A' || letter > 'Z') {
      r.error = kDosInvalidDrive;
      return r;
    }
    r.drive = letter - 'A';
    start = 2;
  }
  if ((r.error = CheckDrive(dos, r.drive))) return r;
  // The length is counted after the drive prefix.
  if (path.size() - start > host::kMaxPathLength) {
    r.error = kDosPathNotFound;
    return r;
  }

  // Split and fold "." and ".." first, so that no path climbs above the drive's root.
  std::vector<std::string> parts;
  bool absolute = start < path.size() && IsSeparator(path[start]);
  if (!absolute) parts = dos.currentDirectories[size_t(r.drive)];
  // Inherited parts are already host spellings, so only the parts from index fromCurrent on need
  // matching.
  size_t fromCurrent = parts.size();  // those are host names already
  bool namesDirectory = true;
  std::vector<std::string> written;
  size_t pos = start;
  // The `<=` yields a final empty component after a trailing separator. "SUB\" gives {"SUB", ""},
  // so the path names the folder SUB.
  while (pos <= path.size()) {
    size_t end = pos;
    while (end < path.size() && !IsSeparator(path[end])) end++;
    written.push_back(path.substr(pos, end - pos));
    pos = end + 1;
  }
  for (size_t i = 0; i < written.size(); i++) {
    const std::string& part = written[i];
    bool last = i + 1 == written.size();
    namesDirectory = true;
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      // ".." at the root fails rather than staying at the root.
      if (parts.empty()) {
        r.error = kDosPathNotFound;
        return r;
      }
      parts.pop_back();
      // Climbing into the inherited parts lowers fromCurrent, so a name pushed there later is
      // matched. With current {"GAMES"}, "..\X" leaves fromCurrent at 0.
      fromCurrent = std::min(fromCurrent, parts.size());
      continue;
    }
    if ((r.error = CheckComponent(part, rule == NameRule::Wildcards && last, last))) return r;
    parts.push_back(part);
    namesDirectory = false;
  }
  // A path ending in an empty part, "." or ".." keeps name empty.
  if (!namesDirectory) {
    r.name = r.writtenName = parts.back();
    parts.pop_back();
    r.hasWildcards = r.name.find_first_of("*?") != std::string::npos;
  }

  // Walk the folders, each matched on the host.
  std::string folder = dos.driveRoots[size_t(r.drive)];
  for (size_t i = 0; i < parts.size(); i++) {
    std::string found = parts[i];
    // Inherited folders skip matching but are still checked below, so a current directory gone
    // from the host fails.
    if (i >= fromCurrent) {
      bool exists;
      if ((r.error = MatchName(folder, parts[i], found, exists))) return r;
      if (!exists) {
        r.error = kDosPathNotFound;
        return r;
      }
    }
    folder = JoinHost(folder, found);
    host::FileStatus status;
    host::FsError error;
    if (!host::StatPath(folder, status, error)) {
      r.error = DosErrorFromHost(error, kDosPathNotFound);
      return r;
    }
    if (!status.isDirectory) {
      r.error = kDosPathNotFound;
      return r;
    }
    r.directory.push_back(found);
  }
  r.hostDirectory = folder;
  // A wildcard name is kept as written, and exists stays false.
  if (!r.name.empty() && !r.hasWildcards) {
    std::string found;
    if ((r.error = MatchName(folder, r.name, found, r.exists))) return r;
    r.name = found;
  }
  return r;
}

}  // namespace pc
