#pragma once
// The program's start: the command line, the card state, the program-wide tables, the
// screen, fonts and icons, and the hand-over to the file cycle.
#include <cstdint>
#include <string>
#include <vector>

// The command line's words as the DOS command tail, one blank between them. A host path
// (a word with "/") becomes the DOS path of its file on the current machine; one that no
// drive holds, or whose names DOS cannot carry, is left out and listed in `dropped`.
std::string DosCommandTail(const std::vector<std::string>& words, std::vector<std::string>& dropped);

// The command tail as the program keeps it: leading blanks gone, a-z upper-cased, and a
// "/I" (which asks for no card probing) overwritten with two blanks and reported in
// noCardInit.
std::string ReadCommandTail(const std::string& tail, bool& noCardInit);

// The card kind from the DSP version: sets MaxRateKHz, the stereo flag, the title's card
// name and the recording-rate labels ("44,000 " for 44 kHz and so on down to 4).
void SetCardKind();

// Creates the program-wide tables with their bounds.
void CreateTables();

// Runs the start-up sequence on the current machine; never returns (the file cycle ends
// in ExitProgram).
[[noreturn]] void InitialiseProgram(const std::string& commandTail);
