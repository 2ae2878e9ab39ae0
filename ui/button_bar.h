#pragma once
// The editor's bar of push buttons under the waveform: the sound bar (ten buttons, two
// pages) and the block bar (eight buttons), in window 1, focus on button 1 ("Play").
#include <cstdint>
#include <string>

// Builds the bar as a new control set of window 1.
void ButtonBar(bool blockBar, bool secondPage, float packFactor, int32_t fileTypeCode);
// Wipes the whole place of either bar, faces and all, to the panel's colour.
void ClearButtonBar();

// The caption of button `id` (1-based) of the bar so chosen.
std::string ButtonCaption(int id, bool blockBar, bool secondPage, float packFactor,
                          int32_t fileTypeCode);
