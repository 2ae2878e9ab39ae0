#pragma once
// The dialogs that collect the parameters of the whole-file volume change and the fade.
#include <optional>
#include <string>

// "ADJUST VOLUME": the factor (1 + P/100 for an increase, P/100 for a decrease), or
// nothing when cancelled.
std::optional<float> VolumeDialog();

struct FadeSeconds {
  float In = 0.0f;
  float Out = 0.0f;
};
// "FADE IN/OUT" for the sound in `currentFile`: the two lengths (each at most the maximum
// shown), or nothing when cancelled.
std::optional<FadeSeconds> FadeDialog(const std::string& currentFile);
