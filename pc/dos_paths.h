#pragma once
// How the DOS services turn a DOS path into a host path: the drive, "." and "..", the
// current directory of the drive, and names matched without regard to ASCII case.
#include <cstdint>
#include <string>
#include <vector>

#include "host/files.h"
#include "pc/dos.h"

namespace pc {

enum class NameRule { Plain, Wildcards };

struct DosResolved {
  uint16_t error = 0;
  int drive = 0;                       // 0 = A
  std::vector<std::string> directory;  // host names of the folder below the drive's root
  std::string hostDirectory;           // that folder on the host
  // The final name: the host's spelling when an entry has it, else as written. Empty when
  // the path names a directory itself ("C:\", "SUB\", "..").
  std::string name;
  std::string writtenName;  // the final name as the caller spelt it
  bool exists = false;      // some entry (perhaps a dangling link) has the name
  bool hasWildcards = false;

  std::string HostPath() const;
};

Dos& CurrentDos();
// The device a path names by its final name (folder and extension aside), if any.
DosDevice* DeviceNamed(Dos& dos, const std::string& path, std::string* name = nullptr);
DosResolved ResolveDosPath(Dos& dos, const std::string& path, NameRule rule);
// 0 when the drive (0 = A) can be used; 15 for no such drive; a critical error for an
// empty floppy drive.
uint16_t CheckDrive(Dos& dos, int drive);
std::string JoinHost(const std::string& folder, const std::string& name);
std::string HostFolder(const Dos& dos, int drive, const std::vector<std::string>& parts);
// The DOS path of a host path on this DOS's drive map; "" when none covers it.
std::string HostToDosPathOf(const Dos& dos, const std::string& hostPath);
// The DOS code for a host failure; `notFound` for a missing name.
uint16_t DosErrorFromHost(host::FsError error, uint16_t notFound);

char DosUpperChar(char c);
std::string DosUpper(std::string text);
bool EqualIgnoringCase(const std::string& a, const std::string& b);
// Whether a host name can be written in a DOS path at all.
bool DosCanCarry(const std::string& name);

}  // namespace pc
