#pragma once
// The dialogs that collect the parameters of the whole-file volume change, the fade and
// the reverse.
#include <optional>
#include <string>

#include "effects/operations.h"

// "ADJUST VOLUME": the factor (1 + P/100 for an increase, P/100 for a decrease), or
// nothing when cancelled.
std::optional<VolumeChange> VolumeDialog();

// "FADE IN/OUT" for the sound in `currentFile`: the two lengths (each at most the maximum
// shown), or nothing when cancelled.
std::optional<FadeTimes> FadeDialog(const std::string& currentFile);

// "Reverse File": the go-ahead (no parameters) from "- OK -", nothing from "Cancel" or Esc.
std::optional<OperationParameters> ReverseDialog();
