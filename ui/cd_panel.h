#pragma once
// The CD panel of the record dialog: a box with the track number, and seven icon buttons
// (controls 16 to 22) that play the track, pause or resume, stop, skip back or forward
// 4 seconds, and step the track number down or up.
#include <cstdint>
#include <string>

constexpr int kCdPanelFirstControl = 16;
constexpr int kCdPanelLastControl = 22;

// Modes: 1 draws the box and the track; 2 creates the buttons in the current control set;
// 3 draws like 1 and then acts on `button` (the control id minus 15). Modes 1 and 3 do
// nothing unless `present` (a CD-ROM drive was found).
enum CdPanelMode { kCdPanelShow = 1, kCdPanelCreate = 2, kCdPanelAct = 3 };
void CdPanel(int16_t present, int mode, int button, int16_t track);

// The track number as the box shows it: with the leading blank of a positive number, at
// most its last two characters.
std::string CdTrackText(int16_t track);
