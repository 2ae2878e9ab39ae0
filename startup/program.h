#pragma once
// The program's start and its normal way out.
#include <string>

// "Tonmeld V 6.2" and the maker's notice, as printed on leaving and by --version.
std::string VersionText();

// Switches to graphics and runs the program on the current machine. Never returns: the
// program ends through ExitProgram.
[[noreturn]] void RunProgram(const std::string& commandTail);

// The normal exit: back to text mode, the title lines printed, exit status 0.
[[noreturn]] void ExitProgram();
