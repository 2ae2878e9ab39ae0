#pragma once
// Start-up's look for the sound card: where it sits, how it is wired, which driver file it
// needs. Each step prints its line on the text screen; no problem with the card stops the
// program, it only leaves the card unusable (Program().Card.CardPresent false).
#include <cstdint>
#include <string>

// The whole detection: ports, interrupt, DSP version, card and FM test, DMA channel, the
// driver, the Pro AudioSpectrum's device. Fills Program().Card and the layer's settings.
void DetectSoundCard();

// Loads a driver file into DOS memory: `name`, or when it is empty the file the DSP's
// version asks for ("TONMELD.D15" for 1.x, "TONMELD.D20" for 2.x, else "TONMELD.DRV"), from
// the current directory or else the program's own. The segment, or 0 after printing why.
uint16_t LoadCardDriver(const std::string& name);
