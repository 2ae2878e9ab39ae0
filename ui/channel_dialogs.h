#pragma once
// The dialogs of the channel and level effects: panning, vocal removal, conversion to
// mono, the noise gate and octave doubling. They only collect parameters; a stereo effect
// asked of a mono sound gets the notice instead.
#include <optional>

#include "effects/operations.h"

// "  This function requires a STEREO file!  " with the alert, briefly, then closed.
void StereoRequiredNotice();

// "Stereo Panning": the direction chosen, or nothing from "Cancel" or Esc.
std::optional<PanDirection> PanDialog();

// "Remove Vocals": the go-ahead from "- OK -", nothing from "Cancel" or Esc.
std::optional<OperationParameters> VocalsDialog();

// "Convert to Mono": the channels chosen (mix, left or right), or nothing when cancelled.
std::optional<MonoChoice> MonoDialog();

// "NOISE GATE": the threshold of the slider (3 x its position, 3 to 36), or nothing when
// cancelled.
std::optional<GateThreshold> NoiseGateDialog();

// "OCTAVIA": the mix of the slider (10 to 150 percent) and the direction chosen, or nothing
// when cancelled.
std::optional<OctaveShift> OctaviaDialog();
