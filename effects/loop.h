#pragma once
// The block tool Loop ("1" and a digit d): the block written d + 1 times in a row.
#include <cstdint>
#include <string>

#include "util/progress.h"

constexpr int32_t kFewestLoopPasses = 2;
constexpr int32_t kMostLoopPasses = 10;

// The passes the block tools' text asks for: its last digit + 1; 2 when it ends in no digit.
int32_t LoopPassesFromText(const std::string& text);

// Writes the block `passes` times. An odd block is written without its last byte, so stereo
// pairs stay whole. False when a write failed.
bool BlockLoop(int32_t passes, int16_t input, int16_t output, int32_t markA, int32_t markB, Progress& progress);
