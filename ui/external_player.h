#pragma once
// Playing and recording through the outside programs the user configured instead of the
// card: the template for the file's kind (or the recorder's) is filled in and run by the
// PC's command interpreter, which waits for it.
#include <cstdint>
#include <string>

enum class PlayerPurpose {
  PlayWithPanel,   // from the file window, with the "PLAYBACK" panel shown meanwhile
  PlayFromEditor,  // from the editor, nothing shown
  Record,          // the recorder, with a notice that Esc ends the recording
};

// True when an outside program took the file; false when none is configured for it, the
// name holds "*", or the program could not be started (a notice names it). The built-in
// player or recorder is the caller's to use then. `sampleRate` and `fileTypeCode` are the
// file's (or the recording's); the stereo setting and the source are the record dialog's.
bool RunExternalPlayer(const std::string& fileName, PlayerPurpose purpose, int32_t sampleRate, int32_t fileTypeCode);
