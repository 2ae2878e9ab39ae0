#pragma once
// Pauses counted on the PC's clocks.
#include <cstdint>

// Waits n timer ticks (about 1/18.2 second each; the first is usually partial). n <= 0
// returns at once.
void WaitTicks(int n);

// Waits about n microseconds on timer channel 2; n above 27,500 returns at once.
void DelayMicroseconds(int n);
