#pragma once
// The program's start: the command line, the card state, the program-wide tables, the
// screen, fonts and icons, and the hand-over to the file cycle.
#include <cstdint>
#include <string>

// The command tail as the program keeps it: leading blanks gone, a-z upper-cased, and a
// "/I" (which asks for no card probing) overwritten with two blanks and reported in
// noCardInit. Host paths (with "/") are turned into DOS paths first.
std::string ReadCommandTail(const std::string& tail, bool& noCardInit);

// The card kind from the DSP version: sets MaxRateKHz, the stereo flag, the title's card
// name and the recording-rate labels ("44,000 " for 44 kHz and so on down to 4).
void SetCardKind();

// Creates the program-wide tables with their bounds.
void CreateTables();

// Runs the start-up sequence on the current machine; never returns (the file cycle ends
// in ExitProgram).
[[noreturn]] void InitialiseProgram(const std::string& commandTail);
