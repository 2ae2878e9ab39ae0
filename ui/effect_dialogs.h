#pragma once
// The dialogs that collect the parameters of the whole-file operations: volume, fade,
// reverse, speed and echo.
#include <optional>
#include <string>

#include "effects/operations.h"
#include "effects/speed.h"

// "ADJUST VOLUME": the factor (1 + P/100 for an increase, P/100 for a decrease), or
// nothing when cancelled.
std::optional<VolumeChange> VolumeDialog();

// "FADE IN/OUT" for the sound in `currentFile`: the two lengths (each at most the maximum
// shown), or nothing when cancelled.
std::optional<FadeTimes> FadeDialog(const std::string& currentFile);

// "Reverse File": the go-ahead (no parameters) from "- OK -", nothing from "Cancel" or Esc.
std::optional<OperationParameters> ReverseDialog();
// The same small window under another title ("Remove Vocals").
std::optional<OperationParameters> GoAheadDialog(const std::string& title);

// "SPEED UP SOUND FILE" or "SLOW DOWN SOUND FILE": the factor chosen on the slider (1.1 to
// 2.0 times), or nothing when cancelled.
std::optional<SpeedChange> SpeedDialog(SpeedDirection direction);

// "ECHO SOUND FILE" for the sound in `currentFile`: the delay (60 to the longest the sound
// allows), the volume (1 to 100 percent) and whether the echoes repeat ("Infinite") or
// sound once ("Finite"); nothing when cancelled or the file cannot be read.
std::optional<EchoSettings> EchoSoundDialog(const std::string& currentFile);
