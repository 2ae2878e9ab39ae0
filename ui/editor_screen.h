#pragma once
// The editor screen's status panel: the file's facts, the zoom label, the two readouts and
// the status area that holds the button bar or a prompt. Window-1 cells, fonts 1 bold,
// 2 small, 3 regular.
#include <cstdint>
#include <string>
#include <vector>

// Samples per stored byte for a packing code as QueryHeader answers it: 4 (4-bit ADPCM)
// 2.0, 3 (2.6-bit) 3.0, 2 (2-bit) 4.0; 0 and any other code 1.0.
float PackFactorOf(int32_t packing);

// The file facts of EditorState from the sound's first bytes and its length: FileTypeCode,
// DataOffset, PackFactor, FileLength, SampleRate, PlayingTime, SecondsPerColumn and
// BytesPerColumn. A rate of 0 (a damaged header) gives a playing time of 0.
void ComputeSoundFacts(const std::vector<uint8_t>& header, int32_t fileLength);

// PlayingTime and SecondsPerColumn from FileLength, DataOffset, SampleRate, PackFactor and
// FileTypeCode; a rate of 0 gives a playing time of 0.
void ComputeTimeFacts();

// The panel's rate and playing time printed over the old ones (after a change of rate in
// the header): the rate and two blanks, the time cut to six characters and three blanks.
void PrintRateAndTime();

// The panel's labels and values for the current EditorState: "Editing File" (the name, or
// "UNTITLED"), "Size of File", "Sample Rate", "Playing Time"; row 19 is wiped and its zoom
// label becomes " 1:" + BytesPerColumn, both shown by PrintNameRow once the waveform is
// drawn. The panel box is filled first unless `fillBox` is false (a reload rewrites the
// values in place).
void PrintStatusPanel(bool fillBox);

// The file name as the "Editing File" line shows it: the part after the last backslash,
// upper-cased; "UNTITLED" for the untitled work file.
std::string EditingFileName(const std::string& currentFile);

// Fills the status area, selects font 3 and builds the button bar for BlockBar/BarPage.
void ResetStatusArea();
// Builds the button bar again without the fill and without changing the font.
void RebuildButtonBar();

// Row 19, across the foot of the waveform, its bevel and the top of the panel: the
// ShortName of an untitled sound at column 1 and the zoom label ending at column 78 (font 2,
// attribute 63; font 3 after). The waveform covers them, so they come after it.
void PrintNameRow();
// Makes `text` the zoom label and prints row 19.
void PrintZoomLabel(const std::string& text);
// " 1:" + BytesPerColumn after a blank wipe of the longer zoom text: "          1:" + n.
void PrintFullViewZoomLabel();

// The time readout (column 25, row 24): a time with "###.###", or "  0.000       ".
void ShowTimeReadout(float seconds);
void ClearTimeReadout();
// The block-length readout (column 25, row 22): a length with "#######", or 11 blanks.
void ShowBlockLength(int32_t length);
void ClearBlockLength();

// Shows x x SecondsPerColumn in the time readout when x differs from the column shown last.
void ShowPointerTime(int x);
// Keeps what the time readout shows until the pointer leaves `column`.
void HoldTimeReadout(int column);
