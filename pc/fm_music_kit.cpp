#include "pc/fm_music_kit.h"

#include <algorithm>
#include <cmath>

namespace pc {
namespace {

// One operator's registers: 0x20 (tremolo, vibrato, sustained, key scaling, multiple),
// 0x40 (level scaling, attenuation in 0.75 dB steps), 0x60 (attack, decay), 0x80 (sustain
// level, release), 0xE0 (waveform).
struct Operator {
  uint8_t character, level, attackDecay, sustainRelease, waveform;
};

// The modulator feeds the carrier (connection 0) or both are heard (connection 1); register
// 0xC0 also holds the modulator's feedback.
struct Instrument {
  Operator modulator, carrier;
  uint8_t feedbackConnection;
};

// Every carrier runs at the note's own frequency, so each instrument sounds at the note's
// pitch; the modulator's multiple, level and decay give its colour. The struck ones fade
// by themselves (not sustained), and a note off lets them ring out.
constexpr Instrument kInstruments[16] = {
    {{0x01, 0x24, 0xF3, 0xF4, 0}, {0x01, 0x00, 0xF2, 0xF5, 0}, 0x04},  // 0 piano
    {{0x0E, 0x2C, 0xF6, 0xF7, 0}, {0x01, 0x00, 0xF2, 0xF5, 0}, 0x00},  // 1 electric piano
    {{0x03, 0x1E, 0xF2, 0xF5, 1}, {0x01, 0x00, 0xF3, 0xF6, 0}, 0x08},  // 2 harpsichord
    {{0x21, 0x10, 0xF0, 0x07, 0}, {0x22, 0x14, 0xF0, 0x07, 0}, 0x01},  // 3 organ
    {{0x61, 0x2A, 0x76, 0x17, 0}, {0x61, 0x00, 0x75, 0x17, 0}, 0x06},  // 4 flute
    {{0x61, 0x26, 0x62, 0x16, 0}, {0x61, 0x00, 0x52, 0x16, 0}, 0x08},  // 5 strings
    {{0x21, 0x16, 0x83, 0x17, 0}, {0x21, 0x00, 0x73, 0x17, 0}, 0x0C},  // 6 brass
    {{0x04, 0x2A, 0xF6, 0xF6, 0}, {0x01, 0x00, 0xF4, 0xF6, 0}, 0x00},  // 7 celesta
    {{0x02, 0x22, 0xF4, 0xF5, 0}, {0x01, 0x00, 0xF3, 0xF5, 0}, 0x04},  // 8 harp
    {{0x04, 0x1E, 0xF8, 0xF8, 0}, {0x01, 0x00, 0xF6, 0xF7, 0}, 0x00},  // 9 marimba
    {{0x06, 0x26, 0xF5, 0xF6, 0}, {0x01, 0x00, 0xF4, 0xF6, 0}, 0x00},  // 10 music box
    {{0x81, 0x22, 0xF4, 0xF5, 0}, {0x81, 0x00, 0xF3, 0xF6, 0}, 0x00},  // 11 vibraphone
    {{0x04, 0x1A, 0xF8, 0xF8, 0}, {0x01, 0x00, 0xF6, 0xF6, 0}, 0x00},  // 12 xylophone
    {{0x0A, 0x28, 0xF4, 0xF6, 0}, {0x01, 0x00, 0xF4, 0xF5, 0}, 0x00},  // 13 glockenspiel
    {{0x07, 0x1C, 0xF3, 0xF5, 1}, {0x01, 0x00, 0xF2, 0xF5, 0}, 0x04},  // 14 tubular bells
    {{0x05, 0x1E, 0xF5, 0xF6, 0}, {0x01, 0x00, 0xF3, 0xF6, 0}, 0x02},  // 15 bell
};

// Programs beyond the table play its first instrument.
const Instrument& InstrumentOf(uint8_t program) {
  return kInstruments[program < std::size(kInstruments) ? program : 0];
}

// The operator slots of the nine voices; a voice's carrier is three slots after its
// modulator.
constexpr uint8_t kModulatorSlot[9] = {0x00, 0x01, 0x02, 0x08, 0x09, 0x0A, 0x10, 0x11, 0x12};
constexpr uint8_t kCarrierOffset = 3;

constexpr uint8_t kAttenuationMask = 0x3F;
constexpr uint8_t kKeyOn = 0x20;
constexpr uint8_t kWaveformSelect = 0x20;  // register 1: waveforms other than the sine
constexpr uint8_t kFastestRelease = 0xFF;  // lowest sustain level, release rate 15
constexpr double kOplRate = 49716.0;       // the chip's clock over 72
constexpr int kHighestFNumber = 1023;

// A velocity below full scales the sound's amplitude in proportion, in the chip's 0.75 dB
// steps of attenuation.
int VelocityAttenuation(int velocity) {
  return int(std::lround(20.0 * std::log10(127.0 / velocity) / 0.75));
}

uint8_t WithAttenuation(uint8_t level, int extra) {
  int attenuation = std::min<int>((level & kAttenuationMask) + extra, kAttenuationMask);
  return uint8_t((level & ~kAttenuationMask) | attenuation);
}

struct Pitch {
  int fNumber;
  int block;
};

// The finest F-number that fits at the lowest block; notes above the chip's top stay there.
Pitch PitchOf(int note) {
  double hz = 440.0 * std::pow(2.0, (note - 69) / 12.0);
  for (int block = 0; block < 8; block++) {
    int fNumber = int(std::lround(hz * std::pow(2.0, 20 - block) / kOplRate));
    if (fNumber <= kHighestFNumber) return {fNumber, block};
  }
  return {kHighestFNumber, 7};
}

}  // namespace

void FmMusicKit::WriteRegister(uint8_t reg, uint8_t value) {
  PortOut(*ports, uint16_t(basePort + 8), reg);
  PortOut(*ports, uint16_t(basePort + 9), value);
}

uint16_t FmMusicKit::SystemCall(uint16_t function) {
  switch (function) {
    case kFmKitReady:
      Silence();
      WriteRegister(0x01, kWaveformSelect);
      WriteRegister(0x08, 0x00);
      WriteRegister(0xBD, 0x00);
      programs_.fill(0);
      return 0;
    case kFmKitSilence:
      Silence();
      return 0;
    default:
      return kFmKitRefused;
  }
}

void FmMusicKit::Silence() {
  for (size_t v = 0; v < voices_.size(); v++) {
    uint8_t modulator = kModulatorSlot[v];
    for (uint8_t slot : {modulator, uint8_t(modulator + kCarrierOffset)}) {
      WriteRegister(uint8_t(0x40 + slot), kAttenuationMask);
      WriteRegister(uint8_t(0x80 + slot), kFastestRelease);
    }
    WriteRegister(uint8_t(0xB0 + v), 0x00);
    voices_[v] = Voice{};
  }
}

void FmMusicKit::ChannelMessage(uint8_t status, uint8_t data1, uint8_t data2) {
  int channel = status & 0x0F;
  int first = data1 & 0x7F, second = data2 & 0x7F;
  switch (status & 0xF0) {
    case kMidiNoteOff:
      NoteOff(channel, first);
      break;
    case kMidiNoteOn:
      if (second == 0) {
        NoteOff(channel, first);
      } else {
        NoteOn(channel, first, second);
      }
      break;
    case kMidiProgramChange:
      programs_[channel] = uint8_t(first);
      break;
    default:
      break;
  }
}

// The voice already playing this note, else the one silent longest (an unused one first),
// else the one keyed on longest ago.
size_t FmMusicKit::ChooseVoice(int channel, int note) const {
  for (size_t v = 0; v < voices_.size(); v++)
    if (voices_[v].keyed && voices_[v].channel == channel && voices_[v].note == note) return v;
  auto oldest = [this](bool keyed) {
    size_t found = voices_.size();
    for (size_t v = 0; v < voices_.size(); v++) {
      if (voices_[v].keyed != keyed) continue;
      if (found == voices_.size() || voices_[v].since < voices_[found].since) found = v;
    }
    return found;
  };
  size_t free = oldest(false);
  return free < voices_.size() ? free : oldest(true);
}

void FmMusicKit::NoteOn(int channel, int note, int velocity) {
  size_t v = ChooseVoice(channel, note);
  Voice& voice = voices_[v];
  // The envelope starts again only from a key that was off.
  if (voice.keyed) WriteRegister(uint8_t(0xB0 + v), voice.pitchHigh);

  const Instrument& instrument = InstrumentOf(programs_[channel]);
  bool bothHeard = instrument.feedbackConnection & 0x01;
  int quieter = VelocityAttenuation(velocity);
  uint8_t modulator = kModulatorSlot[v];
  auto writeOperator = [this, quieter](uint8_t slot, const Operator& op, bool heard) {
    WriteRegister(uint8_t(0x20 + slot), op.character);
    WriteRegister(uint8_t(0x40 + slot), heard ? WithAttenuation(op.level, quieter) : op.level);
    WriteRegister(uint8_t(0x60 + slot), op.attackDecay);
    WriteRegister(uint8_t(0x80 + slot), op.sustainRelease);
    WriteRegister(uint8_t(0xE0 + slot), op.waveform);
  };
  writeOperator(modulator, instrument.modulator, bothHeard);
  writeOperator(uint8_t(modulator + kCarrierOffset), instrument.carrier, true);
  WriteRegister(uint8_t(0xC0 + v), instrument.feedbackConnection);

  Pitch pitch = PitchOf(note);
  voice = {true, channel, note, uint8_t((pitch.block << 2) | (pitch.fNumber >> 8)), ++events_};
  WriteRegister(uint8_t(0xA0 + v), uint8_t(pitch.fNumber & 0xFF));
  WriteRegister(uint8_t(0xB0 + v), uint8_t(kKeyOn | voice.pitchHigh));
}

void FmMusicKit::NoteOff(int channel, int note) {
  for (size_t v = 0; v < voices_.size(); v++) {
    Voice& voice = voices_[v];
    if (!voice.keyed || voice.channel != channel || voice.note != note) continue;
    // The pitch stays, so the release rings at the note's pitch.
    WriteRegister(uint8_t(0xB0 + v), voice.pitchHigh);
    voice.keyed = false;
    voice.since = ++events_;
  }
}

}  // namespace pc
