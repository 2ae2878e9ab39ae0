#pragma once
// The program's CD audio calls: requests to the CD-ROM driver through MSCDEX (the
// multiplex interrupt 2Fh), built in DOS memory for the drive Program().CdDrive. Each
// returns 0 for success, the error code of a request that failed, or one of the codes
// below.
#include <cstdint>

// No CD-ROM drive; a pause of a paused disc; a skip before any play.
constexpr uint16_t kCdRefused = 35;
// A resume when nothing is paused.
constexpr uint16_t kCdNotPaused = 36;

enum class CdDirection { Back, Forward };

// Looks for MSCDEX and its first CD-ROM drive, which becomes Program().CdDrive.
uint16_t CdInit();
// The disc's highest track number; 0 when the disc does not tell.
uint16_t CdLastTrack();
// Plays a track from `startSeconds` into it for `lengthSeconds`, or to the end of the disc
// when that is -1 or comes first.
uint16_t CdPlayTrack(int16_t track, int16_t startSeconds, int16_t lengthSeconds);
// Pauses a play, keeping where to resume.
uint16_t CdPause();
uint16_t CdResume();
// Ends a play, paused or not, for good.
uint16_t CdStop();
uint16_t CdIsPaused(bool& paused);
// Plays on from `seconds` later or earlier on the disc.
uint16_t CdSkip(int16_t seconds, CdDirection direction);
