#pragma once
// The editor's Insert, Mix In and Silence: another sound or silence put into the sound at a
// point the user chooses.
#include <cstdint>

#include "ui/point_selection.h"

// The count of sample bytes before the new sound for a result of SelectPoint: a positive
// result is it already; a column -x counts x bytes per column (for a mix 40 fewer, and
// none before the samples), the last column 639 standing for the end of the samples
// (`dataLength`) for insert and mix and the first for the start for a mix.
int32_t PointOfSelection(int32_t selected, int32_t bytesPerColumn, int32_t dataLength, PointMode mode);

// Insert (page 1) or Mix In (page 2): the file window in its mode for the other sound, then
// (after the mix volume) the point, then the sound written and adopted. A sound that cannot
// join this one is refused with a notice; an imported "$$IMP" is deleted afterwards.
void InsertOrMixIn(bool mix);

// Insert silence: the point, the seconds, then the sound written and adopted.
void InsertSilenceCommand();
