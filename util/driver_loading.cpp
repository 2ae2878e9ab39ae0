/*
 * Loads a file into DOS memory in steps: find it, open it (0 on failure), allocate paragraphs
 * (segment 0 on failure), read into a segment and close. ReadToSegment advances the segment,
 * offset and count in place, and a short read counts as failure.
 */
#include "util/driver_loading.h"

#include <algorithm>

#include "pc/dos.h"

namespace {
constexpr int32_t kPiece = 16384;
}

bool FindFile(const std::string& name) {
  pc::DosFindData found;
  return pc::DosFindFirst(name, pc::kAttrArchive, found) == 0;
}

int16_t OpenForReading(const std::string& name) {
  uint16_t handle;
  if (pc::DosOpen(name, pc::DosAccess::Read, handle)) return 0;
  return int16_t(handle);
}

uint16_t AllocateParagraphs(uint16_t paragraphs) {
  uint16_t segment;
  return pc::DosAllocate(paragraphs, segment) ? 0 : segment;
}

int16_t ReadToSegment(int16_t& handle, uint16_t& offset, uint16_t& segment, int32_t& count) {
  bool failed = false;
  while (count > 0) {
    // Normalised so that a piece never runs past the end of its segment.
    segment = uint16_t(segment + offset / 16);
    offset = uint16_t(offset % 16);
    int32_t piece = std::min(count, kPiece);
    uint32_t done = 0;
    if (pc::DosReadToMemory(uint16_t(handle), segment, offset, uint32_t(piece), done) || done < uint32_t(piece)) {
      count = 0;
      failed = true;
    } else {
      offset = uint16_t(offset + done);
      count -= int32_t(done);
    }
  }
  return failed ? 0 : 1;
}

void CloseHandle(int16_t handle) { pc::DosClose(uint16_t(handle)); }
