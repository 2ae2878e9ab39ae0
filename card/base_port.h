#pragma once
// Where the card sits: the look for its base port that start-up makes, and that the scope
// makes again before and after it runs (the probe resets the DSP).
//
// TMPORT is taken without a test when set, overridden by a card that answers the reset at
// 0x220, else the first of 0x210, 0x230 ... 0x260 that answers. Sets the read-data and write
// ports of Program().Card; the write port is 0 when nothing was found, and the read-data
// port keeps its value.
void ProbeBasePort();
