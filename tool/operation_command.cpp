// The tool's command for each operation of the operation table: the options are read into
// the operation's typed parameters, the sound is brought to one lead, and the operation runs
// on the whole sound or on the block the marks give.
#include <cctype>
#include <set>
#include <string>

#include "effects/framework.h"
#include "effects/operations.h"
#include "tool/commands.h"
#include "tool/marks.h"
#include "tool/other_sound.h"
#include "tool/session.h"
#include "util/text.h"

namespace {

// Added to an operation's help only when TakesBlock is true.
constexpr const char* kBlockHelp =
    "The block is the file offsets MarkA up to MarkB - 1, as the editor marks it; MarkA is\n"
    "raised to the data offset + 1 and MarkB lowered to the file length - 1 when they lie\n"
    "beyond, and a block of stereo sound starts on a pair and holds whole pairs.\n";

// True for both Block and Either scopes, so both kinds accept --mark-a and --mark-b.
bool TakesBlock(const Operation& operation) { return operation.scope != OperationScope::WholeSound; }

// Builds the usage line from the parameters. For example, a required parameter "x" with
// placeholder "N" adds " --x N", and an optional switch "y" adds " [--y]". --force is always
// offered last.
std::string Usage(const Operation& operation) {
  std::string usage = "IN OUT";
  for (const OperationParameter& parameter : operation.parameters) {
    std::string option = std::string("--") + parameter.name;
    if (parameter.kind != ParameterKind::Switch) option += std::string(" ") + parameter.placeholder;
    usage += parameter.required ? " " + option : " [" + option + "]";
  }
  if (operation.scope == OperationScope::Block) usage += " --mark-a N --mark-b N";
  if (operation.scope == OperationScope::Either) usage += " [--mark-a N --mark-b N]";
  return usage + " [--force]";
}

// One of the '|'-separated `words`, or its first letter, in either case: that letter in upper
// case.
std::optional<ParameterValue> ReadWord(const std::string& words, const std::string& text) {
  // The given text is lower-cased, but each word is compared as written in `words`, so only a
  // lower-case word can match.
  std::string given;
  for (char c : text) given += char(std::tolower(static_cast<unsigned char>(c)));
  size_t start = 0;
  for (;;) {
    size_t end = words.find('|', start);
    std::string word = words.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // Words are tried in order, so when two words share a first letter, the single letter picks
    // the earlier one. An empty word, as between "||", is skipped. For example, with "left|right"
    // the text "R" becomes "r", matches the first letter of "right", and the result is 'R'.
    if (!word.empty() && (given == word || given == word.substr(0, 1)))
      return char(std::toupper(static_cast<unsigned char>(word[0])));
    if (end == std::string::npos) return std::nullopt;
    start = end + 1;
  }
}

// The value of one parameter as its kind reads it, or nothing when it does not fit.
std::optional<ParameterValue> ReadValue(const OperationParameter& parameter, const std::string& text) {
  switch (parameter.kind) {
    case ParameterKind::Letter: {
      // Exactly one character, upper-cased, and it must be one of `parameter.letters`; anything
      // longer gives nothing.
      char letter = text.size() == 1 ? char(std::toupper(static_cast<unsigned char>(text[0]))) : 0;
      if (letter == 0 || std::string(parameter.letters).find(letter) == std::string::npos) return std::nullopt;
      return letter;
    }
    case ParameterKind::WholeNumber:
      if (std::optional<int32_t> number = ParseWholeNumber(text, parameter.most)) return *number;
      return std::nullopt;
    case ParameterKind::Seconds:
    // Both kinds go through ParseSeconds, so neither takes a sign and each allows at most one
    // decimal point.
    case ParameterKind::Decimal:
      if (std::optional<float> number = ParseSeconds(text)) return *number;
      return std::nullopt;
    case ParameterKind::Switch:
      // RunOperationCommand handles switches before it calls this, so from there a switch never
      // reaches ReadValue.
      return true;
    case ParameterKind::Word:
      return ReadWord(parameter.words, text);
    case ParameterKind::SignedWholeNumber: {
      // "-12" gives -12, "+12" gives 12 and "12" gives 12. "-" or "--5" gives nothing, because the
      // remainder is empty or still starts with a minus, which ParseWholeNumber refuses.
      bool minus = !text.empty() && text[0] == '-';
      bool hasSign = !text.empty() && (minus || text[0] == '+');
      std::optional<int32_t> number = ParseWholeNumber(hasSign ? text.substr(1) : text, parameter.most);
      if (!number) return std::nullopt;
      return minus ? -*number : *number;
    }
    case ParameterKind::SoundFile:
      // The path is kept as text here; RunOperationCommand later replaces it with the DOS name
      // from OtherSoundForTool.
      if (text.empty()) return std::nullopt;
      return text;
  }
  return std::nullopt;
}

// Why a parameter given does not fit where the operation works: "" when it does.
std::string MisplacedParameter(const OperationParameter& parameter, bool onBlock) {
  std::string option = std::string("--") + parameter.name;
  if (parameter.appliesTo == OperationScope::WholeSound && onBlock)
    return option + " is for the whole sound; leave out --mark-a and --mark-b";
  if (parameter.appliesTo == OperationScope::Block && !onBlock)
    return option + " is for a block; give --mark-a and --mark-b";
  return "";
}

int RunOperationCommand(const Operation& operation, ToolSession& session) {
  const ToolArguments& arguments = session.Arguments();
  std::optional<BlockMarks> marks;
  // Marks are read when the operation needs a block or when either mark was given. An operation
  // for the whole sound never gets this far with marks, because its command does not list them as
  // options.
  if (operation.scope == OperationScope::Block || arguments.Has("mark-a") || arguments.Has("mark-b")) {
    std::string error;
    marks = ReadMarks(arguments, error);
    if (!marks) return session.Fail(error);
  }
  ParameterValues values;
  for (const OperationParameter& parameter : operation.parameters) {
    if (parameter.kind == ParameterKind::Switch) {
      // A switch that was not given leaves no entry in `values` at all, rather than a false one.
      if (arguments.switches.count(parameter.name)) values[parameter.name] = true;
      continue;
    }
    if (!arguments.Has(parameter.name)) continue;
    // Only parameters that were actually given are checked against where the operation works.
    if (std::string misplaced = MisplacedParameter(parameter, marks.has_value()); !misplaced.empty())
      return session.Fail(misplaced);
    std::optional<ParameterValue> value = ReadValue(parameter, arguments.values.at(parameter.name));
    if (!value) return session.Fail(std::string("--") + parameter.name + " is " + parameter.expects);
    values[parameter.name] = *value;
  }
  OperationParameters parameters;
  // The typed parameters are built before Start, so a bad option fails before any scratch folder
  // or machine exists.
  if (operation.fromValues) {
    std::string error;
    std::optional<OperationParameters> typed = operation.fromValues(values, error);
    if (!typed) return session.Fail(error);
    parameters = *typed;
  }

  ToolSound sound;
  // Start and OpenSound print their own reason, so a plain 1 is returned here.
  if (!session.Start() || !session.OpenSound(sound, operation.takesPackedSound)) return 1;
  // This runs after the sound is open because it needs `sound.file`, and because OtherSoundForTool
  // needs the scratch folder that Start made.
  if (operation.fromValuesForSound) {
    // Another sound is read through the machine, imported first when it is of another kind.
    for (auto& [name, value] : values) {
      if (std::string* given = std::get_if<std::string>(&value)) {
        *given = OtherSoundForTool(session, *given);
        if (given->empty()) return 1;
      }
    }
    std::string error;
    std::optional<OperationParameters> typed = operation.fromValuesForSound(values, sound.file, error);
    if (!typed) return session.Fail(error);
    parameters = *typed;
  }
  // A refusal is judged on the opened, one-lead file together with the final typed parameters.
  if (operation.refusal) {
    if (std::string refusal = operation.refusal(sound.file, parameters); !refusal.empty())
      return session.Fail(TrimText(refusal));
  }
  // Marks are limited to the sound only now, once its offsets are known. A run on the whole sound
  // is instead held to the operation's least file length.
  if (marks) {
    marks = LimitMarks(*marks, sound);
    if (!marks) return session.Fail("the block holds no sample of the sound");
  } else if (sound.length < operation.leastFileBytes) {
    return session.Fail(arguments.files[0] + ": is too short to process (under " +
                        std::to_string(operation.leastFileBytes) + " bytes)");
  }
  // An empty `marks` tells RunOperation to work on the whole sound.
  EditOutcome outcome = RunOperation(operation, sound.file, marks, parameters, session.Bar());
  // Only a work file of the scratch folder has its header changed in place, never the input.
  if (outcome == EditOutcome::HeaderChanged && !sound.alreadyOneLead) return session.DeliverWorkFile(sound.file);
  return session.DeliverOutcome(outcome, operation.nothingReason);
}

}  // namespace

// The returned command captures `operation` by reference, so the Operation must outlive the
// command. Parameter names are sorted into options that take a value and switches, for
// ParseToolArguments.
ToolCommand OperationCommand(const Operation& operation) {
  std::set<std::string> options, switches;
  for (const OperationParameter& parameter : operation.parameters) {
    (parameter.kind == ParameterKind::Switch ? switches : options).insert(parameter.name);
  }
  // Mark options are listed only for operations that take a block, so any other operation rejects
  // them as unknown options.
  if (TakesBlock(operation)) options.insert({"mark-a", "mark-b"});
  std::string help = operation.help;
  if (TakesBlock(operation)) help += kBlockHelp;
  help += TOOL_INPUT_HELP;
  return {operation.name, Usage(operation), operation.summary, help,
          [&operation, options, switches](const std::vector<std::string>& arguments) {
            // RunEditCommand adds "force" to the switches and insists on exactly two file names
            // before the session body runs.
            return RunEditCommand(
                operation.name, arguments, options,
                [&operation](ToolSession& session) { return RunOperationCommand(operation, session); }, switches);
          }};
}
