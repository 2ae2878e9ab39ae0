#pragma once
// The dialogs that collect the new sample rate and the new pitch of the whole sound.
#include <optional>
#include <string>

#include "effects/operations.h"

// "Change Sample Rate": the current rate and a field for the new one, asked again (with the
// low tone) until the sound takes it. Nothing when cancelled or when the sound cannot be read.
std::optional<RateChange> SampleRateDialog(const std::string& currentFile);

// "Change Pitch": a slider from MIN to MAX in steps of 1000 Hz with the rate it stands for
// shown beneath, "- OK -" and "Cancel"; the window is wider for an extended mono lead, whose
// rate goes higher. The rate chosen, or nothing when cancelled or unreadable.
std::optional<PitchChange> PitchDialog(const std::string& currentFile);
