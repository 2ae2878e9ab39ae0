#pragma once
// The two refusals of the packed-sound commands: a process that cannot read packed sound,
// and packing a sound whose layout is not the plain mono one.

// " Process does NOT support Packed Files " in a red box with the alert signal, 10 ticks.
void PackedNotSupportedBox();
// " Sample Rate TOO HIGH to Pack this File ", the same way.
void RateTooHighBox();
