/*
 * Builds the emulated DOS's starting state and offers path translation, environment lookup,
 * paragraph allocation and date and time packing. DosInitialise must run first. It reads the drive
 * map, with C: as the host root by default, then writes the BIOS equipment word, picks the current
 * drive and directory from the start folder, and writes the environment block and then the PSP.
 * The PSP copies environmentSegment, so WritePsp must come after WriteEnvironment. The public
 * services act on CurrentDos(). DosAllocate and DosFree keep `blocks` ordered by segment and place
 * new blocks first-fit.
 */
#include "pc/dos.h"

#include <algorithm>
#include <filesystem>

#include "host/files.h"
#include "host/process.h"
#include "pc/dos_paths.h"
#include "pc/machine.h"

namespace pc {
namespace {

constexpr uint16_t kEnvironmentSegment = 0x0070;
constexpr uint16_t kPspSegment = 0x0A00;
// Limits the environment's variable texts and also bounds GetEnvironment's scan.
constexpr size_t kEnvironmentLimit = 32768;
constexpr uint16_t kDosVersion = 0x0005;  // 5.0

// An absolute, lexically clean host path without a trailing "/" (except the root).
std::string CleanHostPath(const std::string& path) {
  if (path.empty()) return "";
  std::filesystem::path p(path);
  // A relative path is taken from the process's current directory. lexically_normal folds "." and
  // ".." without touching the disk, so "/a/b/../c/" becomes "/a/c".
  if (p.is_relative()) p = std::filesystem::path(host::CurrentDirectory()) / p;
  std::string clean = p.lexically_normal().generic_string();
  while (clean.size() > 1 && clean.back() == '/') clean.pop_back();
  return clean;
}

// The drive whose folder holds the host path (the longest mapping wins) and the names
// below it; -1 when none does.
int DriveForHost(const Dos& dos, const std::string& hostPath, std::vector<std::string>& parts) {
  std::string clean = CleanHostPath(hostPath);
  int best = -1;
  size_t bestLength = 0;
  for (int d = 0; d < 26; d++) {
    const std::string& root = dos.driveRoots[size_t(d)];
    if (root.empty()) continue;
    // The root "/" covers any absolute path; any other root covers itself or paths that begin with
    // root plus "/", so "/home/me" does not cover "/home/mex".
    bool covers = root == "/" ? !clean.empty() && clean[0] == '/'
                              : clean == root || clean.rfind(root + "/", 0) == 0;
    // The longest root wins, so with C=/ and D=/home/me, the path /home/me/x maps to D:.
    if (covers && (best < 0 || root.size() > bestLength)) {
      best = d;
      bestLength = root.size();
    }
  }
  parts.clear();
  if (best < 0) return -1;
  // The names below the root come from the rest of the path, split at "/" with empty pieces
  // dropped: root "/home/me" and path "/home/me/a/b" give {"a", "b"}.
  std::string rest = clean.substr(std::min(bestLength, clean.size()));
  size_t pos = 0;
  while (pos < rest.size()) {
    size_t end = rest.find('/', pos);
    if (end == std::string::npos) end = rest.size();
    if (end > pos) parts.push_back(rest.substr(pos, end - pos));
    pos = end + 1;
  }
  for (const std::string& part : parts) {
    // A single name that DOS cannot carry makes the whole path unmappable.
    if (!DosCanCarry(part)) return -1;
  }
  return best;
}

std::string DosPathText(int drive, const std::vector<std::string>& parts) {
  // Drive 3 with parts {"A", "B"} gives "D:\A\B"; with no parts it gives "D:\".
  std::string text = std::string(1, char('A' + drive)) + ":\\";
  for (size_t i = 0; i < parts.size(); i++) text += (i ? "\\" : "") + parts[i];
  return text;
}

void ParseDriveMap(Dos& dos, const std::string& text) {
  size_t pos = 0;
  // The test uses <= so that the text after the last comma is also read. Entries without "X=" and
  // a path are skipped. A later entry for the same letter replaces an earlier one.
  while (pos <= text.size()) {
    size_t end = text.find(',', pos);
    if (end == std::string::npos) end = text.size();
    std::string entry = text.substr(pos, end - pos);
    pos = end + 1;
    if (entry.size() < 3 || entry[1] != '=') continue;
    char letter = DosUpperChar(entry[0]);
    if (letter < 'A' || letter > 'Z') continue;
    dos.driveRoots[size_t(letter - 'A')] = CleanHostPath(entry.substr(2));
  }
}

void Poke(Memory& memory, uint32_t linear, uint8_t value) {
  memory.bytes[linear & (kMemorySize - 1)] = value;
}

// Low byte first.
void PokeWord(Memory& memory, uint32_t linear, uint16_t value) {
  Poke(memory, linear, uint8_t(value));
  Poke(memory, linear + 1, uint8_t(value >> 8));
}

// "NAME=value" texts, a double NUL, the count 1 and the program's path.
void WriteEnvironment(Dos& dos, Memory& memory, const DosSetup& setup) {
  dos.environmentSegment = kEnvironmentSegment;
  uint32_t at = LinearAddress(kEnvironmentSegment, 0);
  size_t used = 0;
  for (const std::string& variable : setup.environment) {
    // An empty text would end the block early; what does not fit is left out.
    if (variable.empty() || variable.find('\0') != std::string::npos) continue;
    // A variable that would run past the limit is skipped, not cut, so later shorter ones can
    // still fit.
    if (used + variable.size() + 2 > kEnvironmentLimit) continue;
    for (char c : variable) Poke(memory, at + uint32_t(used++), uint8_t(c));
    Poke(memory, at + uint32_t(used++), 0);
  }
  // With no variables, this extra NUL and the next one still make the double NUL that ends the
  // block; otherwise the last variable's NUL is the first of the pair.
  if (used == 0) Poke(memory, at + uint32_t(used++), 0);
  Poke(memory, at + uint32_t(used++), 0);
  PokeWord(memory, at + uint32_t(used), 1);
  used += 2;
  // A program path that no drive covers is written as an empty name.
  std::string program = setup.programPath.empty() ? "" : HostToDosPathOf(dos, setup.programPath);
  program = program.substr(0, host::kMaxPathLength);
  for (char c : program) Poke(memory, at + uint32_t(used++), uint8_t(c));
  Poke(memory, at + uint32_t(used), 0);
}

void WritePsp(Dos& dos, Memory& memory) {
  dos.pspSegment = kPspSegment;
  uint32_t psp = LinearAddress(kPspSegment, 0);
  Poke(memory, psp, 0xCD);  // INT 20h
  Poke(memory, psp + 1, 0x20);
  // Offset 2 holds the top of the memory arena and offset 0x2C the environment segment.
  PokeWord(memory, psp + 2, kDosArenaEnd);
  PokeWord(memory, psp + 0x2C, dos.environmentSegment);
}

void WriteEquipmentWord(Dos& dos, Memory& memory) {
  uint16_t word = uint16_t(memory.bytes[kBiosEquipmentWord] | (memory.bytes[kBiosEquipmentWord + 1] << 8));
  // Clears bits 0, 6 and 7, sets bit 0, and puts floppies minus one in bits 6 and 7; two floppies
  // give 0x41 in those bits.
  word = uint16_t((word & ~0x00C1) | 0x0001 | ((dos.floppyDrives - 1) << 6));
  PokeWord(memory, kBiosEquipmentWord, word);
}

}  // namespace

std::string HostToDosPathOf(const Dos& dos, const std::string& hostPath) {
  std::vector<std::string> parts;
  int drive = DriveForHost(dos, hostPath, parts);
  return drive < 0 ? "" : DosPathText(drive, parts);
}

void DosInitialise(Dos& dos, Memory& memory, const DosSetup& setup) {
  // Assigned before the map is read so that a "C=" entry can replace it.
  dos.driveRoots[2].assign(1, '/');  // C: is the host root unless the map says otherwise
  ParseDriveMap(dos, setup.drives);
  // A mapped B: makes two floppy drives, otherwise one.
  dos.floppyDrives = dos.driveRoots[1].empty() ? 1 : 2;
  WriteEquipmentWord(dos, memory);

  dos.currentDrive = 2;
  std::string start = setup.startDirectory.empty() ? host::CurrentDirectory() : setup.startDirectory;
  std::vector<std::string> parts;
  int drive = DriveForHost(dos, start, parts);
  // A start folder that no drive covers, or that DOS cannot spell, leaves C: current with its
  // directory as it was.
  if (drive >= 0) {
    dos.currentDrive = drive;
    dos.currentDirectories[size_t(drive)] = parts;
  }
  WriteEnvironment(dos, memory, setup);
  WritePsp(dos, memory);
}

uint16_t DosVersion() { return kDosVersion; }

int DosTakeCriticalError() {
  Dos& dos = CurrentDos();
  int error = dos.criticalError;
  dos.criticalError = -1;
  return error;
}

uint16_t DosGetPsp() { return CurrentDos().pspSegment; }

std::string HostToDosPath(const std::string& hostPath) {
  return HostToDosPathOf(CurrentDos(), hostPath);
}

std::string DosToHostPath(const std::string& dosPath) {
  Dos& dos = CurrentDos();
  DosResolved r = ResolveDosPath(dos, dosPath, NameRule::Plain);
  // Resolving may record a critical error; clearing it keeps this lookup out of
  // DosTakeCriticalError.
  dos.criticalError = -1;
  return r.error ? "" : r.HostPath();
}

std::string GetEnvironment(const std::string& name) {
  uint32_t at = LinearAddress(CurrentDos().environmentSegment, 0);
  std::string prefix = name + "=";
  size_t pos = 0;
  // Walks the NUL-terminated texts until an empty one. The first text that begins with "NAME="
  // (compared with case) wins.
  while (pos < kEnvironmentLimit) {
    std::string variable;
    while (pos < kEnvironmentLimit) {
      uint8_t c = ReadMemory(at + uint32_t(pos++));
      if (c == 0) break;
      variable += char(c);
    }
    if (variable.empty()) break;
    if (variable.compare(0, prefix.size(), prefix) == 0) return variable.substr(prefix.size());
  }
  return "";
}

uint16_t DosAllocate(uint16_t paragraphs, uint16_t& segment) {
  segment = 0;
  if (paragraphs == 0) return kDosOutOfMemory;
  std::vector<DosMemoryBlock>& blocks = CurrentDos().blocks;
  // First fit: the cursor is the end of the previous block and each gap before a block is tried.
  // With blocks at 0x1000 (0x100 paragraphs) and 0x1200, a request for 0x100 lands at 0x1100.
  uint32_t cursor = kDosArenaFirst;
  auto it = blocks.begin();
  for (; it != blocks.end(); ++it) {
    if (it->segment - cursor >= paragraphs) break;
    cursor = uint32_t(it->segment) + it->paragraphs;
  }
  // Only the space after the last block is measured against kDosArenaEnd.
  if (it == blocks.end() && kDosArenaEnd - cursor < paragraphs) return kDosOutOfMemory;
  segment = uint16_t(cursor);
  // Inserting before `it` keeps the list ordered by segment.
  blocks.insert(it, {segment, paragraphs});
  return 0;
}

uint16_t DosFree(uint16_t segment) {
  std::vector<DosMemoryBlock>& blocks = CurrentDos().blocks;
  auto it = std::find_if(blocks.begin(), blocks.end(),
                         [&](const DosMemoryBlock& b) { return b.segment == segment; });
  // Only a block's exact start segment frees it.
  if (it == blocks.end()) return kDosInvalidBlock;
  blocks.erase(it);
  return 0;
}

uint16_t DosPackDate(int year, int month, int day) {
  // Years are clamped to the 7-bit range from 1980. For example, 1995-06-15 packs as (15 << 9) |
  // (6 << 5) | 15 = 0x1ECF.
  if (year < 1980) return DosPackDate(1980, 1, 1);
  if (year > 2107) return DosPackDate(2107, 12, 31);
  return uint16_t(((year - 1980) << 9) | (month << 5) | day);
}

uint16_t DosPackTime(int hour, int minute, int second) {
  // Seconds are kept in two-second steps, so 13:45:31 packs as (13 << 11) | (45 << 5) | 15.
  return uint16_t((hour << 11) | (minute << 5) | (second / 2));
}

}  // namespace pc
