// The kit's file services, through DOS.
#include "kit/kit.h"
#include "pc/dos.h"

int FileExists(const std::string& name) { return pc::DosFileExists(name); }

std::string GetCurrentDirectory(int drive) {
  std::string path;
  if (pc::DosGetCurrentDirectory(drive, path) != 0) return "";
  return "\\" + path;
}
