#pragma once
// Bringing VOC files into the editor's one-lead shape: flattening a file of several blocks
// into one sound-data block, and converting a new-format (type 9) lead into an ordinary one.
// These are the processing steps only; the question and notices belong to the screen.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "util/progress.h"

// What the file-opening sequence does with a VOC file.
enum class FlattenResult : int16_t {
  Refused = 99,    // the editor cannot handle it
  Unchanged = -1,  // used as it is
  Converted = 0,   // the sound now lies in the output file
  WriteFailed = 1, // the output file could not be made or written
};

// Asked before each block of the walk; true ends the walk there (the user pressed Esc).
using StopRequest = std::function<bool()>;

constexpr const char* kFlattenTitle = "  Converting to RAW VOC File  ";
constexpr const char* kConvertTitle = "  Coverting VOC Format  ";

// The first look at a file: Refused (with the notice text in `refusal`) for a FileTypeCode
// above 2 other than 5 and 6, Unchanged for a single-block file, whose length is its block's
// length field + 31 (plain lead) or + 39 (any other lead), the 24-bit field counting the
// length modulo 2^24, and otherwise Converted, meaning that the file holds several blocks
// and needs flattening.
FlattenResult CheckVocLayout(const std::vector<uint8_t>& header, int32_t fileLength, const std::string& name,
                             std::string& refusal);

// Walks the multi-block VOC file open as `source` (`fileLength` bytes) and writes `target`
// (created anew): the file header, the first sound block's lead as found, then the samples
// of every sound-data block with silence expanded to bytes of 128, then one terminator byte.
// Text blocks before the first sound block and text, repeat and extended blocks after it are
// passed over; a continuation, marker, terminator or unknown block ends the walk, and so
// does the end of the file or a stop request; what was written is kept and terminated. A
// block that claims more bytes than the file holds gives what is there. The progress
// follows the position in the source. `header` receives the 26-byte file header followed
// by the lead as written and `fileTypeCode` its classification. Refused when no sound-data
// block can lead the output, WriteFailed when the target cannot be written, else Converted.
FlattenResult FlattenVoc(int16_t source, int32_t fileLength, const std::string& target,
                         std::vector<uint8_t>& header, int32_t& fileTypeCode, Progress& progress,
                         const StopRequest& stopRequested = {});

// Converts the new-format file open as `source` (its FileTypeCode 3 to 6 in `header`) into
// `target` with an ordinary lead at the block's rate, 16-bit samples reduced to 8 bits,
// then one terminator byte, the sound-data length set to what the file holds. Refused
// when the rate has no ordinary lead, WriteFailed when the target cannot be written, else
// Converted.
FlattenResult ConvertNewFormat(int16_t source, int32_t fileLength, const std::vector<uint8_t>& header,
                               const std::string& target, Progress& progress);

// Brings the VOC file `source` to the one lead the operations read, as opening it for
// editing does: Unchanged when it has it already (or is no VOC file this can mend);
// Converted when its sound now lies, finished, in `target` (a new-format lead converted,
// several blocks flattened); WriteFailed when `target` cannot be written (it is then
// deleted).
FlattenResult OneLeadCopy(const std::string& source, const std::string& target, Progress& progress);
