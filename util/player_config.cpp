/*
 * Builds player and recorder command lines from templates, and reads and writes the configuration
 * file that stores those templates after the palette. BuildPlayerCommand keeps the inserted file
 * name's span in Building, so later placeholder searches and truncations pass over it. The file
 * routines find their paths through program_directory; before a save, PrepareConfigurationFile can
 * seed the writable file from the one that was read, and the writers then patch either the colour
 * bytes or the template bytes.
 */
#include "util/player_config.h"

#include <algorithm>
#include <cstddef>

#include "pc/dos.h"
#include "util/driver_loading.h"
#include "util/handle_library.h"
#include "util/program_directory.h"
#include "util/text.h"

namespace {

constexpr size_t kKeptAfterPlaceholder = 99;
constexpr char kConfigurationFile[] = "TONMELD.CFG";

// These type codes make %M1 and %M2 stereo even when the stereo setting is off.
bool StereoFileType(int32_t type) { return type == 2 || type == 4 || type == 6 || type == 21 || type == 23; }

// The command as it is being built, with the file name's place in it.
struct Building {
  std::string text;
  size_t fileStart = std::string::npos;
  size_t fileLength = 0;

  // Tests the half-open ranges [at, at+length) and the file name span for overlap; before a name
  // is placed nothing overlaps.
  bool Overlaps(size_t at, size_t length) const {
    return fileStart != std::string::npos && at < fileStart + fileLength && fileStart < at + length;
  }
  // The first place of `placeholder` (upper case) outside the file name, in any letter case.
  size_t Find(const std::string& placeholder) const {
    std::string upper = UpperText(text);
    // A match touching the file name is skipped and the search resumes one character further, so
    // text inside the name is never replaced.
    for (size_t at = upper.find(placeholder); at != std::string::npos; at = upper.find(placeholder, at + 1)) {
      if (!Overlaps(at, placeholder.size())) return at;
    }
    return std::string::npos;
  }
  // Puts `value` over `length` characters at `at` and keeps 99 characters of what follows,
  // or up to the end of the file name when that lies further.
  void Replace(size_t at, size_t length, const std::string& value) {
    std::string after = text.substr(at + length);
    size_t keep = kKeptAfterPlaceholder;
    if (fileStart != std::string::npos && fileStart > at) {
      // A name after the cut must survive whole, and its start shifts by the change in length.
      // Example: at 0, length 2, value "44100", name at 10 with length 5: keep is max(99, 13) = 99
      // and fileStart becomes 10 - 2 + 5 = 13.
      keep = std::max(keep, fileStart + fileLength - (at + length));
      fileStart = fileStart - length + value.size();
    }
    text = text.substr(0, at) + value + after.substr(0, keep);
  }
  void ReplaceFirst(const std::string& placeholder, size_t length, const std::string& value) {
    size_t at = Find(placeholder);
    if (at != std::string::npos) Replace(at, length, value);
  }
};

void PutColours(std::vector<uint8_t>& bytes, const std::array<uint16_t, kPaletteWords>& colours) {
  for (int reg = 0; reg < kPaletteWords; reg++) {
    // Each palette word is stored low byte first.
    bytes[size_t(2 * reg)] = uint8_t(colours[size_t(reg)]);
    bytes[size_t(2 * reg + 1)] = uint8_t(colours[size_t(reg)] >> 8);
  }
}

// Opens the file for reading and writing, creating it when it does not exist; 0 when it
// cannot be.
int16_t OpenOrCreate(const std::string& path, bool& existed) {
  // Only a result of 1 counts as an existing file.
  existed = pc::DosFileExists(path) == 1;
  if (!existed) CreateFile(path);
  int16_t handle = OpenFile(path);
  // OpenFile's -1 becomes 0, so callers test with !handle.
  return handle > 0 ? handle : 0;
}

std::string SourceName(int source) {
  if (source == kSourceCd) return "CD";
  if (source == kSourceLine) return "LINE";
  return "MIC";
}

}  // namespace

pc::CommandLine BuildPlayerCommand(const std::vector<std::string>& playerTable, int entry,
                                   const std::string& fileName, int32_t sampleRate, bool stereoSetting,
                                   int recordingSource, int32_t fileTypeCode) {
  Building command;
  if (entry >= 0 && size_t(entry) < playerTable.size()) command.text = playerTable[size_t(entry)];
  // The trimmed name is inserted, and its trimmed length is what the span records.
  std::string file = TrimText(fileName);
  size_t at = command.Find("%F");
  if (at == std::string::npos) {
    // The name's span starts after this separating blank.
    command.text += " ";
    command.fileStart = command.text.size();
    command.text += file;
  } else {
    command.Replace(at, 2, file);
    // The span is set only after Replace, as the name is not in the text before it; Replace
    // therefore keeps just 99 characters after the name.
    command.fileStart = at;
  }
  command.fileLength = file.size();

  // Only %M1 and %M2 use this combined flag; "%M " follows the setting alone.
  bool stereo = stereoSetting || StereoFileType(fileTypeCode);
  command.ReplaceFirst("%R", 2, std::to_string(sampleRate));
  // The pattern includes the blank but only two characters are replaced, so the blank stays and
  // %M1 or %M2 cannot match here.
  command.ReplaceFirst("%M ", 2, stereoSetting ? "STEREO" : "MONO");
  command.ReplaceFirst("%M1", 3, stereo ? "-s" : "");
  command.ReplaceFirst("%M2", 3, stereo ? "S" : "");
  command.ReplaceFirst("%S", 2, SourceName(recordingSource));
  return {command.text, command.fileStart, command.fileLength};
}

std::string ConfigurationFileToRead(const std::string& name) {
  std::string file = name.empty() ? kConfigurationFile : name;
  if (!RunsInstalled()) return ProgramDirectory() + file;
  std::string user = UserConfigDirectory();
  // The user's copy is used only when it exists as a file; otherwise the data folder's path is
  // returned, whether that file exists or not.
  if (!user.empty() && pc::DosFileExists(user + file) == 1) return user + file;
  return DataDirectory() + file;
}

std::string ConfigurationFileToWrite(const std::string& name) {
  std::string file = name.empty() ? kConfigurationFile : name;
  if (!RunsInstalled()) return ProgramDirectory() + file;
  std::string user = UserConfigDirectory();
  // Installed without a user folder gives "", which PrepareConfigurationFile rejects.
  return user.empty() ? "" : user + file;
}

bool PrepareConfigurationFile(const std::string& path) {
  if (path.empty()) return false;
  size_t slash = path.rfind('\\');
  // The folder keeps its trailing backslash, as MakeFolders expects.
  if (slash != std::string::npos && !MakeFolders(path.substr(0, slash + 1))) return false;
  if (pc::DosFileExists(path) == 1) return true;
  // With no backslash, slash is npos and npos + 1 wraps to 0, so the whole path is taken as the
  // name.
  std::string source = ConfigurationFileToRead(path.substr(slash + 1));
  // With no other file to copy from, a new file is started on save, which still counts as success.
  if (SameName(source, path) || pc::DosFileExists(source) != 1) return true;
  int16_t from = OpenForReading(source);
  if (from <= 0) return false;
  int32_t length = HandleLength(from);
  // The copy holds at most the 208 bytes of the layout; a failed HandleLength (-1) gives an empty
  // buffer.
  std::vector<uint8_t> bytes(size_t(std::clamp<int32_t>(length, 0, int32_t(kPlayerConfigBytes))));
  ReadBytes(from, bytes);
  bool read = HandleError == 0;
  CloseHandle(from);
  if (!read) return false;
  CreateFile(path);
  int16_t to = OpenFile(path);
  if (to <= 0) return false;
  bool written = WriteAll(to, bytes);
  // The close happens even after a failed write, and both must succeed.
  return CloseWritten(to) && written;
}

bool ReadPlayerConfig(const std::string& path, PlayerConfigFile& file) {
  int16_t handle = OpenForReading(path);
  if (handle <= 0) return false;
  int32_t length = HandleLength(handle);
  // Prefilled with blanks, so a file ending inside the templates reads blanks there; the length
  // taken before the read decides what counts, not HandleError.
  std::vector<uint8_t> bytes(kPlayerConfigBytes, ' ');
  ReadBytes(handle, bytes);
  CloseFile(handle);
  // A failed HandleLength (-1) also fails here.
  if (length < int32_t(kColoursBytes)) return false;
  for (int reg = 0; reg < kPaletteWords; reg++) {
    file.colours[size_t(reg)] = uint16_t(bytes[size_t(2 * reg)] | bytes[size_t(2 * reg + 1)] << 8);
  }
  // Any byte past the colours counts as having templates.
  file.hasTemplates = length > int32_t(kColoursBytes);
  for (int k = 0; k < kPlayerTemplates; k++) {
    auto field = bytes.begin() + std::ptrdiff_t(kColoursBytes + size_t(k) * kTemplateWidth);
    file.templates[size_t(k)] = file.hasTemplates ? TrimText(std::string(field, field + kTemplateWidth)) : "";
  }
  return true;
}

bool WriteConfigColours(const std::string& path, const std::array<uint16_t, kPaletteWords>& colours) {
  bool existed = false;
  int16_t handle = OpenOrCreate(path, existed);
  if (!handle) return false;
  // Only the 32 colour bytes are written, at position 0 of the freshly opened file, so any
  // templates after them stay.
  std::vector<uint8_t> bytes(kColoursBytes);
  PutColours(bytes, colours);
  bool written = WriteAll(handle, bytes);
  return CloseWritten(handle) && written;
}

bool WritePlayerTemplates(const std::string& path, const std::vector<std::string>& playerTable,
                          const std::array<uint16_t, kPaletteWords>& colours) {
  bool existed = false;
  int16_t handle = OpenOrCreate(path, existed);
  if (!handle) return false;
  std::vector<uint8_t> bytes(kPlayerConfigBytes, ' ');
  // An existing file's first 208 bytes are read over the blanks, then the position returns to 0 so
  // the write replaces them.
  if (existed) {
    ReadBytes(handle, bytes);
    SeekFile(handle, 0);
  } else {
    PutColours(bytes, colours);
  }
  for (int k = 0; k < kPlayerTemplates; k++) {
    // Template k comes from table entry k + 1; missing entries become blank fields and longer ones
    // are cut to 44 characters.
    size_t entry = size_t(kWavPlayerEntry + k);
    std::string field = entry < playerTable.size() ? playerTable[entry] : "";
    field.resize(kTemplateWidth, ' ');
    std::copy(field.begin(), field.end(), bytes.begin() + std::ptrdiff_t(kColoursBytes + size_t(k) * kTemplateWidth));
  }
  bool written = WriteAll(handle, bytes);
  return CloseWritten(handle) && written;
}
