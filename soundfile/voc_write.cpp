// Kept apart from the byte building in voc.cpp, which needs no file and no PC.
#include "soundfile/voc.h"
#include "util/handle_library.h"

bool WriteVocHeader(int16_t handle, int32_t rate, int channels) {
  std::vector<uint8_t> bytes = VocHeaderBytes(rate, channels);
  if (bytes.empty()) return false;
  WriteBytes(handle, bytes);  // one write: header and lead together
  return true;
}
