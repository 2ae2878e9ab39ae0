#pragma once
// The FM-Music Functions kit, a resident component of the PC: it readies and silences the
// card's FM chip and plays MIDI channel messages on the chip's nine voices, with a table
// of sixteen instruments of its own. It reaches the chip through its index and data ports
// (base + 8, base + 9), as a program would.
#include <array>
#include <cstddef>
#include <cstdint>

#include "pc/port_bus.h"

namespace pc {

constexpr uint16_t kFmKitReady = 0;
constexpr uint16_t kFmKitSilence = 3;
constexpr uint16_t kFmKitRefused = 0xFFFF;

constexpr uint8_t kMidiNoteOff = 0x80;
constexpr uint8_t kMidiNoteOn = 0x90;
constexpr uint8_t kMidiProgramChange = 0xC0;

class FmMusicKit {
 public:
  // kFmKitReady: every voice off and every channel back to program 0; kFmKitSilence:
  // every voice stops at once, its release cut short. 0, or kFmKitRefused for a function
  // the kit does not have.
  uint16_t SystemCall(uint16_t function);
  // A MIDI channel message: the message in the status byte's high nibble (note off, note on,
  // program change; the rest are ignored), the channel in its low one; data1 is the note or
  // the program, data2 the velocity. A note on with velocity 0 is a note off.
  void ChannelMessage(uint8_t status, uint8_t data1, uint8_t data2);

  PortBus* ports = nullptr;
  uint16_t basePort = 0x220;  // the chip's index port is basePort + 8

 private:
  struct Voice {
    bool keyed = false;
    int channel = -1;
    int note = 0;
    uint8_t pitchHigh = 0;  // register 0xB0's block and F-number bits, without the key
    uint64_t since = 0;     // the event that keyed it on or off; 0 never used
  };
  void NoteOn(int channel, int note, int velocity);
  void NoteOff(int channel, int note);
  void Silence();
  size_t ChooseVoice(int channel, int note) const;
  void WriteRegister(uint8_t reg, uint8_t value);

  std::array<Voice, 9> voices_{};
  std::array<uint8_t, 16> programs_{};
  uint64_t events_ = 0;
};

}  // namespace pc
