#pragma once
// The "PLAYBACK" panel that tells what kind of sound file is being played from the file
// window: its name, length, sample rate, packing and type.
#include <cstdint>
#include <string>

// Opens window 4 (columns 21 to 61, rows 6 to 15, the screen beneath kept) and fills it from
// the file's directory entry and its first 2048 bytes, read through `handle` from where it
// stands (it is put back there afterwards) or, for a negative handle, from a handle of the
// panel's own. The caller closes window 4.
void FileInformationPanel(const std::string& name, int16_t handle);

