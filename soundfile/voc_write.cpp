// Kept apart from the byte building in voc.cpp, which needs no file and no PC.
#include "soundfile/voc.h"
#include "util/handle_library.h"

bool WriteVocHeader(int16_t handle, int32_t rate, int channels) {
  std::vector<uint8_t> bytes = VocHeaderBytes(rate, channels);
  if (bytes.empty()) return false;
  WriteBytes(handle, bytes);  // one write: header and lead together
  return true;
}

bool FinishWorkFile(const std::string& name) {
  int16_t handle = OpenFile(name);
  if (handle < 0) return false;
  // Only the first kExtendedDataOffset bytes are read, which is enough for QueryHeader to tell a
  // plain lead from an extended one.
  std::vector<uint8_t> header(size_t(kExtendedDataOffset), 0);
  ReadBytes(handle, header);
  bool plain = QueryHeader(header, kAskFileType) == kTypeVocPlain;
  int32_t length = HandleLength(handle);
  bool written = length >= 0;
  // When the byte at length - 2 is not zero, a single zero is written from where that read left
  // off. Files shorter than two bytes skip this check.
  if (written && length >= 2) {
    std::vector<uint8_t> before(1, 0);
    SeekFile(handle, length - 2);
    ReadBytes(handle, before);
    if (before[0] != 0) written = WriteAll(handle, {0});
  }
  // The length read before any zero was added is the one passed on, so the block length comes from
  // the file as it first stood.
  if (written) written = WriteSoundDataLength(handle, length, plain);
  // The handle is closed even after a failed write; the result is false when either the writes or
  // the close fail.
  return CloseWritten(handle) && written;
}

bool WriteSoundDataLength(int16_t handle, int32_t fileLength, bool plainLead) {
  // For example, a blockLength of 0x012345 is written as 0x45, 0x23, 0x01: three bytes, low byte
  // first. Bits above 24 are dropped.
  int32_t blockLength = fileLength - (plainLead ? kPlainLengthBias : kExtendedLengthBias);
  SeekFile(handle, plainLead ? kPlainLengthOffset : kExtendedLengthOffset);
  return WriteAll(handle, {uint8_t(blockLength), uint8_t(blockLength >> 8), uint8_t(blockLength >> 16)});
}
