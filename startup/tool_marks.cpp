/*
 * Reads the block marks from --mark-a and --mark-b and clips them to an opened sound, for the
 * block commands.
 */
#include "startup/tool_marks.h"

#include <algorithm>
#include <limits>

std::optional<ToolMarks> ReadMarks(const ToolArguments& arguments, std::string& error) {
  if (!arguments.Has("mark-a") || !arguments.Has("mark-b")) {
    error = "give the block with both --mark-a and --mark-b";
    return std::nullopt;
  }
  constexpr int32_t kMost = std::numeric_limits<int32_t>::max();
  std::optional<int32_t> a = ParseWholeNumber(arguments.values.at("mark-a"), kMost);
  std::optional<int32_t> b = ParseWholeNumber(arguments.values.at("mark-b"), kMost);
  if (!a || !b) {
    error = "--mark-a and --mark-b are file offsets: whole numbers from 0";
    return std::nullopt;
  }
  if (*a > *b) {
    error = "--mark-a must not lie above --mark-b";
    return std::nullopt;
  }
  return ToolMarks{*a, *b};
}

std::optional<ToolMarks> LimitMarks(ToolMarks marks, const ToolSound& sound) {
  // For example, marks 0 and 99,999 on a 1,000-byte sound with data at offset 31 become 32 and
  // 999. A block that lies wholly past the end, or that clips to equal marks, gives nullopt.
  if (marks.MarkA <= sound.dataOffset) marks.MarkA = sound.dataOffset + 1;
  marks.MarkB = std::min(marks.MarkB, sound.length - 1);
  if (marks.MarkB <= marks.MarkA) return std::nullopt;
  return marks;
}
