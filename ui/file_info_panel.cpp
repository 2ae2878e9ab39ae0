/*
 * Fills the "PLAYBACK" panel in window 4: fixed labels first, then the name after its last
 * backslash and the directory entry's length, marked when the file is read-only. After that come
 * the rate, packing and type that QueryHeader reads from the file's first bytes, each code turned
 * into text by a switch.
 */
#include "ui/file_info_panel.h"

#include <vector>

#include "soundfile/voc.h"
#include "ui/window_kit.h"
#include "util/directory_library.h"
#include "util/driver_loading.h"
#include "util/handle_library.h"

namespace {

constexpr int kPanelWindow = 4;
constexpr int kLabelAttribute = 78;
constexpr int kValueAttribute = 79;
constexpr size_t kHeaderBytes = 2048;
constexpr int16_t kReadOnlyAttribute = 1;

// A number as the screens print it: a blank in front unless it is negative.
std::string SignedNumber(int32_t value) { return (value < 0 ? "" : " ") + std::to_string(value); }

// The file's first bytes; what the file does not have stays blank.
std::vector<uint8_t> LeadingBytes(const std::string& name, int16_t handle) {
  std::vector<uint8_t> bytes(kHeaderBytes, ' ');
  if (handle >= 0) {
    // The position is saved and restored, so a caller already reading the file through this handle
    // carries on from the same place.
    int32_t position = TellFile(handle);
    ReadBytes(handle, bytes);
    SeekFile(handle, position);
  } else if (int16_t own = OpenForReading(name)) {
    ReadBytes(own, bytes);
    CloseFile(own);
  }
  return bytes;
}

std::string PackingText(int32_t packingCode) {
  switch (packingCode) {
    case 0: return "None";
    case 4: return "4 bits packed";
    // Code 3 is shown as "2.5 bits packed".
    case 3: return "2.5 bits packed";
    case 2: return "2 bits packed";
    case 6: return "CCITT a-Law";
    case 7: return "CCITT u-Law";
    // An unlisted packing code shows as "Unknown".
    default: return "Unknown";
  }
}

std::string FileTypeText(int32_t fileTypeCode) {
  switch (fileTypeCode) {
    case kTypeVocPlain:
    case kTypeVocExtendedMono: return "MONO";
    case kTypeVocExtendedStereo: return "Stereo";
    case kTypeNewMono8: return "v1.2 Format MONO";
    case kTypeNewStereo8: return "v1.2 Format Stereo";
    case kTypeNewMono16: return "16 Bit MONO";
    case kTypeNewStereo16: return "16 Bit Stereo";
    case kTypeNewCompressed: return "Compressed";
    case kTypeWaveMono8: return "8 Bit MONO Wave";
    case kTypeWaveStereo8: return "8 Bit Stereo Wave";
    case kTypeWaveMono16: return "16 Bit MONO Wave";
    case kTypeWaveStereo16: return "16 Bit Stereo Wave";
    case kTypeWave4Bit: return "MS ADPCM Wave";
    // An unlisted type code leaves the File Type value blank.
    default: return "";
  }
}

}  // namespace

void FileInformationPanel(const std::string& name, int16_t handle) {
  OpenWindow(21, 6, 61, 15, 28, kLabelAttribute, "PLAYBACK", true, kPanelWindow);
  HideWindowCursor(kPanelWindow);
  const char* const labels[] = {"Sound File  :", "File Length :", "Sample Rate :", "Compression :",
                                "File Type   :"};
  for (int row = 1; row <= 5; row++) PrintWindowText(kPanelWindow, 3, row, kLabelAttribute, labels[row - 1]);
  PrintWindowText(kPanelWindow, 7, 7, kValueAttribute, "Press [ESC] to End Playback");

  size_t slash = name.rfind('\\');
  // A name with no backslash is shown whole.
  PrintWindowText(kPanelWindow, 17, 1, kValueAttribute, slash == std::string::npos ? name : name.substr(slash + 1));
  int16_t error = 0;
  FileFacts facts = FileInfo(name, error);
  std::string length = SignedNumber(facts.length);
  // The read-only bit is tested only when FileInfo reports no error; otherwise only the length is
  // shown.
  if (error == 0 && (facts.attributes & kReadOnlyAttribute)) length += " WRITE PROTECTED";
  PrintWindowText(kPanelWindow, 16, 2, kValueAttribute, length);

  std::vector<uint8_t> header = LeadingBytes(name, handle);
  PrintWindowText(kPanelWindow, 16, 3, kValueAttribute, SignedNumber(QueryHeader(header, kAskSampleRate)));
  PrintWindowText(kPanelWindow, 17, 4, kValueAttribute, PackingText(QueryHeader(header, kAskPacking)));
  PrintWindowText(kPanelWindow, 17, 5, kValueAttribute, FileTypeText(QueryHeader(header, kAskFileType)));
  ShowMouse();
}
