/*
 * Reads the first 40 bytes to tell a plain lead from an extended one, then writes the length from
 * the file's size when the file holds the whole lead.
 */
#include "soundfile/recording_repair.h"

#include <cstdint>
#include <vector>

#include "soundfile/voc.h"
#include "util/handle_library.h"

void RepairRecording(const std::string& name) {
  int16_t handle = OpenFile(name);
  if (handle <= 0) return;
  std::vector<uint8_t> lead(size_t(kExtendedDataOffset), 0);
  ReadBytes(handle, lead);
  bool plain = QueryHeader(lead, kAskFileType) == kTypeVocPlain;
  int32_t length = HandleLength(handle);
  if (length >= (plain ? kPlainDataOffset : kExtendedDataOffset)) WriteSoundDataLength(handle, length, plain);
  CloseFile(handle);
}
