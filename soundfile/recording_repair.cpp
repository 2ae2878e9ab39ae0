#include "soundfile/recording_repair.h"

#include <cstdint>
#include <vector>

#include "soundfile/voc.h"
#include "util/handle_library.h"

namespace {

constexpr int kLeadBytes = 40;
constexpr int32_t kPlainLengthField = 27;
constexpr int32_t kExtendedLengthField = 35;
constexpr int32_t kPlainLead = 32;
constexpr int32_t kExtendedLead = 40;

}  // namespace

void RepairRecording(const std::string& name) {
  int16_t handle = OpenFile(name);
  if (handle <= 0) return;
  std::vector<uint8_t> lead(kLeadBytes, 0);
  ReadBytes(handle, lead);
  bool plain = QueryHeader(lead, kAskFileType) == kTypeVocPlain;
  int32_t length = HandleLength(handle);
  if (length >= (plain ? kPlainLead : kExtendedLead)) {
    int32_t blockLength = length - (plain ? kPlainLengthBias : kExtendedLengthBias);
    SeekFile(handle, plain ? kPlainLengthField : kExtendedLengthField);
    WriteBytes(handle, std::vector<uint8_t>{uint8_t(blockLength), uint8_t(blockLength >> 8), uint8_t(blockLength >> 16)});
  }
  CloseFile(handle);
}
