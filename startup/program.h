#pragma once
// The program's start under its error handlers.
#include <string>

constexpr const char* kProgramTitle = "Tonmeld Sound Editor";
constexpr const char* kMakersNotice = "(c) 2026 the Tonmeld developers";

// "Tonmeld Sound Editor" and "V 6.2 ..." on two lines, as --version prints them.
std::string VersionText();

// Runs the program on the current machine under its error handlers: before the title
// screen an error prints its number and ends with status 1; after it, the abort box.
// Never returns: the program ends through EndProgram.
[[noreturn]] void RunProgram(const std::string& commandTail);

// The early handler's line.
std::string EarlyErrorLine(int errorNumber);
