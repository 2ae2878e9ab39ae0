#pragma once
// The card's volumes: the "VOLUME MIXER" window of the editor's Options menu and the four
// sliders of the file window and the playback panel. On a Sound Blaster Pro or 16 they work
// on the card's mixer chip through its index port (the DSP write port - 8) and data port
// (- 7).
#include <cstdint>

// The mixer registers the screens use.
constexpr uint8_t kMixerMaster = 0x22;
constexpr uint8_t kMixerVoice = 0x04;
constexpr uint8_t kMixerFm = 0x26;
constexpr uint8_t kMixerMicrophone = 0x0A;
constexpr uint8_t kMixerLine = 0x2E;
constexpr uint8_t kMixerTrebleLeft = 0x44;
constexpr uint8_t kMixerTrebleRight = 0x45;
constexpr uint8_t kMixerBassLeft = 0x46;
constexpr uint8_t kMixerBassRight = 0x47;

uint8_t ReadMixerRegister(int writePort, uint8_t reg);
void WriteMixerRegister(int writePort, uint8_t reg, uint8_t value);

// The window (columns 21 to 58, window 4) with master, player and synth sliders, and on a
// DSP of major version 4 treble and bass too; runs until Esc or "Exit".
void VolumeMixer(int writePort, int dspMajor);

// The sliders in the current control set: master, player, microphone and line in at column
// 40 (43), rows 20 to 23.
constexpr int kSlidersCreate = 0;
constexpr int kSlidersApply = 1;
// Mode kSlidersCreate adds them with ids id to id + 3 (id 10, the file window, draws a
// raised box behind them first); mode kSlidersApply sets the volume of slider id (10 to 13)
// to `value`.
void VolumeSliders(int writePort, int value, int id, int mode);
