#pragma once
// Importing the period's other sound formats: RIFF WAVE, Amiga IFF 8SVX, WFS, raw .SND,
// .VOX, .NTI and .SAM files and a sample of a MOD module become a VOC file of 8-bit
// unsigned samples. This is the processing only; the screen asks the questions (the .SND
// rate, the module's sample) through the callbacks and shows the notices.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "soundfile/sound_stream.h"
#include "util/progress.h"

// What a source is, tested in this order: by content, then by the last four characters of
// its name (upper case only; ".wav" is not ".WAV").
enum class ImportKind { Mislabeled, Wave, AmigaIff, Wfs, Snd, Vox, Nti, Sam, Mod, Unknown };

// The kind of a source from its first bytes (26 are enough) and its name.
ImportKind ImportKindOf(std::span<const uint8_t> firstBytes, const std::string& name);

// Where the import writes: "$$Edit.voc" in the current directory, or for an insert or mix
// "$$IMP" in the source's directory (everything up to its last backslash).
std::string ImportOutputName(const std::string& source, bool insertFlag);

// Refusals and the notices shown while importing.
constexpr std::string_view kAdpcmWaveNotice = "  MS ADPCM Compressed WAVE Files are NOT supported  ";
constexpr std::string_view kWaveFormatNotice = "  Only 8 or 16 bit PCM WAVE Files are supported  ";
constexpr std::string_view kWaveChannelsNotice = "  Only MONO or Stereo WAVE Files are supported  ";
constexpr std::string_view kWaveNoFormatNotice = "  WAVE File is damaged: no format chunk  ";
constexpr std::string_view kWaveNoDataNotice = "  WAVE File is damaged: no data chunk  ";
constexpr std::string_view kIffTypeNotice = "  Only AMIGA IFF 8SVX Sound Files are supported  ";
constexpr std::string_view kIffCompressedNotice = "  Compressed AMIGA IFF Files are NOT supported  ";
constexpr std::string_view kNoSoundNotice = "  File holds no sound to import  ";
constexpr std::string_view kImportWriteNotice = "  Imported sound could NOT be written  ";
constexpr std::string_view kIffNotice = "  Importing AMIGA IFF File  ";
constexpr std::string_view kWfsNotice = "   Importing WFS File   ";
constexpr std::string_view kSndNotice = "   Importing .SND File   ";
constexpr std::string_view kVoxNotice = "   Importing .VOX File   ";
constexpr std::string_view kNtiNotice = "   Importing .NTI File   ";
constexpr std::string_view kSamNotice = "   Importing .SAM File   ";
// Names the file with its directory, or without it when that would not fit on the screen.
std::string WriteProtectedNotice(const std::string& name);
std::string WaveNotice(int channels, int bits);
// A rate with no time constant for the card (rate x channels below 3906 or above 1000000).
std::string RateNotice(int32_t rate);
std::string UnknownKindNotice(const std::string& name);
std::string CannotOpenNotice(const std::string& name);

// The questions some kinds ask.
struct ImportQuestions {
  // The rate of a .SND file, 4000 to 23000; nothing cancels the import.
  std::function<std::optional<int32_t>()> sndRate;
  // Writes one sample of the module to the output; false when cancelled or nothing written.
  std::function<bool(const std::string& module, const std::string& output)> modSample;
};

enum class ImportStatus { Imported, Refused, Cancelled };

struct ImportOutcome {
  ImportStatus status = ImportStatus::Refused;
  std::string notice;  // the words of a refusal
  int alerts = 0;      // how often the alert sounds for it
  bool outputCreated = false;
};

// Converts `source` into the VOC file `output` (created anew once the source is known not
// to be a VOC file): the header for the source's rate and channels, the samples as 8-bit
// unsigned bytes, the terminator, and the sound-data block's length made true, so the file
// is complete without any finishing step. A refusal leaves the output empty (when it was
// created); a failed write deletes it. Nothing is read beyond the source's end, and a
// damaged file is refused or imported as far as it goes.
ImportOutcome ImportFile(const std::string& source, const std::string& output,
                         const ImportQuestions& questions, Progress& progress);

// Ends an imported sound: one terminator byte, then the sound-data block's length set to
// what the file holds.
void EndImportedSound(SoundTarget& out, int channels);
