#pragma once
// The PC's DOS: drives mapped onto host folders, a current directory per drive, file
// handles with 32-bit positions, find first/next with DOS wildcards and attributes, the
// environment block and the program's PSP, and conventional memory in paragraphs.
//
// Every service answers 0 or a DOS error code. A critical error (a floppy drive without a
// disk) never asks anyone: the service fails with kDosFailedCritical and the critical
// error's number waits in DosTakeCriticalError().
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "host/buffered_file.h"
#include "pc/memory.h"

namespace pc {

// DOS error codes.
constexpr uint16_t kDosInvalidFunction = 1;
constexpr uint16_t kDosFileNotFound = 2;
constexpr uint16_t kDosPathNotFound = 3;
constexpr uint16_t kDosTooManyOpenFiles = 4;
constexpr uint16_t kDosAccessDenied = 5;
constexpr uint16_t kDosInvalidHandle = 6;
constexpr uint16_t kDosOutOfMemory = 8;
constexpr uint16_t kDosInvalidBlock = 9;
constexpr uint16_t kDosInvalidAccess = 12;
constexpr uint16_t kDosInvalidDrive = 15;
constexpr uint16_t kDosCurrentDirectory = 16;
constexpr uint16_t kDosNotSameDevice = 17;
constexpr uint16_t kDosNoMoreFiles = 18;
constexpr uint16_t kDosSeekError = 25;
constexpr uint16_t kDosDiskFull = 39;
constexpr uint16_t kDosFailedCritical = 83;

// Critical error numbers.
constexpr int kCriticalWriteProtect = 0;
constexpr int kCriticalDriveNotReady = 2;

// File attributes.
constexpr uint8_t kAttrReadOnly = 0x01;
constexpr uint8_t kAttrHidden = 0x02;
constexpr uint8_t kAttrSystem = 0x04;
constexpr uint8_t kAttrVolume = 0x08;
constexpr uint8_t kAttrDirectory = 0x10;
constexpr uint8_t kAttrArchive = 0x20;

enum class DosAccess : uint8_t { Read = 0, Write = 1, ReadWrite = 2 };
enum class DosSeekFrom : uint8_t { Start = 0, Current = 1, End = 2 };

// Handles 0 to 4 are the standard devices; files get the numbers from 5 up.
constexpr uint16_t kDosFirstFileHandle = 5;
constexpr uint16_t kDosHandleCount = 255;

// Free conventional memory handed out in paragraphs.
constexpr uint16_t kDosArenaFirst = 0x1000;
constexpr uint16_t kDosArenaEnd = 0xA000;

// An open handle: the host file behind it (read ahead and written behind in large pieces)
// and which host file that is, so that handles on the same file see each other's writes.
struct DosOpenFile {
  DosOpenFile(int fd, DosAccess access, uint64_t device, uint64_t inode)
      : file(fd), access(access), device(device), inode(inode) {}
  host::BufferedFile file;
  DosAccess access;
  uint64_t device, inode;
};

// A character device: DOS opens it by its name in any folder, with any extension, and its
// handle reads and writes the device instead of a file.
class DosDevice {
 public:
  virtual ~DosDevice() = default;
  // The bytes transferred.
  virtual uint32_t Read(uint8_t* buffer, uint32_t count) = 0;
  virtual uint32_t Write(const uint8_t* bytes, uint32_t count) = 0;
};

struct DosMemoryBlock {
  uint16_t segment = 0;
  uint16_t paragraphs = 0;
};

struct Dos {
  Dos() = default;
  Dos(const Dos&) = delete;
  Dos& operator=(const Dos&) = delete;

  std::array<std::string, 26> driveRoots;  // host folder per drive; "" = no such drive
  // The current directory of each drive as host names below its root.
  std::array<std::vector<std::string>, 26> currentDirectories;
  int currentDrive = 2;  // 0 = A
  int floppyDrives = 1;
  std::map<uint16_t, DosOpenFile> files;
  std::map<std::string, DosDevice*> devices;     // by upper-case name
  std::map<uint16_t, DosDevice*> deviceHandles;  // handles open on a device
  std::vector<DosMemoryBlock> blocks;  // ordered by segment
  uint16_t environmentSegment = 0;
  uint16_t pspSegment = 0;
  int criticalError = -1;
};

struct DosSetup {
  std::string drives;  // "C=/,D=/home/me/sounds"
  std::string startDirectory;  // host folder; "" = the process's own
  std::vector<std::string> environment;
  std::string programPath;  // host path
};

void DosInitialise(Dos& dos, Memory& memory, const DosSetup& setup);

// What find first/next report, and where the search stands.
struct DosFindData {
  std::string name;  // upper-cased as DOS shows it
  uint8_t attributes = 0;
  uint32_t size = 0;
  uint16_t date = 0;
  uint16_t time = 0;

  struct Entry {
    std::string name;
    uint8_t attributes;
    uint32_t size;
    uint16_t date, time;
  };
  std::vector<Entry> pending;
  size_t next = 0;
};

struct DosFreeSpace {
  uint16_t sectorsPerCluster = 0;
  uint16_t bytesPerSector = 0;
  uint16_t freeClusters = 0;
  uint16_t totalClusters = 0;
};

// All services work on the current machine's DOS.

// Major version in the low byte, minor in the high byte.
uint16_t DosVersion();
// The critical error number since the last call, or -1; clears it.
int DosTakeCriticalError();

// Drives are numbered 0 = A here; services taking a "drive" argument use 0 = current,
// 1 = A as DOS does.
int DosCurrentDrive();
uint16_t DosSetCurrentDrive(int drive);
bool DosDriveExists(int drive);
// The drive's current directory without drive and leading "\" ("" at the root).
uint16_t DosGetCurrentDirectory(int drive, std::string& path);
uint16_t DosChangeDirectory(const std::string& path);
uint16_t DosMakeDirectory(const std::string& path);
uint16_t DosRemoveDirectory(const std::string& path);
uint16_t DosGetFreeSpace(int drive, DosFreeSpace& space);

uint16_t DosCreate(const std::string& path, uint8_t attributes, uint16_t& handle);
uint16_t DosOpen(const std::string& path, DosAccess access, uint16_t& handle);
// Fails when a write that the handle took could not be written out after all.
uint16_t DosClose(uint16_t handle);
uint16_t DosRead(uint16_t handle, void* buffer, uint32_t count, uint32_t& done);
// Reads straight into the PC's memory at segment:offset.
uint16_t DosReadToMemory(uint16_t handle, uint16_t segment, uint16_t offset, uint32_t count,
                         uint32_t& done);
// A write of zero bytes cuts or extends the file at the current position.
uint16_t DosWrite(uint16_t handle, const void* buffer, uint32_t count, uint32_t& done);
uint16_t DosSeek(uint16_t handle, int32_t offset, DosSeekFrom from, int32_t& position);
uint16_t DosGetFileTime(uint16_t handle, uint16_t& date, uint16_t& time);
uint16_t DosSetFileTime(uint16_t handle, uint16_t date, uint16_t time);
// Writes out what every handle holds buffered, so that the file system seen by name (sizes
// in a search, a file created anew over an open one) agrees with what was written. A write
// that fails here is reported by its handle's next write and by its close.
void DosDiskReset();

uint16_t DosGetAttributes(const std::string& path, uint8_t& attributes);
uint16_t DosSetAttributes(const std::string& path, uint8_t attributes);
uint16_t DosDelete(const std::string& path);
uint16_t DosRename(const std::string& from, const std::string& to);
uint16_t DosFindFirst(const std::string& pattern, uint8_t attributes, DosFindData& data);
uint16_t DosFindNext(DosFindData& data);
// What a search for `name` finds, as DOS does it: 1 a file (a file among a pattern's matches
// counts first), 2 only directories, 0 nothing (a root has no entry of its own), or minus
// the DOS error that stopped the search.
int DosFileExists(const std::string& name);
// Whether two DOS paths name one host file (by spelling, drive mapping or link).
bool DosSameFile(const std::string& a, const std::string& b);

uint16_t DosAllocate(uint16_t paragraphs, uint16_t& segment);
uint16_t DosFree(uint16_t segment);
uint16_t DosGetPsp();

// An absolute (or host-relative) host path as a DOS path through the drive map; "" when no
// drive covers it or a name in it cannot be written in DOS.
std::string HostToDosPath(const std::string& hostPath);
// The host path a DOS path stands for; "" when it cannot be resolved. A missing final name
// is kept as written.
std::string DosToHostPath(const std::string& dosPath);
// The value of an environment variable as the environment block holds it; "" if absent.
std::string GetEnvironment(const std::string& name);

// DOS's packed date and time.
uint16_t DosPackDate(int year, int month, int day);
uint16_t DosPackTime(int hour, int minute, int second);

}  // namespace pc
