#pragma once
// Speed up and slow down: the sound plays faster or slower at the same rate and pitch.
// It is cut into short chunks; speeding up leaves out the middle of each chunk, slowing
// down repeats its tail, and every splice is smoothed by a crossfade.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "records/edit_outcome.h"
#include "util/progress.h"

enum class SpeedDirection { Up, Down };

// The factors the slider offers, 1.1 to 2.0 times.
constexpr std::array<float, 10> kSpeedFactors = {1.1f, 1.2f, 1.3f, 1.4f, 1.5f, 1.6f, 1.7f, 1.8f, 1.9f, 2.0f};

// Bytes crossfaded at each splice.
constexpr int32_t kCrossfadeBytes = 100;

// The chunk length W: rate x 76 ms (up) or 32 ms (down), rounded, made even.
int32_t SpeedChunkLength(int32_t rate, SpeedDirection direction);
// The splice length V of a whole chunk: (W div 2) / F + 50 (up) or W x (F - 1) + 100
// (down), rounded, made even.
int32_t SpliceLength(int32_t chunk, float factor, SpeedDirection direction);
// The splice length of the last, shorter piece of `tail` bytes in both directions:
// (tail div 2) div 2 + 50, made even like the others so that a stereo pair stays whole.
int32_t TailSpliceLength(int32_t tail);

// P crossfaded into Q over their first 100 bytes: P x a + Q x b, a falling from 1.0 and
// b rising from 0.0 by 0.01 a byte, rounded and limited to 0..255.
std::vector<uint8_t> Crossfade(const uint8_t* p, const uint8_t* q);

// One chunk's output piece with splice length `splice` (at least 100, the chunk at least
// 100 bytes). Up: the first and last `splice` bytes joined by a crossfade, 2 x splice - 100
// bytes. Down: the chunk, then a crossfaded repeat of its last `splice` bytes (the whole
// chunk when shorter), chunk + splice - 100 bytes.
std::vector<uint8_t> SpeedPiece(const std::vector<uint8_t>& chunk, int32_t splice, SpeedDirection direction);

// The whole sound of `currentFile` faster or slower by `factor` into a new "$$EDIT.VOC".
// The first 40 bytes are carried over, the last sample and the terminator are left out
// and a terminator is written. TooShort, with no file written, when the sound holds no
// whole chunk and no tail worth processing, or its rate makes a chunk too short for a
// splice; Nothing when it cannot be read.
EditOutcome ChangeSpeed(const std::string& currentFile, float factor, SpeedDirection direction, Progress& progress);
