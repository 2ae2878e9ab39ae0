#pragma once
// Start-up's look for the sound card: where it sits, how it is wired, which driver file it
// needs. Each step prints its line on the text screen; no problem with the card stops the
// program, it only leaves the card unusable (Program().Card.CardPresent false).
#include <cstdint>
#include <string>

// Finds the card's base port: TMPORT when set (taken without a test), overridden by a card
// that answers the reset at 0x220, else the first of 0x210, 0x230 ... 0x260 that answers.
// Sets the read-data and write ports; the write port is 0 when nothing was found.
void ProbeBasePort();

// The whole detection: ports, interrupt, DSP version, card and FM test, DMA channel, the
// driver, the Pro AudioSpectrum's device. Fills Program().Card and the layer's settings.
void DetectSoundCard();

// Loads a driver file into DOS memory: `name`, or when it is empty the file the DSP's
// version asks for ("TONMELD.D15" for 1.x, "TONMELD.D20" for 2.x, else "TONMELD.DRV"), from
// the current directory or else the program's own. The segment, or 0 after printing why.
uint16_t LoadCardDriver(const std::string& name);
