/*
 * Reads the block's two marks from the command's options and narrows them to a sound the way the
 * editor does. ReadMarks only looks at the options, so it can run before any file is opened.
 * LimitMarks needs the opened sound's data offset, length and type code, so it must come after.
 */
#include "tool/marks.h"

#include <limits>

#include "effects/framework.h"

std::optional<BlockMarks> ReadMarks(const ToolArguments& arguments, std::string& error) {
  if (!arguments.Has("mark-a") || !arguments.Has("mark-b")) {
    error = "give the block with both --mark-a and --mark-b";
    return std::nullopt;
  }
  // ParseWholeNumber already refuses a minus sign, so each mark can be anything from 0 up to the
  // largest int32_t.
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
  return BlockMarks{*a, *b};
}

std::optional<BlockMarks> LimitMarks(BlockMarks marks, const ToolSound& sound) {
  LimitBlock(marks.MarkA, marks.MarkB, sound.dataOffset, sound.length, sound.fileTypeCode);
  // The block runs from MarkA up to MarkB - 1, so equal marks after limiting leave no byte to work
  // on.
  if (marks.MarkB == marks.MarkA) return std::nullopt;
  return marks;
}
