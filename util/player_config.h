#pragma once
// The outside players and recorder: their command templates, the commands built from them,
// and the configuration file "TONMELD.CFG" that keeps the templates after the screen
// colours (16 palette words, then four templates of 44 blank-padded characters).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "pc/command_interpreter.h"

// The entries of the player table that hold templates.
constexpr int kWavPlayerEntry = 1;
constexpr int kSndPlayerEntry = 2;
constexpr int kVocPlayerEntry = 3;
constexpr int kRecorderEntry = 4;
constexpr int kPlayerTemplates = 4;
constexpr size_t kTemplateWidth = 44;

constexpr int kPaletteWords = 16;
constexpr size_t kColoursBytes = 2 * kPaletteWords;
constexpr size_t kPlayerConfigBytes = kColoursBytes + kPlayerTemplates * kTemplateWidth;  // 208

// The recording sources as the record dialog numbers them.
constexpr int kSourceCd = 0;
constexpr int kSourceMicrophone = 1;
constexpr int kSourceLine = 2;

// The command for template `entry` and the file: %F the file name (the name, after a blank,
// at the end when the template has none), %R the rate, "%M " MONO or STEREO (the blank
// stays), %M1 "-s" and %M2 "S" for stereo, %S the source (CD, LINE, else MIC). Placeholders
// are found in any letter case, each only at its first place; after each replacement at most
// 99 characters of what follows are kept. The file name stays as it is: nothing in it counts
// as a placeholder and no cut falls inside it; the result marks where it stands.
pc::CommandLine BuildPlayerCommand(const std::vector<std::string>& playerTable, int entry,
                                   const std::string& fileName, int32_t sampleRate, bool stereoSetting,
                                   int recordingSource, int32_t fileTypeCode);

// Where "TONMELD.CFG" (or `name`) is read from: the program's directory, unless it runs
// installed; then the user's own file, or else the one in the data folder.
std::string ConfigurationFileToRead(const std::string& name = "");
// Where the configuration is saved: the program's directory, unless it runs installed; then
// the user's configuration folder ("" when the user has none that a drive holds).
std::string ConfigurationFileToWrite(const std::string& name = "");
// Readies `path` (from ConfigurationFileToWrite) for a save: makes its folder and, when
// the file does not exist yet but the configuration read so far came from another file,
// starts it as a copy of that one, so that a save of the colours alone keeps the templates
// and the other way round. False when the folder or the copy cannot be made.
bool PrepareConfigurationFile(const std::string& path);

struct PlayerConfigFile {
  std::array<uint16_t, kPaletteWords> colours{};
  bool hasTemplates = false;  // the file is longer than the colours
  std::array<std::string, kPlayerTemplates> templates;  // blanks around them removed
};

// False when the file does not exist, cannot be read, or is too short to hold the colours.
// A file that ends inside the templates reads as blanks there.
bool ReadPlayerConfig(const std::string& path, PlayerConfigFile& file);

// Writes the colours as 16-bit little-endian words over the first 32 bytes, creating the
// file when it does not exist and leaving the rest of an existing one as it was. False when
// the file could not be written.
bool WriteConfigColours(const std::string& path, const std::array<uint16_t, kPaletteWords>& colours);

// Writes entries 1 to 4 of the table as the four templates. An existing file keeps its
// colours (its first 208 bytes are rewritten, blanks where it was shorter); a new one gets
// `colours` first. False when the file could not be written.
bool WritePlayerTemplates(const std::string& path, const std::vector<std::string>& playerTable,
                          const std::array<uint16_t, kPaletteWords>& colours);
