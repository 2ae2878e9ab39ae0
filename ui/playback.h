#pragma once
// Playing a Creative Voice File through the card's driver, watched from the screen: in the
// file window with the "PLAYBACK" panel (and the mixer sliders on a card with a mixer), in
// the editor with a cursor running over the waveform and the time readout counting.
#include <cstdint>
#include <string>

// The value every play starts the driver with (DriverStart).
constexpr int16_t kDriverStartValue = 16;

// Whether start-up found a card that answered and loaded its driver: only then is there
// anything to play through.
bool CardAnswered();

// The start column that asks for the panel instead of the cursor.
constexpr int kPanelPlay = -1;

// The driver is started (DriverStart with 16 gave 0) before the call and ended after it.
// `duration` (seconds) paces the cursor from `startColumn`; with `loop` the editor plays
// the file again and again, restarting the driver between passes, until Esc or a mouse
// button stops it. A file that cannot be opened or is no VOC file is not played.
void PlaySoundFile(const std::string& name, float duration, int startColumn, bool stereo, bool loop);

// The column of the play cursor `elapsedTicks` BIOS ticks after it left `startColumn`, for
// a sound of `duration` seconds crossing the 639 columns of the waveform at 18.65 ticks a
// second (18.0 for stereo sound); never beyond column 638.
int PlayCursorColumn(int32_t elapsedTicks, float duration, bool stereo, int startColumn);
