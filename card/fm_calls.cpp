/*
 * Forwards FM calls to the kit held by pc::Machine(). Note and program messages get their channel
 * folded into the low four bits of the status byte.
 */
#include "card/fm_calls.h"

#include "pc/fm_music_kit.h"
#include "pc/machine.h"

namespace {

void ChannelMessage(uint8_t message, int channel, int first, int second) {
  pc::Machine().fmKit.ChannelMessage(uint8_t(message | (channel & 0x0F)), uint8_t(first), uint8_t(second));
}

}  // namespace

uint16_t FmSystemCall(uint16_t function) { return pc::Machine().fmKit.SystemCall(function); }

void FmNoteOn(int channel, int note, int velocity) { ChannelMessage(pc::kMidiNoteOn, channel, note, velocity); }

void FmNoteOff(int channel, int note, int velocity) { ChannelMessage(pc::kMidiNoteOff, channel, note, velocity); }

// The second data byte is sent as 0.
void FmProgramChange(int channel, int program) { ChannelMessage(pc::kMidiProgramChange, channel, program, 0); }
