#include "pc/mixer_chip.h"

namespace pc {
namespace {

struct PowerOnValue {
  uint8_t index;
  uint8_t value;
};

// The volumes of the Pro's registers: left and right nibbles, near the top for the outputs
// and the CD (a sound or a disc is heard at a fair level before anyone touches the mixer)
// and closed for the inputs that are not mixed in.
constexpr PowerOnValue kProValues[] = {
    {0x04, 0xDD},  // voice
    {0x0A, 0x00},  // microphone
    {0x0C, 0x00},  // input source and filter
    {0x0E, 0x00},  // output: mono, filter on
    {0x22, 0xDD},  // master
    {0x26, 0x99},  // FM: its voices add up, so it starts lower
    {0x28, 0xDD},  // CD
    {0x2E, 0x00},  // line
};

// The 16 keeps the Pro's registers and has five-bit volumes of its own from 0x30 on.
constexpr PowerOnValue kSixteenValues[] = {
    {0x30, 0xC0}, {0x31, 0xC0},  // master left, right
    {0x32, 0xC0}, {0x33, 0xC0},  // voice
    {0x34, 0xC0}, {0x35, 0xC0},  // FM
    {0x36, 0xD8}, {0x37, 0xD8},  // CD
    {0x38, 0x00}, {0x39, 0x00},  // line
    {0x3A, 0x00},                // microphone
    {0x44, 0x80}, {0x45, 0x80},  // treble left, right: flat, in the middle of its range
    {0x46, 0x80}, {0x47, 0x80},  // bass
};

StereoGain GainOf(uint8_t reg) {
  return {MixerChip::NibbleGain(reg >> 4), MixerChip::NibbleGain(reg & 0x0F)};
}

// The 16's five-bit levels (bits 7 to 3), on the same curve as the nibbles.
float LevelGain(uint8_t reg) {
  float level = float(reg >> 3) / 31.0f;
  return level * level;
}

// A nibble of the Pro's register as the 16's five-bit level, where a write to the Pro's
// register lands on the 16.
uint8_t FiveBitRegister(int nibble) { return uint8_t((nibble == 0 ? 0 : nibble * 2 + 1) << 3); }

}  // namespace

float MixerChip::NibbleGain(int nibble) {
  float level = float(nibble & 0x0F) / 15.0f;
  return level * level;
}

void MixerChip::ApplyVolumes() {
  if (!audio) return;
  audio->SetMasterGain(GainOf(registers[0x22]));
  audio->SetInputGain(MixerInput::Voice, GainOf(registers[0x04]));
  audio->SetInputGain(MixerInput::Fm, GainOf(registers[0x26]));
  if (kind == CardKind::Sb16)
    audio->SetInputGain(MixerInput::Cd, {LevelGain(registers[0x36]), LevelGain(registers[0x37])});
  else
    audio->SetInputGain(MixerInput::Cd, GainOf(registers[0x28]));
  if (kind == CardKind::Sb16) {
    // Treble and bass in their high nibbles, 2 dB a step with 8 flat.
    auto decibels = [this](uint8_t reg) { return float((registers[reg] >> 4) - 8) * 2.0f; };
    audio->SetTone({decibels(0x46), decibels(0x47), decibels(0x44), decibels(0x45)});
  }
}

void MixerChip::Reset() {
  registers.fill(0);
  for (const PowerOnValue& v : kProValues) registers[v.index] = v.value;
  if (kind == CardKind::Sb16)
    for (const PowerOnValue& v : kSixteenValues) registers[v.index] = v.value;
  ApplyVolumes();
}

uint8_t MixerChip::In(uint16_t port) {
  if (port == basePort + 5) return registers[index];
  return 0xFF;
}

void MixerChip::Out(uint16_t port, uint8_t value) {
  if (port == basePort + 4) {
    index = value;
  } else if (port == basePort + 5) {
    if (index == kMixerReset) {
      Reset();
    } else {
      registers[index] = value;
      if (kind == CardKind::Sb16 && index == 0x28) {
        registers[0x36] = FiveBitRegister(value >> 4);
        registers[0x37] = FiveBitRegister(value & 0x0F);
      }
    }
    ApplyVolumes();
  }
}

}  // namespace pc
