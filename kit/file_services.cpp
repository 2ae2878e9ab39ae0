// The kit's file services, through DOS.
#include "kit/kit.h"
#include "pc/dos.h"

int FileExists(const std::string& name) {
  if (name.empty()) return 0;
  // A search, as DOS does it: a root has no entry of its own and is not found, and a
  // pattern is answered by its matches, a file among them counting first.
  pc::DosFindData found;
  uint8_t wanted = pc::kAttrDirectory | pc::kAttrHidden | pc::kAttrSystem | pc::kAttrReadOnly;
  uint16_t error = pc::DosFindFirst(name, wanted, found);
  bool directory = false;
  while (error == 0) {
    if (!(found.attributes & pc::kAttrDirectory)) return 1;
    directory = true;
    error = pc::DosFindNext(found);
  }
  if (directory) return 2;
  if (error == pc::kDosFileNotFound || error == pc::kDosPathNotFound ||
      error == pc::kDosNoMoreFiles) {
    return 0;
  }
  return -int(error);
}

std::string GetCurrentDirectory(int drive) {
  std::string path;
  if (pc::DosGetCurrentDirectory(drive, path) != 0) return "";
  return "\\" + path;
}
