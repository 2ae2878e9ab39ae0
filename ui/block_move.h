#pragma once
// Move and Copy in block mode: the user clicks the point of the waveform where the marked
// block is to go, and the sound is written anew with the block there.

// Asks for the point (a left press outside the block and the column after it), moves the
// block there or, with CopyFlag set, copies it, and adopts the new sound. CopyFlag is
// cleared. A sound too short to have a column of bytes is refused with a notice.
void MoveOrCopyBlock();
