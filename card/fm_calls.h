#pragma once
// Calls into the FM-Music Functions kit, which drives the card's FM chip.
#include <cstdint>

// The part of DetectCard's result (card/blaster.h) that says the FM chip passed its test:
// only then are these calls made.
constexpr int16_t kDetectedFmChip = 2;

// Function 0 readies the kit, 3 silences it at the end. 0, or 0xFFFF when the function is
// out of range or the kit is busy.
uint16_t FmSystemCall(uint16_t function);
// MIDI-style channel messages (the channel is taken modulo 16).
void FmNoteOn(int channel, int note, int velocity);
void FmNoteOff(int channel, int note, int velocity);
void FmProgramChange(int channel, int program);
