// The operation table's entries for reverse, loop, and a block copied or moved.
#include "effects/operation_families.h"

#include <limits>
#include <string>

#include "effects/block_copy.h"
#include "effects/loop.h"
#include "effects/reverse.h"

namespace {

// Adapts ReverseSound to the table's whole-sound signature; reverse takes no parameters, so they
// are ignored.
EditOutcome ReverseOfSound(const std::string& file, const OperationParameters&, Progress& progress) {
  return ReverseSound(file, progress);
}

// The block form: RunOperation's block driver supplies the open handles and the marks, and
// BlockReverse writes the block's reversed replacement to the output.
bool ReverseOfBlock(int16_t input, int16_t output, int32_t markA, int32_t markB, const OperationParameters&,
                    Progress& progress) {
  return BlockReverse(input, output, markA, markB, progress);
}

// Shared by the parameter's expects text and LoopFromValues' error, so both describe the same
// range.
const char* const kLoopsExpected = "a whole number of times from 2 to 10";

std::optional<OperationParameters> LoopFromValues(const ParameterValues& values, std::string& error) {
  LoopPasses loops;
  // The value is optional: without it Passes keeps its default of 2. A WholeNumber value is held
  // as int32_t, which is the type std::get asks for.
  if (values.count("loops")) loops.Passes = std::get<int32_t>(values.at("loops"));
  // Only the lower bound is checked here; the upper one is the parameter's most, kMostLoopPasses.
  // For example, --loops 1 gives the error "--loops is a whole number of times from 2 to 10".
  if (loops.Passes < kFewestLoopPasses) {
    error = std::string("--loops is ") + kLoopsExpected;
    return std::nullopt;
  }
  return loops;
}

// The block tools' text carries the pass count, which LoopPassesFromText reads.
OperationParameters LoopFromBlockToolText(const std::string& text) { return LoopPasses{LoopPassesFromText(text)}; }

// The parameters hold LoopPasses when they came from LoopFromValues or LoopFromBlockToolText; any
// other alternative makes std::get throw std::bad_variant_access.
bool LoopOfBlock(int16_t input, int16_t output, int32_t markA, int32_t markB, const OperationParameters& parameters,
                 Progress& progress) {
  return BlockLoop(std::get<LoopPasses>(parameters).Passes, input, output, markA, markB, progress);
}

// The parameter is marked required, but its absence is still answered here with an error that
// names the option to give.
std::optional<OperationParameters> TargetFromValues(const ParameterValues& values, std::string& error) {
  if (!values.count("target")) {
    error = "give the offset the block lands before with --target OFFSET";
    return std::nullopt;
  }
  return BlockTarget{std::get<int32_t>(values.at("target"))};
}

// Copy and move write the whole file in one pass of PlaceBlock, not under the block driver. That
// is why they fill aroundBlock, which RunOperation tries first.
EditOutcome CopyAroundBlock(const std::string& file, const BlockMarks& block, const OperationParameters& parameters,
                            Progress& progress) {
  return PlaceBlock(file, block.MarkA, block.MarkB, std::get<BlockTarget>(parameters).Offset, BlockPlacing::Copy,
                    progress);
}

// The same as copy but with BlockPlacing::Move, so the block leaves its old place and the file
// keeps its length.
EditOutcome MoveAroundBlock(const std::string& file, const BlockMarks& block, const OperationParameters& parameters,
                            Progress& progress) {
  return PlaceBlock(file, block.MarkA, block.MarkB, std::get<BlockTarget>(parameters).Offset, BlockPlacing::Move,
                    progress);
}

// The ceiling is the largest int32_t, so any offset from 0 is read. Whether it suits the sound is
// judged when the block is placed, and an unsuitable one ends in Nothing with the nothingReason.
const OperationParameter kTargetParameter = {.name = "target", .placeholder = "OFFSET",
                                             .kind = ParameterKind::WholeNumber,
                                             .expects = "a file offset: a whole number from 0", .required = true,
                                             .most = std::numeric_limits<int32_t>::max()};
// Said in the help of both copy and move.
#define TARGET_HELP                                                                        \
    "OFFSET is the file offset the block lands before, as a click in the editor's waveform\n" \
    "gives it: past the end of the samples the block goes to their end, and in stereo sound\n" \
    "to the pair at or before OFFSET. An OFFSET before the samples or inside the block is\n" \
    "refused.\n"

}  // namespace

// Appends the four entries in the order the tool lists them. Only reverse ('3') and loop ('1')
// have block tool codes, so BlockToolRequest never yields copy or move. Loop, copy and move have
// no wholeSound, so RunOperation gives Nothing for them without marks.
void AddOrderOperations(std::vector<Operation>& table) {
  // Loop refuses blocks under 2 bytes as TooShort, since an odd block loses its last byte on each
  // pass and a 1-byte block would leave none. Copy and move refuse only an empty block.
  table.insert(table.end(), {
      {
          .id = OperationId::Reverse,
          .name = "reverse",
          .scope = OperationScope::Either,
          .parameters = {},
          .summary = "play the sound backwards, all of it or a block",
          .help = "Writes OUT with the samples of IN in reversed order, as the editor's Reverse does;\n"
                  "the header (32 bytes for a plain lead, 40 for an extended one) and the terminator\n"
                  "stay where they are. Stereo sound is reversed by left-right pairs, so each channel\n"
                  "keeps its side. With --mark-a and --mark-b only the block is reversed, as the block\n"
                  "tool Reverse does.\n",
          .nothingReason = "nothing was changed",
          .blockToolCode = '3',
          .wholeSound = ReverseOfSound,
          .block = ReverseOfBlock,
      },
      {
          .id = OperationId::Loop,
          .name = "loop",
          .scope = OperationScope::Block,
          .parameters = {{.name = "loops", .placeholder = "N", .kind = ParameterKind::WholeNumber,
                          .expects = kLoopsExpected, .most = kMostLoopPasses}},
          .summary = "repeat a block of the sound",
          .help = "Writes OUT as IN with the block written N times in a row (2 to 10, 2 when not\n"
                  "given), as the block tool Loop does. A block of an odd number of bytes is written\n"
                  "without its last byte each time, so stereo pairs stay whole.\n",
          .nothingReason = "nothing was changed",
          .blockToolCode = '1',
          .leastBlockBytes = 2,
          .fromValues = LoopFromValues,
          .fromBlockToolText = LoopFromBlockToolText,
          .block = LoopOfBlock,
      },
      {
          .id = OperationId::Copy,
          .name = "copy",
          .scope = OperationScope::Block,
          .parameters = {kTargetParameter},
          .summary = "copy a block of the sound to another place",
          .help = "Writes OUT as IN with a copy of the block put before the byte at OFFSET, as the\n"
                  "editor's block Copy does; the block also stays where it was, so OUT is longer by\n"
                  "the block's length.\n" TARGET_HELP,
          .nothingReason = "--target lies before the samples or inside the block",
          .leastBlockBytes = 1,
          .fromValues = TargetFromValues,
          .aroundBlock = CopyAroundBlock,
      },
      {
          .id = OperationId::Move,
          .name = "move",
          .scope = OperationScope::Block,
          .parameters = {kTargetParameter},
          .summary = "move a block of the sound to another place",
          .help = "Writes OUT as IN with the block taken from its place and put before the byte at\n"
                  "OFFSET, as the editor's block Move does; the length stays the same.\n" TARGET_HELP,
          .nothingReason = "--target lies before the samples or inside the block",
          .leastBlockBytes = 1,
          .fromValues = TargetFromValues,
          .aroundBlock = MoveAroundBlock,
      },
  });
}
