// The kit's file services, through DOS.
#include "kit/kit.h"
#include "pc/dos.h"

int FileExists(const std::string& name) {
  if (name.empty()) return 0;
  uint8_t attributes = 0;
  if (name.find_first_of("*?") != std::string::npos) {
    // A pattern: what its first match is.
    pc::DosFindData found;
    uint8_t wanted = pc::kAttrDirectory | pc::kAttrHidden | pc::kAttrSystem | pc::kAttrReadOnly;
    if (pc::DosFindFirst(name, wanted, found) != 0) return 0;
    attributes = found.attributes;
  } else if (pc::DosGetAttributes(name, attributes) != 0) {
    return 0;
  }
  if (attributes & pc::kAttrVolume) return 0;
  return (attributes & pc::kAttrDirectory) ? 2 : 1;
}

std::string GetCurrentDirectory(int drive) {
  std::string path;
  if (pc::DosGetCurrentDirectory(drive, path) != 0) return "";
  return "\\" + path;
}
