// tonmeld-tool info: how the program classifies each sound file.
#include <cstdio>
#include <string>
#include <vector>

#include "host/files.h"
#include "soundfile/voc.h"
#include "tool/commands.h"

namespace {

// As many bytes as the editor reads to classify a file.
constexpr size_t kHeaderLength = 2040;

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

// The words for a file that cannot be opened.
std::string OpenFailure(host::FsError error) {
  if (error == host::FsError::NotFound || error == host::FsError::NotDirectory) return "no such file";
  if (error == host::FsError::AccessDenied) return "no permission to read it";
  return "cannot be opened";
}

// The first bytes of the host file, or why they cannot be had. The file is read where it
// lies, whatever its name: no DOS path has to carry it.
std::string ReadHeader(const std::string& path, std::vector<uint8_t>& header) {
  host::FsError error;
  int fd = host::OpenFile(path, host::OpenMode::Read, error);
  if (fd < 0) return OpenFailure(error);
  host::FileStatus status;
  std::string reason;
  if (!host::StatFile(fd, status, error)) reason = "cannot be opened";
  else if (status.isDirectory) reason = "is a directory";
  else if (!status.isRegular) reason = "is not a file but a device, FIFO or socket";
  else if (host::ReadFile(fd, header.data(), header.size(), error) < 0) reason = "the file system refused to read it";
  host::CloseFile(fd);
  return reason;
}

// Prints one file's line, or a message on stderr; false when the file could not be read.
bool ReportFile(const std::string& path) {
  std::vector<uint8_t> header(kHeaderLength, 0);  // a short file leaves the rest 0
  std::string reason = ReadHeader(path, header);
  if (!reason.empty()) {
    std::fprintf(stderr, "tonmeld-tool: %s: cannot be read: %s\n", path.c_str(), reason.c_str());
    return false;
  }
  int32_t type = QueryHeader(header, kAskFileType);
  int32_t packing = QueryHeader(header, kAskPacking);
  std::printf("%s: type %d (%s), %d Hz, packing %d (%s)\n", path.c_str(), int(type), FileTypeWords(type),
              int(QueryHeader(header, kAskSampleRate)), int(packing), PackingWords(packing));
  return true;
}

int RunInfo(const std::vector<std::string>& files) {
  if (files.empty()) {
    std::fprintf(stderr, "tonmeld-tool info: name at least one file\n");
    return 1;
  }
  bool allRead = true;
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
