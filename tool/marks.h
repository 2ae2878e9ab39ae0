#pragma once
// The block of the block commands: --mark-a and --mark-b, file offsets as the editor's
// MarkA and MarkB (the block is MarkA up to MarkB - 1).
#include <cstdint>
#include <optional>
#include <string>

#include "effects/operations.h"
#include "tool/options.h"
#include "tool/session.h"

// The two marks as given; empty with `error` set when one is missing or not a whole number,
// or MarkA lies above MarkB.
std::optional<BlockMarks> ReadMarks(const ToolArguments& arguments, std::string& error);

// Limits the marks to the sound as the editor does (LimitBlock): MarkA at least the data
// offset + 1, MarkB at most the file length - 1 (the terminator), whole pairs of stereo
// sound. Empty when no byte is left between.
std::optional<BlockMarks> LimitMarks(BlockMarks marks, const ToolSound& sound);
