// tonmeld-tool volume: the editor's volume change, of the whole sound or of a block.
#include <cctype>
#include <charconv>

#include "effects/framework.h"
#include "effects/volume.h"
#include "startup/tool_commands.h"
#include "startup/tool_marks.h"
#include "startup/tool_session.h"

namespace {

// The factor as the block tools pass it on: the shortest text that reads back as it.
std::string FactorText(float factor) {
  // to_chars without a precision gives the shortest text that reads back as the same float. 32
  // characters hold any such text, so its error is set aside.
  char text[32];
  auto [end, error] = std::to_chars(text, text + sizeof text, factor);
  (void)error;
  return std::string(text, end);
}

int RunVolumeCommand(ToolSession& session) {
  const ToolArguments& arguments = session.Arguments();
  // Both options are required. The marks are optional and turn the change into a block change.
  if (!arguments.Has("direction") || !arguments.Has("volume"))
    return session.Fail("give --direction I or D and --volume PERCENT");
  std::string direction = arguments.values.at("direction");
  // The direction is one letter in either case and is upper-cased before use.
  if (direction.size() != 1 || (std::toupper(direction[0]) != 'I' && std::toupper(direction[0]) != 'D'))
    return session.Fail("--direction is I (increase) or D (decrease)");
  char letter = char(std::toupper(direction[0]));
  std::optional<int32_t> percent = ParseWholeNumber(arguments.values.at("volume"), 999);
  if (!percent) return session.Fail("--volume is a whole number of percent from 0 to 999");
  // VolumeFactor refuses a decrease of 100 percent or more. D 50 gives 0.5 and I 50 gives 1.5.
  std::optional<float> factor = VolumeFactor(letter, *percent);
  if (!factor) return session.Fail("a decrease must be below 100 percent");
  std::optional<ToolMarks> marks;
  // Either mark alone asks for a block, and ReadMarks then fails unless both are given.
  if (arguments.Has("mark-a") || arguments.Has("mark-b")) {
    std::string error;
    marks = ReadMarks(arguments, error);
    if (!marks) return session.Fail(error);
  }

  ToolSound sound;
  if (!session.Start() || !session.OpenSound(sound)) return 1;
  if (!marks) {
    // The whole-sound path needs at least the 40 carried header bytes; the block path relies on
    // LimitMarks instead.
    if (sound.length < kCarriedHeader)
      return session.Fail(session.Arguments().files[0] + ": is too short to process (under 40 bytes)");
    return session.DeliverOutcome(AdjustVolume(sound.file, *factor, session.Bar()), "nothing was changed");
  }
  std::optional<ToolMarks> block = LimitMarks(*marks, sound);
  if (!block) return session.Fail("the block holds no sample of the sound");
  // The block tool takes its settings as text: "6", the direction letter and the factor. For
  // example, "6I1.5" is an increase of 50 percent.
  std::string parameters = std::string("6") + letter + FactorText(*factor);
  // The lambda captures parameters by reference. It is used only inside RunBlockOperation below,
  // while parameters is still alive.
  BlockOperation operation = [&parameters](int16_t input, int16_t output, int32_t markA, int32_t markB,
                                           Progress& progress) {
    return BlockVolume(parameters, input, output, markA, markB, progress);
  };
  return session.DeliverOutcome(RunBlockOperation(sound.file, block->MarkA, block->MarkB, operation, session.Bar()),
                                "nothing was changed");
}

int RunVolume(const std::vector<std::string>& arguments) {
  return RunEditCommand("volume", arguments, {"direction", "volume", "mark-a", "mark-b"}, RunVolumeCommand);
}

}  // namespace

const ToolCommand kVolumeCommand = {
    "volume", "IN OUT --direction I|D --volume P [--mark-a N --mark-b N] [--force]",
    "make the sound louder or quieter, all of it or a block",
    "Writes OUT with the volume of IN changed as the editor's ADJUST VOLUME does: an\n"
    "increase (I) of P percent multiplies every sample by 1 + P/100, a decrease (D) by\n"
    "P/100, which must stay below 1 (P from 0 to 999). Samples 127 to 129 keep their value;\n"
    "results are limited to 0..255. The whole sound is processed from byte 40 on (the\n"
    "first 40 bytes are carried over as the header, as the editor does).\n"
    "With --mark-a and --mark-b only the block is changed, as the block tool Volume does.\n"
    TOOL_BLOCK_HELP
    TOOL_INPUT_HELP,
    RunVolume,
};
