#pragma once
// Tones on the PC speaker through timer channel 2.

// Plays tone 1 to 10 of the speaker table; 0 or above 10 plays nothing.
void SpeakerTone(int tone);
