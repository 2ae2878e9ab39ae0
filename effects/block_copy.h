#pragma once
// Block copy and move: the marked block put at another place of the sound, in one pass over
// the whole file. Copy leaves the block where it was; Move takes it away from there.
#include <cstdint>
#include <optional>
#include <string>

#include "records/edit_outcome.h"
#include "util/progress.h"

enum class BlockPlacing { Copy, Move };

// Where a block of MarkA..MarkB - 1 lands for the wanted file offset `target` in a sound of
// `length` bytes (terminator included) whose samples start at `dataOffset`: past the end of
// the samples it lands at their end, in stereo sound on the pair boundary at or before the
// target. Nothing for a target before the samples or strictly inside the block, where a
// move would write bytes twice.
std::optional<int32_t> BlockLanding(int32_t markA, int32_t markB, int32_t target, int32_t dataOffset,
                                    int32_t length, bool stereo);

// Writes `currentFile` with the block MarkA..MarkB - 1 copied or moved before the byte at
// `target` into a new "$$EDIT.VOC", ending with a terminator of its own. The marks are
// limited as for every block. Nothing, with no file written, when the target is refused
// (BlockLanding); TooShort when the block holds no sample.
EditOutcome PlaceBlock(const std::string& currentFile, int32_t markA, int32_t markB, int32_t target,
                       BlockPlacing placing, Progress& progress);
