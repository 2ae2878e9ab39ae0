#pragma once
// Running a block command through the block driver: Cut (the empty parameter text) and the
// block tools whose operations exist, chosen by the first character of the parameter text.
#include <cstdint>
#include <string>

#include "effects/progress.h"
#include "startup/editor_state.h"

// True when the parameter text names an operation this program can run on a block.
bool BlockToolAvailable(const std::string& parameters);
// Runs it on MarkA..MarkB of `currentFile` into "$$EDIT.VOC"; a cut of a block that reaches
// the end of an untitled sound shortens it in place instead (already adopted: Written is
// not returned then, HeaderChanged is). Nothing for an unavailable tool.
EditOutcome RunBlockTool(const std::string& currentFile, const std::string& parameters,
                         int32_t markA, int32_t markB, Progress& progress);
