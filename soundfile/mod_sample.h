#pragma once
// The instrument samples of a MOD module (a tracker song): reading the module's sample
// headers into the list the user chooses from, and writing one sample as a mono VOC file
// at 8368 Hz.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "util/progress.h"

constexpr int32_t kModRate = 8368;
constexpr const char* kModNotice = "  Extracting MOD File Sample   ";
constexpr const char* kModMissingNotice = "  Sample lies beyond the end of the MOD File  ";

// One non-empty sample of a module.
struct ModEntry {
  std::string text;      // as the list shows it: name (or "Sample #") and byte length
  int32_t length = 0;    // bytes, twice the length word (read unsigned: up to 131070)
  int64_t position = 0;  // where its bytes start in the module
};

struct ModModule {
  std::string songName;  // the 20 bytes as stored
  int sampleHeaders = 15;  // 31 with the signature "M.K." or "FLT4" at offset 1080
  std::vector<ModEntry> entries;
};

// The list text of entry `entry` (0-based) for a sample of `length` bytes whose stored name
// is `name` (22 bytes; only the first 21 are shown). A name of blanks and a name of zero
// bytes become two different "Sample #" texts.
std::string ModEntryText(const std::string& name, int entry, int32_t length);

// Reads the module's headers; nothing when it cannot be opened. The samples are the last
// bytes of the file, one after another in header order; when they claim more bytes than
// the file holds after its pattern data (a cut-off module), they are taken from the end of
// the pattern data instead, so that no pattern bytes are read as sound.
std::optional<ModModule> ReadModModule(const std::string& name);

enum class ModCopy { Written, Missing, WriteFailed };

// Writes the entry's bytes that the module holds, sign-flipped, behind a mono 8368 Hz
// header to `output` (created anew) and ends the file with a terminator and its true
// sound length. Missing (and no file touched) when none of the sample's bytes are in the
// module; WriteFailed (the output deleted) when a write fails.
ModCopy WriteModSample(const std::string& module, const ModEntry& entry, const std::string& output,
                       Progress& progress);
