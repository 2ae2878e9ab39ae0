// tonmeld-tool info: how the program classifies each sound file.
#include <cstdio>
#include <string>
#include <vector>

#include "pc/dos.h"
#include "soundfile/voc.h"
#include "startup/batch_machine.h"
#include "startup/tool_commands.h"
#include "util/driver_loading.h"
#include "util/handle_library.h"

namespace {

// As many bytes as the editor reads to classify a file.
constexpr size_t kHeaderLength = 2040;

// Maps the type code from QueryHeader to words. Any code not listed, an unrecognised file
// included, reads "neither VOC nor WAVE".
const char* FileTypeWords(int32_t code) {
  switch (code) {
    case kTypeVocPlain: return "VOC, plain lead";
    case kTypeVocExtendedMono: return "VOC, extended lead, mono";
    case kTypeVocExtendedStereo: return "VOC, extended lead, stereo";
    case kTypeNewMono8: return "new-format VOC, mono, 8-bit";
    case kTypeNewStereo8: return "new-format VOC, stereo, 8-bit";
    case kTypeNewMono16: return "new-format VOC, mono, 16-bit";
    case kTypeNewStereo16: return "new-format VOC, stereo, 16-bit";
    case kTypeNewCompressed: return "new-format VOC, compressed";
    case kTypeWaveMono8: return "WAVE, mono, 8-bit";
    case kTypeWaveStereo8: return "WAVE, stereo, 8-bit";
    case kTypeWaveMono16: return "WAVE, mono, 16-bit";
    case kTypeWaveStereo16: return "WAVE, stereo, 16-bit";
    case kTypeWave4Bit: return "WAVE, 4-bit";
    default: return "neither VOC nor WAVE";
  }
}

// Packing codes 2, 3, 4, 6 and 7 have names; any other code, 0 included, is shown as "not packed".
const char* PackingWords(int32_t code) {
  switch (code) {
    case 4: return "4-bit ADPCM";
    case 3: return "2.6-bit ADPCM";
    case 2: return "2-bit ADPCM";
    case 6: return "CCITT a-Law";
    case 7: return "CCITT u-Law";
    default: return "not packed";
  }
}

// Why a DOS path that OpenFile refused cannot be read.
std::string RefusalReason(const std::string& dosPath) {
  // The attributes are queried only to tell a missing file or drive from a directory. When the
  // query succeeds on a plain file, lack of read permission is the reason left.
  uint8_t attributes = 0;
  uint16_t error = pc::DosGetAttributes(dosPath, attributes);
  if (error == pc::kDosFileNotFound || error == pc::kDosPathNotFound) return "no such file";
  if (error == pc::kDosInvalidDrive) return "no such drive";
  if (error) return "cannot be opened";
  if (attributes & pc::kAttrDirectory) return "is a directory";
  return "no permission to read it";
}

// Prints one file's line, or a message on stderr; false when the file could not be read.
bool ReportFile(const std::string& hostPath) {
  // Files are opened through the DOS layer, so the host path must first map to a DOS path on some
  // drive.
  std::string dosPath = pc::HostToDosPath(hostPath);
  if (dosPath.empty()) {
    std::fprintf(stderr, "tonmeld-tool: %s: cannot be read: the name cannot be written as a DOS path\n",
                 hostPath.c_str());
    return false;
  }
  // Only reading: a read-only file can be inspected too.
  int16_t handle = OpenForReading(dosPath);
  // A handle of 0 means the open failed.
  if (handle == 0) {
    std::fprintf(stderr, "tonmeld-tool: %s: cannot be read: %s\n", hostPath.c_str(),
                 RefusalReason(dosPath).c_str());
    return false;
  }
  std::vector<uint8_t> header(kHeaderLength, 0);  // a short file leaves the rest 0
  // Reads up to kHeaderLength bytes into the zeroed buffer. The handle is closed before
  // classifying, which needs only the buffer.
  ReadBytes(handle, header);
  CloseHandle(handle);

  // All three queries read the same buffer.
  int32_t type = QueryHeader(header, kAskFileType);
  int32_t packing = QueryHeader(header, kAskPacking);
  std::printf("%s: type %d (%s), %d Hz, packing %d (%s)\n", hostPath.c_str(), int(type),
              FileTypeWords(type), int(QueryHeader(header, kAskSampleRate)), int(packing),
              PackingWords(packing));
  return true;
}

int RunInfo(const std::vector<std::string>& files) {
  if (files.empty()) {
    std::fprintf(stderr, "tonmeld-tool info: name at least one file\n");
    return 2;
  }
  // Created before any file is reported and kept for the whole loop.
  BatchMachine machine;
  bool allRead = true;
  // ReportFile is called before the && so that a failed file does not skip the later ones. For
  // example, three files with the second unreadable print two lines and return 1.
  for (const std::string& file : files) allRead = ReportFile(file) && allRead;
  std::fflush(stdout);
  return allRead ? 0 : 1;
}

}  // namespace

const ToolCommand kInfoCommand = {
    "info", "FILE...", "show each file's type, sample rate and packing",
    "For each FILE, one line: its type code with the type in words, the sample rate in Hz\n"
    "and the packing code in words, as the editor reads them from the file's first 2040\n"
    "bytes. A file that cannot be read is named on stderr; the others are still shown,\n"
    "and the exit status is 1.\n",
    RunInfo,
};
