#pragma once
// The editor's about box: the program's title lines and, when a card was set up, what the
// card answered at start-up.
#include <string>

// Window 6 (columns 23 to 58) with a row of icons and the two lines; with `showCard` also
// the DSP version as the card reports it now, the base port, DMA channel and interrupt.
// Waits for a key or a mouse button, then closes.
void CardInfoPanel(const std::string& titleLine, const std::string& versionLine, int basePort, int dmaChannel,
                   int interrupt, bool showCard);

// " DSP Version:" and the version as the panel prints it: " 4.05", " 3.2", " 4.013".
std::string DspVersionText(int version);
