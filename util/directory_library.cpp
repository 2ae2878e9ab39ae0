#include "util/directory_library.h"

#include <vector>

#include "pc/dos.h"
#include "pc/dos_paths.h"
#include "util/pc_access.h"

int16_t DosError = 0;

namespace {

// Larger than a DOS program's buffer: the piece size shows in nothing but the speed.
constexpr uint32_t kCopyPiece = 65536;
constexpr int16_t kCriticalBase = 19;

bool HasDrive(const std::string& path) { return path.size() >= 2 && path[1] == ':'; }

// 1 = A from the path's drive letter, 0 with none, -1 for something that is no letter.
int DriveOfPath(const std::string& path) {
  if (!HasDrive(path)) return 0;
  char letter = pc::DosUpperChar(path[0]);
  return (letter >= 'A' && letter <= 'Z') ? letter - 'A' + 1 : -1;
}

// Clears any critical error left from before this operation.
void Begin() { pc::DosTakeCriticalError(); }

// The error value for a DOS result: a critical error met on the way wins.
int16_t Settle(uint16_t code) {
  int critical = pc::DosTakeCriticalError();
  if (critical >= 0) return int16_t(critical + kCriticalBase);
  return int16_t(code);
}

int16_t DriveTest(int drive) {
  pc::DosTakeCriticalError();
  if (drive == 0) drive = pc::DosCurrentDrive() + 1;
  if (drive < 1 || drive > 26) return pc::kDosInvalidDrive;
  uint16_t equipment = uint16_t(PeekByte(0, 0x410) | (PeekByte(0, 0x411) << 8));
  int floppies = (equipment & 1) ? ((equipment >> 6) & 3) + 1 : 0;
  if (floppies == 1 && drive == 2) return pc::kDosInvalidDrive;
  pc::DosFreeSpace space;
  uint16_t code = pc::DosGetFreeSpace(drive, space);
  if (drive <= floppies) {
    int critical = pc::DosTakeCriticalError();
    return code == 0 || critical < 0 ? 0 : int16_t(critical + kCriticalBase);
  }
  return code ? pc::kDosInvalidDrive : 0;
}

std::string DirectoryPart(const std::string& path) {
  size_t slash = path.rfind('\\');
  return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

// Drive letter and the drive's current directory in front, as DOS would resolve them.
std::string AnchorPath(const std::string& path) {
  std::string p = path;
  for (char& c : p) {
    if (c == '/') c = '\\';
  }
  if (!HasDrive(p)) p = std::string(1, char('A' + pc::DosCurrentDrive())) + ":" + p;
  if (p.size() < 3 || p[2] != '\\') {
    std::string current;
    pc::DosGetCurrentDirectory(pc::DosUpperChar(p[0]) - 'A' + 1, current);
    p = p.substr(0, 2) + "\\" + current + (current.empty() ? "" : "\\") + p.substr(2);
  }
  return p;
}

// One half of a name with the pattern's "?" and "*" filled from the found half.
std::string FillHalf(const std::string& pattern, const std::string& found) {
  std::string out;
  for (size_t i = 0; i < pattern.size(); i++) {
    if (pattern[i] == '*') {
      if (i < found.size()) out += found.substr(i);
      break;
    }
    if (pattern[i] != '?') {
      out += pattern[i];
    } else if (i < found.size()) {
      out += found[i];
    }
  }
  return out;
}

uint16_t CopyOne(const std::string& from, const std::string& to, uint8_t attributes) {
  uint16_t source, target;
  uint16_t code = pc::DosOpen(from, pc::DosAccess::Read, source);
  if (code) return code;
  code = pc::DosCreate(to, attributes & (pc::kAttrReadOnly | pc::kAttrArchive), target);
  if (code) {
    pc::DosClose(source);
    return code;
  }
  std::vector<uint8_t> piece(kCopyPiece);
  for (;;) {
    uint32_t got = 0, put = 0;
    if ((code = pc::DosRead(source, piece.data(), kCopyPiece, got)) || got == 0) break;
    if ((code = pc::DosWrite(target, piece.data(), got, put))) break;
    if (put < got) {
      code = pc::kDosDiskFull;
      break;
    }
  }
  uint16_t date, time;
  if (!code && !(code = pc::DosGetFileTime(source, date, time))) code = pc::DosSetFileTime(target, date, time);
  pc::DosClose(source);
  // The last pieces may only go out as the copy closes.
  uint16_t closed = pc::DosClose(target);
  return code ? code : closed;
}

// Runs `each` on every normal file the completed path finds; 0 at the end of the matches,
// the search's own code when nothing matched at all.
template <typename Each>
uint16_t ForEachMatch(const std::string& completed, Each each) {
  pc::DosFindData found;
  uint16_t code = pc::DosFindFirst(completed, 0, found);
  if (code) return code;
  std::string folder = DirectoryPart(completed);
  do {
    if ((code = each(folder, found))) return code;
  } while (!(code = pc::DosFindNext(found)));
  return code == pc::kDosNoMoreFiles ? 0 : code;
}

}  // namespace

std::string CompletePath(const std::string& path) {
  std::string p = AnchorPath(path);
  if (p.find_first_of("*?") != std::string::npos) return p;
  // A trailing "\" names a directory too (a drive's root has no entry for a search to find).
  if (p.back() == '\\') return p + "*.*";
  if (p.size() > 3) {
    pc::DosFindData found;
    if (pc::DosFindFirst(p, pc::kAttrDirectory, found) == 0 &&
        (found.attributes & pc::kAttrDirectory) && found.name[0] != '.') {
      p += "\\*.*";
    }
  }
  return p;
}

std::string FillWildcards(const std::string& destination, const std::string& foundName) {
  std::string folder = DirectoryPart(destination);
  std::string pattern = destination.substr(folder.size());
  size_t dot = pattern.find('.');
  std::string patternName = pattern.substr(0, dot);
  std::string patternExtension = dot == std::string::npos ? "" : pattern.substr(dot);
  // A long found name keeps everything before its last "." as its name.
  size_t foundDot = foundName.rfind('.');
  if (foundDot == 0 || foundName == "..") foundDot = std::string::npos;
  std::string name = foundName.substr(0, foundDot);
  std::string extension = foundDot == std::string::npos ? "" : foundName.substr(foundDot);
  std::string result = FillHalf(patternName, name) + FillHalf(patternExtension, extension);
  while (!result.empty() && result.back() == '.') result.pop_back();
  return folder + result;
}

void TestDrive(int16_t drive, int16_t& error) { error = DriveTest(drive); }

int16_t GetDrive(int16_t& error) {
  int16_t drive = int16_t(pc::DosCurrentDrive() + 1);
  error = DriveTest(drive);
  return drive;
}

void SetDrive(int16_t drive, int16_t& error) {
  error = DriveTest(drive);
  if (!error && drive > 0) pc::DosSetCurrentDrive(drive - 1);
}

void ChangeDirectory(const std::string& path, int16_t& error) {
  if ((error = DriveTest(DriveOfPath(path)))) return;
  error = Settle(pc::DosChangeDirectory(path));
}

void MakeDirectory(const std::string& path, int16_t& error) {
  if ((error = DriveTest(DriveOfPath(path)))) return;
  error = Settle(pc::DosMakeDirectory(path));
}

FileFacts FileInfo(const std::string& path, int16_t& error) {
  FileFacts facts;
  if ((error = DriveTest(DriveOfPath(path)))) return facts;
  std::string full = CompletePath(path);
  uint8_t attributes;
  uint16_t code = pc::DosGetAttributes(full, attributes);
  uint16_t handle = 0;
  if (!code) code = pc::DosOpen(full, pc::DosAccess::Read, handle);
  if (code) {
    error = Settle(code);
    return facts;
  }
  facts.attributes = attributes;
  uint16_t date, time;
  int32_t length;
  if (!(code = pc::DosGetFileTime(handle, date, time))) {
    facts.day = int16_t(date & 31);
    facts.month = int16_t((date >> 5) & 15);
    facts.year = int16_t(((date >> 9) & 127) + 1980);
    if (!(code = pc::DosSeek(handle, 0, pc::DosSeekFrom::End, length))) facts.length = length;
  }
  pc::DosClose(handle);
  error = Settle(code);
  return facts;
}

void DiskSpace(int16_t drive, int32_t& totalBytes, int32_t& freeBytes, int16_t& error) {
  totalBytes = freeBytes = 0;
  if ((error = DriveTest(drive))) return;
  pc::DosFreeSpace space;
  if ((error = Settle(pc::DosGetFreeSpace(drive, space)))) return;
  uint16_t cluster = uint16_t(space.sectorsPerCluster * space.bytesPerSector);
  totalBytes = int32_t(uint32_t(cluster) * space.totalClusters);
  freeBytes = int32_t(uint32_t(cluster) * space.freeClusters);
}

void DeleteFiles(const std::string& path, int16_t& error) {
  Begin();
  error = Settle(ForEachMatch(CompletePath(path), [](const std::string& folder, const pc::DosFindData& found) {
    return pc::DosDelete(folder + found.name);
  }));
}

void RenameFiles(const std::string& source, const std::string& destination, int16_t& error) {
  Begin();
  std::string target = CompletePath(destination);
  error = Settle(ForEachMatch(CompletePath(source), [&](const std::string& folder, const pc::DosFindData& found) {
    return pc::DosRename(folder + found.name, FillWildcards(target, found.name));
  }));
}

void MoveFiles(const std::string& source, const std::string& destinationDirectory, int16_t& error) {
  Begin();
  // Only the drive and current directory are filled in: a destination that is not an
  // existing directory must fail rather than land the files one level up.
  std::string target = AnchorPath(destinationDirectory);
  if (target.back() != '\\') target += '\\';
  error = Settle(ForEachMatch(CompletePath(source), [&](const std::string& folder, const pc::DosFindData& found) {
    return pc::DosRename(folder + found.name, target + found.name);
  }));
}

void CopyFiles(const std::string& source, const std::string& destination, int16_t& error) {
  if ((error = DriveTest(DriveOfPath(source)))) return;
  if ((error = DriveTest(DriveOfPath(destination)))) return;
  std::string from = CompletePath(source);
  std::string to = CompletePath(destination);
  int targetDrive = pc::DosUpperChar(to[0]) - 'A' + 1;
  int16_t outcome = 0;
  uint16_t code = ForEachMatch(from, [&](const std::string& folder, const pc::DosFindData& found) -> uint16_t {
    pc::DosFreeSpace space;
    if (uint16_t failed = pc::DosGetFreeSpace(targetDrive, space)) return failed;
    uint32_t free = uint32_t(space.sectorsPerCluster) * space.bytesPerSector * space.freeClusters;
    if (free < found.size) {
      outcome = kCopyNoSpace;
      return 1;
    }
    std::string sourceName = folder + found.name;
    std::string targetName = FillWildcards(to, found.name);
    // Another spelling, another drive mapping or a link can name the source as well.
    if (pc::EqualIgnoringCase(sourceName, targetName) || pc::DosSameFile(sourceName, targetName)) {
      outcome = kCopyOntoItself;
      return 1;
    }
    // The free space told before may not hold (a quota, a file size limit, another
    // writer): a destination that fills up is out of space all the same.
    uint16_t copied = CopyOne(sourceName, targetName, found.attributes);
    if (copied == pc::kDosDiskFull) {
      outcome = kCopyNoSpace;
      return 1;
    }
    return copied;
  });
  error = outcome ? outcome : Settle(code);
}
