#pragma once
// Every operation on a sound, described once: its name, the parameters it takes, its help
// and its processing. The editor's dispatch, the block tools and tonmeld-tool reach the
// processing only through this table, so a new effect is one entry here and one
// processing function beside the others.
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "records/edit_outcome.h"
#include "util/progress.h"

// The typed parameters of the operations. Dialogs fill them in, the block tools' text and
// the tool's options are read into them once, where they come in.
struct VolumeChange {
  float Factor = 1.0f;  // each sample scaled about silence
};
struct FadeTimes {
  float InSeconds = 0.0f;
  float OutSeconds = 0.0f;
};
struct LoopPasses {
  int32_t Passes = 2;  // the block written this many times in a row, 2 to 10
};
struct RateChange {
  int32_t NewRate = 0;  // Hz per channel
};
// The whole sound's pitch is the rate its header gives (NewRate, Hz per channel); a block's
// is the block tools' step digit, 1 to 4 slower, 6 to 9 faster.
struct PitchChange {
  int32_t NewRate = 0;
  int32_t Step = 5;
};
struct SpeedChange {
  float Factor = 1.1f;  // 1.1 to 2.0 times faster or slower
};
struct EchoSettings {
  int32_t Milliseconds = 0;
  float Volume = 0.0f;     // the echo's gain, typed percent / 100
  bool Repeating = true;   // each echo echoes again (the whole sound only)
};
// Where a block is copied or moved to: the file offset it lands before.
struct BlockTarget {
  int32_t Offset = 0;
};
// Another sound put into the work file (insert) or onto it (mix): its DOS file name and
// the number of the work file's sample bytes that stay before it.
struct OtherSound {
  std::string File;
  int32_t Point = 0;
  float Volume = 1.0f;  // the mix's gain, typed percent / 100; 1 for an insert
};
struct SilenceInsert {
  int32_t Point = 0;  // sample bytes before the silence
  float Seconds = 0.0f;
};
struct PanDirection {
  bool LeftToRight = true;
};
enum class MonoChannels { Mix, Left, Right };
struct MonoChoice {
  MonoChannels Channels = MonoChannels::Mix;
};
struct GateThreshold {
  int32_t Threshold = 3;  // a sample within this of silence is quiet, 3 to 36
};
struct OctaveShift {
  float Mix = 0.5f;  // the shifted copy's gain, 0.1 to 1.5
  bool Up = false;
};
// ADPCM packing: the VOC pack byte of the method, 1 for 4 bits, 2 for 2.6 and 3 for 2.
struct PackMethod {
  uint8_t PackByte = 1;
};
using OperationParameters =
    std::variant<std::monostate, VolumeChange, FadeTimes, LoopPasses, RateChange, PitchChange, SpeedChange,
                 EchoSettings, BlockTarget, OtherSound, SilenceInsert, PanDirection, MonoChoice, GateThreshold,
                 OctaveShift, PackMethod>;

enum class OperationId {
  Volume,
  Fade,
  Mute,
  Cut,
  Reverse,
  Loop,
  Rate,
  Pitch,
  Accelerate,
  Decelerate,
  Fast,
  Slow,
  Echo,
  Copy,
  Move,
  Insert,
  Mix,
  Silence,
  Pan,
  Vocals,
  Mono,
  Gate,
  Octave,
  Pack,
  Unpack,
};

// Where an operation works: the whole sound, the block between two marks, or either.
enum class OperationScope { WholeSound, Block, Either };

// One parameter as the tool takes it (--name VALUE), named after the dialog's field.
enum class ParameterKind {
  Letter,       // one of `letters`, in either case
  WholeNumber,  // digits only, 0 to `most`
  Seconds,      // digits with at most one decimal point
  Decimal,      // a number with at most one decimal point, e.g. a factor of 1.5
  Switch,       // given or not, with no value
  Word,         // one of `words` ('|' between them) or its first letter, in either case
  SignedWholeNumber,  // digits with an optional + or - in front, -`most` to `most`
  SoundFile,    // another sound file, of any kind the import reads
};
struct OperationParameter {
  const char* name;
  const char* placeholder;  // in the usage line, e.g. "P" for --volume P; none for a switch
  ParameterKind kind;
  const char* expects;      // what a wrong value is told it should be
  bool required = false;
  const char* letters = "";
  int32_t most = 0;
  const char* words = "";
  // Where it applies, for an operation on either: given for the other, it is refused.
  OperationScope appliesTo = OperationScope::Either;
};

// The values given for the parameters, by name, each read as its kind says: a letter in
// upper case (a word by its first letter), a whole number, seconds or a decimal, true for
// a switch given, or the DOS name of another sound (a VOC file, imported first when it was
// of another kind).
using ParameterValue = std::variant<char, int32_t, float, bool, std::string>;
using ParameterValues = std::map<std::string, ParameterValue>;

struct BlockMarks;

struct Operation {
  OperationId id;
  const char* name;  // the tool's command
  OperationScope scope;
  std::vector<OperationParameter> parameters;
  const char* summary;        // one line
  const char* help;           // what it does, for `tonmeld-tool help NAME`
  const char* nothingReason;  // why no file came of it when it reports Nothing
  // The first character of the block tools' text for it, or 0 when it is no block tool.
  char blockToolCode = 0;
  // A block of fewer bytes is refused as too short before anything is written.
  int32_t leastBlockBytes = 0;
  // A sound file of fewer bytes is refused as too short before anything is written: most
  // operations carry the first 40 bytes over as the header.
  int32_t leastFileBytes = 40;
  // It works on packed sound (unpacking); every other operation refuses packed sound.
  bool takesPackedSound = false;
  // The typed parameters from the values given; nothing, with `error` saying why, when
  // they are missing or do not fit together. Empty for an operation without parameters.
  std::optional<OperationParameters> (*fromValues)(const ParameterValues& values, std::string& error) = nullptr;
  // The typed parameters from the block tools' text (e.g. "6I1.5"); empty when the tool's
  // text carries none.
  OperationParameters (*fromBlockToolText)(const std::string& text) = nullptr;
  // The whole sound of `file` into a new "$$EDIT.VOC"; empty for block operations.
  EditOutcome (*wholeSound)(const std::string& file, const OperationParameters& parameters,
                            Progress& progress) = nullptr;
  // The block's replacement, written under the block driver (see BlockOperation); empty for
  // whole-sound operations.
  bool (*block)(int16_t input, int16_t output, int32_t markA, int32_t markB, const OperationParameters& parameters,
                Progress& progress) = nullptr;
  // For an operation that takes the marks but writes the whole file in a pass of its own
  // instead of under the block driver: `file` into a new "$$EDIT.VOC".
  EditOutcome (*aroundBlock)(const std::string& file, const BlockMarks& block, const OperationParameters& parameters,
                             Progress& progress) = nullptr;
  // For an operation put at a point of the sound: the typed parameters from the values
  // given once the sound in `file` is known, as the point is a file offset or a time of
  // it; nothing, with `error` saying why, when they do not fit the sound.
  std::optional<OperationParameters> (*fromValuesForSound)(const ParameterValues& values, const std::string& file,
                                                           std::string& error) = nullptr;
  // Why the operation will not run with these parameters on `file`, in the words of its
  // notice; "" when it runs.
  std::string (*refusal)(const std::string& file, const OperationParameters& parameters) = nullptr;
};

std::span<const Operation> Operations();
const Operation& OperationOf(OperationId id);

// An operation with the parameters it is to run with.
struct OperationRequest {
  const Operation* operation = nullptr;
  OperationParameters parameters;
};
// What the block tools' text asks for: "" is Cut, "2" Mute, "6I1.5" Volume and so on;
// nothing for a tool that is not part of this program yet.
std::optional<OperationRequest> BlockToolRequest(const std::string& text);

// The block an operation works on: file offsets MarkA up to MarkB - 1.
struct BlockMarks {
  int32_t MarkA = 0;
  int32_t MarkB = 0;
};

// Runs the operation on `file` (one lead, opened for reading only) into "$$EDIT.VOC": on
// the whole sound, or with `block` on the block through the block driver.
EditOutcome RunOperation(const Operation& operation, const std::string& file, const std::optional<BlockMarks>& block,
                         const OperationParameters& parameters, Progress& progress);
