#pragma once
// The dialogs of mix and insert silence.
#include <optional>

// "MIX SOUND FILE": the mix volume, typed 10 to 200 percent, as a factor (percent / 100);
// a value outside is refused with the low tone and asked again. Nothing after Esc.
std::optional<float> MixVolumeDialog();

// "Insert Silence": the seconds of silence (at most 9999); nothing after Esc.
std::optional<float> SilenceDialog();
