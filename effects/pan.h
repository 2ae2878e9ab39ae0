#pragma once
// Stereo panning: over the whole sound one channel fades down in ten steps while the
// other fades up, so the sound moves from one side to the other.
#include <cstdint>
#include <span>
#include <string>

#include "records/edit_outcome.h"
#include "util/progress.h"

// The two gains as they stream through the chunks: the falling gain starts at 1.0, the
// rising one at 0.1, and before every Step-th pair each moves by 0.1, at most ten times.
struct PanRamp {
  int32_t Step = 1;   // K = the data length div 20; at least 1
  int32_t Pairs = 0;  // pairs done so far
  int StepsTaken = 0;
  float Falling = 1.0f;
  float Rising = 0.1f;
  bool LeftToRight = true;
};

// The ramp of a sound of `dataLength` sample bytes moving left to right or right to left.
PanRamp MakePanRamp(int32_t dataLength, bool leftToRight);

// One sample with its gain: round((v - 128) x gain) + 128, limited to 1..255.
uint8_t PanSample(uint8_t v, float gain);

// The next bytes of the sound through the ramp, in place, by left-right pairs; an odd last
// byte is a left byte without its partner and takes the left gain as it stands.
void PanChunk(PanRamp& ramp, std::span<uint8_t> chunk);

// The whole stereo sound of `currentFile` panned into a new "$$EDIT.VOC" (the first 40
// bytes carried over, the terminator written anew). Nothing, with no file written, for a
// sound that is not stereo or cannot be read.
EditOutcome PanSound(const std::string& currentFile, bool leftToRight, Progress& progress);
