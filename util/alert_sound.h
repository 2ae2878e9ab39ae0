#pragma once
// The program's short signal: a chime, a chord or a low tone on the card's FM chip, or one
// 200 Hz beep on the PC speaker when there is no FM chip. "NOFM" in TMDEFS silences it for
// the rest of the run.

// Plays signal 1 (chime), 2 (chord) or 3 (low tone) and returns when it has finished.
void AlertSound(int sound);
