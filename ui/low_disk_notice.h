#pragma once
// The short warning that the current drive has little room left for the work files.
#include <cstdint>

// Shows the free byte count in a notice with the alert signal for 8 ticks, then closes it.
void LowDiskNotice(int64_t freeBytes);
