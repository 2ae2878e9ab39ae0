// Directories, drives, attributes, delete and rename, free space, find first/next.
#include <algorithm>

#include "host/files.h"
#include "pc/dos.h"
#include "pc/dos_paths.h"

namespace pc {
namespace {

constexpr uint32_t kBytesPerSector = 512;
// The largest cluster count that fits DOS's 16-bit fields.
constexpr uint32_t kMostClusters = 65535;

uint8_t Attributes(const std::string& name, const host::FileStatus& status) {
  // A directory gets only the directory bit. A file gets archive, plus read-only when its owner
  // cannot write it. A dot name other than "." and ".." is hidden.
  uint8_t attributes = status.isDirectory ? kAttrDirectory : kAttrArchive;
  if (!status.isDirectory && !status.ownerWritable) attributes |= kAttrReadOnly;
  if (name.size() > 1 && name[0] == '.' && name != "..") attributes |= kAttrHidden;
  return attributes;
}

void Stamp(int64_t seconds, uint16_t& date, uint16_t& time) {
  host::LocalTime t = host::ToLocalTime(seconds);
  // Out-of-range years become DOS's first or last stamp; the value 58 is used because the packed
  // time keeps only even seconds.
  if (t.year < 1980) t = {1980, 1, 1, 0, 0, 0};
  if (t.year > 2107) t = {2107, 12, 31, 23, 59, 58};
  date = DosPackDate(t.year, t.month, t.day);
  time = DosPackTime(t.hour, t.minute, t.second);
}

// A name's two halves as a DOS search sees them; long names split at their last ".".
void SplitName(const std::string& name, std::string& base, std::string& extension) {
  size_t dot = name.rfind('.');
  // Names without a dot, or starting with one, have no extension, so ".profile" is all base and
  // "a.b.txt" splits into "a.b" and "txt".
  if (name == "." || name == ".." || dot == std::string::npos || dot == 0) {
    base = name;
    extension.clear();
  } else {
    base = name.substr(0, dot);
    extension = name.substr(dot + 1);
  }
}

// "*" takes the rest of the half; "?" takes one character or none at the end.
bool HalfMatches(const std::string& pattern, const std::string& text) {
  // Matching ignores case through DosUpperChar. For example, "AB?" matches "AB" and "ABC" but not
  // "ABCD", and "A*" matches anything that begins with "A".
  size_t i = 0;
  for (; i < pattern.size(); i++) {
    if (pattern[i] == '*') return true;
    if (i >= text.size()) {
      if (pattern[i] != '?') return false;
    } else if (pattern[i] != '?' && DosUpperChar(pattern[i]) != DosUpperChar(text[i])) {
      return false;
    }
  }
  // Text longer than a pattern without "*" does not match.
  return text.size() <= pattern.size();
}

bool NameMatches(const std::string& pattern, const std::string& name) {
  std::string patternBase, patternExtension, base, extension;
  SplitName(pattern, patternBase, patternExtension);
  SplitName(name, base, extension);
  // Halves are matched apart, so "*" (an empty extension pattern) matches only names without an
  // extension, while "*.*" matches all.
  return HalfMatches(patternBase, base) && HalfMatches(patternExtension, extension);
}

bool StatEntry(const std::string& path, host::FileStatus& status) {
  host::FsError error;
  // An entry that is neither a regular file nor a directory counts as missing.
  return host::StatPath(path, status, error) && (status.isRegular || status.isDirectory);
}

}  // namespace

bool DosDriveExists(int drive) {
  const Dos& dos = CurrentDos();
  // Unmapped floppy letters still exist: A: always, and B: when floppyDrives is 2.
  return drive >= 0 && drive < 26 && (!dos.driveRoots[size_t(drive)].empty() || drive < dos.floppyDrives);
}

int DosCurrentDrive() { return CurrentDos().currentDrive; }

uint16_t DosSetCurrentDrive(int drive) {
  if (!DosDriveExists(drive)) return kDosInvalidDrive;
  CurrentDos().currentDrive = drive;
  return 0;
}

uint16_t DosGetCurrentDirectory(int drive, std::string& path) {
  Dos& dos = CurrentDos();
  // 0 is the current drive and 1 is A:, so the index is drive - 1 otherwise.
  int index = drive == 0 ? dos.currentDrive : drive - 1;
  path.clear();
  if (!DosDriveExists(index)) return kDosInvalidDrive;
  for (const std::string& part : dos.currentDirectories[size_t(index)]) {
    // Host names are shown upper-cased and joined with "\"; the root gives "".
    path += (path.empty() ? "" : "\\") + DosUpper(part);
  }
  return 0;
}

uint16_t DosChangeDirectory(const std::string& path) {
  Dos& dos = CurrentDos();
  DosResolved r = ResolveDosPath(dos, path, NameRule::Plain);
  if (r.error) return r.error;
  // A final name must exist as a directory and is appended; with no final name, the resolved
  // directory itself becomes current.
  if (!r.name.empty()) {
    host::FileStatus status;
    if (!r.exists || !StatEntry(r.HostPath(), status) || !status.isDirectory) return kDosPathNotFound;
    r.directory.push_back(r.name);
  }
  // The path's own drive is changed, not necessarily the current one.
  dos.currentDirectories[size_t(r.drive)] = r.directory;
  return 0;
}

uint16_t DosMakeDirectory(const std::string& path) {
  DosResolved r = ResolveDosPath(CurrentDos(), path, NameRule::Plain);
  if (r.error) return r.error;
  if (r.name.empty() || r.exists) return kDosAccessDenied;
  host::FsError error;
  return host::MakeDirectory(r.HostPath(), error) ? 0 : DosErrorFromHost(error, kDosPathNotFound);
}

uint16_t DosRemoveDirectory(const std::string& path) {
  Dos& dos = CurrentDos();
  DosResolved r = ResolveDosPath(dos, path, NameRule::Plain);
  if (r.error) return r.error;
  // No final name: the root answers access denied, any other directory answers
  // kDosCurrentDirectory.
  if (r.name.empty()) return r.directory.empty() ? kDosAccessDenied : kDosCurrentDirectory;
  host::FileStatus status;
  host::FsError error;
  // LinkStatPath reports the entry itself, so a link to a directory is not removed as a directory.
  if (!r.exists || !host::LinkStatPath(r.HostPath(), status, error) || !status.isDirectory) {
    return kDosPathNotFound;
  }
  std::vector<std::string> target = r.directory;
  target.push_back(r.name);
  // Only an exact match with the drive's current directory is refused.
  if (dos.currentDirectories[size_t(r.drive)] == target) return kDosCurrentDirectory;
  return host::RemoveDirectory(r.HostPath(), error) ? 0 : DosErrorFromHost(error, kDosPathNotFound);
}

uint16_t DosGetFreeSpace(int drive, DosFreeSpace& space) {
  Dos& dos = CurrentDos();
  int index = drive == 0 ? dos.currentDrive : drive - 1;
  space = {};
  uint16_t error = CheckDrive(dos, index);
  if (error) return error;
  // The drive's current folder may lie on a disk of its own, mounted below the root; a
  // folder removed from outside leaves the root to measure.
  host::SpaceStatus host;
  host::FsError fsError;
  if (!host::FileSystemSpace(HostFolder(dos, index, dos.currentDirectories[size_t(index)]), host, fsError) &&
      !host::FileSystemSpace(dos.driveRoots[size_t(index)], host, fsError))
    return kDosInvalidDrive;
  // Clusters grow until the count fits DOS's 16 bits (and cluster bytes stay within 16 bits);
  // a larger disk is reported as the largest DOS can carry.
  uint32_t sectors = 1;
  while (sectors < 64 && host.totalBytes / (uint64_t(sectors) * kBytesPerSector) > kMostClusters) sectors *= 2;
  uint64_t clusterBytes = uint64_t(sectors) * kBytesPerSector;
  uint64_t total = std::min<uint64_t>(host.totalBytes / clusterBytes, kMostClusters);
  // Free space is capped by both the total bytes and the total clusters.
  uint64_t free = std::min<uint64_t>(std::min(host.freeBytes, host.totalBytes) / clusterBytes, total);
  space = {uint16_t(sectors), uint16_t(kBytesPerSector), uint16_t(free), uint16_t(total)};
  return 0;
}

uint16_t DosGetAttributes(const std::string& path, uint8_t& attributes) {
  attributes = 0;
  DosResolved r = ResolveDosPath(CurrentDos(), path, NameRule::Plain);
  if (r.error) return r.error;
  host::FileStatus status;
  if (r.name.empty() || !r.exists || !StatEntry(r.HostPath(), status)) return kDosFileNotFound;
  attributes = Attributes(r.name, status);
  return 0;
}

uint16_t DosSetAttributes(const std::string& path, uint8_t attributes) {
  DosResolved r = ResolveDosPath(CurrentDos(), path, NameRule::Plain);
  if (r.error) return r.error;
  host::FileStatus status;
  if (r.name.empty() || !r.exists || !StatEntry(r.HostPath(), status)) return kDosFileNotFound;
  // Asking for the volume or directory bit is refused; a directory otherwise accepts the call
  // unchanged.
  if (attributes & (kAttrVolume | kAttrDirectory)) return kDosAccessDenied;
  if (status.isDirectory) return 0;
  // Only read-only has a host counterpart; hidden, system and archive are not kept.
  host::FsError error;
  if (!host::SetWritable(r.HostPath(), !(attributes & kAttrReadOnly), error)) {
    return DosErrorFromHost(error, kDosFileNotFound);
  }
  return 0;
}

uint16_t DosDelete(const std::string& path) {
  DosResolved r = ResolveDosPath(CurrentDos(), path, NameRule::Plain);
  if (r.error) return r.error;
  if (r.name.empty() || !r.exists) return kDosFileNotFound;
  host::FileStatus link, status;
  host::FsError error;
  if (!host::LinkStatPath(r.HostPath(), link, error)) return kDosFileNotFound;
  // A link goes, whatever it points at (or whether it points anywhere).
  if (!link.isSymlink) {
    // A plain entry must be a regular file its owner can write.
    if (!link.isRegular || !link.ownerWritable) return kDosAccessDenied;
  } else if (StatEntry(r.HostPath(), status) && (status.isDirectory || !status.ownerWritable)) {
    return kDosAccessDenied;
  }
  return host::RemoveFile(r.HostPath(), error) ? 0 : DosErrorFromHost(error, kDosFileNotFound);
}

uint16_t DosRename(const std::string& from, const std::string& to) {
  Dos& dos = CurrentDos();
  DosResolved source = ResolveDosPath(dos, from, NameRule::Plain);
  if (source.error) return source.error;
  DosResolved target = ResolveDosPath(dos, to, NameRule::Plain);
  // Drive errors on the target come before the drive comparison and other target errors after it,
  // so a bad path on another drive answers kDosNotSameDevice.
  if (target.error == kDosInvalidDrive || target.error == kDosFailedCritical) return target.error;
  if (target.drive != source.drive) return kDosNotSameDevice;
  if (target.error) return target.error;
  if (source.name.empty() || !source.exists) return kDosFileNotFound;
  if (target.name.empty()) return kDosAccessDenied;
  std::string targetPath = target.HostPath();
  // An existing target is allowed only when it is the source itself; the name as written is used
  // so that the host entry takes the new case.
  if (target.exists) {
    if (!DosSameFile(from, to)) return kDosAccessDenied;
    targetPath = JoinHost(target.hostDirectory, target.writtenName);  // a change of case
  }
  host::FsError error;
  if (!host::RenamePath(source.HostPath(), targetPath, error)) {
    return DosErrorFromHost(error, kDosFileNotFound);
  }
  return 0;
}

int DosFileExists(const std::string& name) {
  if (name.empty()) return 0;
  DosFindData found;
  // Everything except volume labels is asked for.
  uint8_t wanted = kAttrDirectory | kAttrHidden | kAttrSystem | kAttrReadOnly;
  uint16_t error = DosFindFirst(name, wanted, found);
  bool directory = false;
  while (error == 0) {
    // The first non-directory match answers 1; only directories seen answers 2.
    if (!(found.attributes & kAttrDirectory)) return 1;
    directory = true;
    error = DosFindNext(found);
  }
  if (directory) return 2;
  // Not-found errors mean nothing exists; other errors come back negated.
  if (error == kDosFileNotFound || error == kDosPathNotFound || error == kDosNoMoreFiles) return 0;
  return -int(error);
}

bool DosSameFile(const std::string& a, const std::string& b) {
  Dos& dos = CurrentDos();
  DosResolved first = ResolveDosPath(dos, a, NameRule::Plain);
  DosResolved second = ResolveDosPath(dos, b, NameRule::Plain);
  dos.criticalError = -1;
  if (first.error || second.error) return false;
  host::FileStatus one, two;
  host::FsError error;
  if (first.exists && second.exists && host::StatPath(first.HostPath(), one, error) &&
      host::StatPath(second.HostPath(), two, error)) {
    // When both paths exist, device and inode decide, so links and overlapping drive maps compare
    // equal.
    return one.device == two.device && one.inode == two.inode;
  }
  // Otherwise the paths are the same only when they have the same host folder and names that are
  // equal ignoring case.
  return first.hostDirectory == second.hostDirectory && EqualIgnoringCase(first.name, second.name);
}

uint16_t DosFindFirst(const std::string& pattern, uint8_t attributes, DosFindData& data) {
  data = {};
  std::string device;
  // Device names win over files in any folder unless only the volume label is wanted; the entry
  // has zero attributes, size and stamp.
  if (attributes != kAttrVolume && DeviceNamed(CurrentDos(), pattern, &device)) {
    data.pending.push_back({device, 0, 0, 0, 0});
    return DosFindNext(data);
  }
  DosResolved r = ResolveDosPath(CurrentDos(), pattern, NameRule::Wildcards);
  if (r.error) return r.error;
  // A wildcard search with no hits answers kDosNoMoreFiles, a plain name kDosFileNotFound.
  uint16_t nothing = r.hasWildcards ? kDosNoMoreFiles : kDosFileNotFound;
  if (attributes == kAttrVolume || r.name.empty()) return nothing;
  // Sizes and time stamps as they are once every write made through a handle is out.
  DosDiskReset();
  std::vector<std::string> names;
  host::FsError error;
  if (!host::ListDirectory(r.hostDirectory, names, error)) return DosErrorFromHost(error, kDosPathNotFound);
  // Sorting fixes the order of results; "." and ".." come first outside the root.
  std::sort(names.begin(), names.end());
  if (!r.directory.empty()) names.insert(names.begin(), {".", ".."});

  for (const std::string& name : names) {
    host::FileStatus status;
    // Names DOS cannot carry are never listed.
    if (!DosCanCarry(name) || !NameMatches(r.name, name)) continue;
    if (!StatEntry(JoinHost(r.hostDirectory, name), status)) continue;
    uint8_t found = Attributes(name, status);
    // Directories and hidden entries come only when asked for; read-only and plain files always
    // come.
    if ((found & kAttrDirectory) && !(attributes & kAttrDirectory)) continue;
    if ((found & kAttrHidden) && !(attributes & kAttrHidden)) continue;
    DosFindData::Entry entry{DosUpper(name), found, 0, 0, 0};
    // Sizes above 32 bits are clamped to UINT32_MAX.
    if (!status.isDirectory) entry.size = uint32_t(std::min<int64_t>(status.size, UINT32_MAX));
    Stamp(status.modifiedSeconds, entry.date, entry.time);
    // The whole listing is gathered now, so later changes to the folder do not show in
    // DosFindNext.
    data.pending.push_back(std::move(entry));
  }
  if (data.pending.empty()) return nothing;
  return DosFindNext(data);
}

uint16_t DosFindNext(DosFindData& data) {
  // Past the end it keeps answering kDosNoMoreFiles.
  if (data.next >= data.pending.size()) return kDosNoMoreFiles;
  const DosFindData::Entry& entry = data.pending[data.next++];
  data.name = entry.name;
  data.attributes = entry.attributes;
  data.size = entry.size;
  data.date = entry.date;
  data.time = entry.time;
  return 0;
}

}  // namespace pc
