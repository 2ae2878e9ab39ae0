#pragma once
// The program's start and its two ways out.
#include <string>

constexpr const char* kProgramTitle = "Tonmeld Sound Editor";
constexpr const char* kMakersNotice = "(c) 2026 the Tonmeld developers";

// Error numbers of the abort box and the early handler.
constexpr int kErrorOutOfMemory = 7;
constexpr int kErrorInternal = 51;

// "Tonmeld Sound Editor" and "V 6.2 ..." on two lines, as --version prints them.
std::string VersionText();

// Runs the program on the current machine under its error handlers: before the title
// screen an error prints its number and ends with status 1; after it, the abort box.
// Never returns: the program ends through EndProgram.
[[noreturn]] void RunProgram(const std::string& commandTail);

// The normal exit: work files deleted, the start drive and directory restored, text mode,
// the title lines printed, exit status 0.
[[noreturn]] void ExitProgram();

// What a request to close does (the machine's onClose). The window's close box while an
// untitled sound is open in the editor asks as Quit does: the editor's loop puts the
// question (TakeCloseBoxRequest); otherwise the program ends at once. A signal or the end
// of a script, where no one can answer, first gives the untitled sound a name of its own
// (KeepUnsavedSound) and says so on stderr.
void AnswerCloseRequest();
// True, once, when the close box asked the editor to quit; the next close box asks again.
bool TakeCloseBoxRequest();

// The way out after an unexpected error once the title screen is up: the abort box with
// the error and the file being edited, a key, then the exit path with status 1.
[[noreturn]] void AbortProgram(const std::string& fileName, int errorNumber);

// The three lines of the abort box.
std::string AbortErrorLine(int errorNumber);
std::string AbortFileLine(const std::string& fileName);
// The early handler's line.
std::string EarlyErrorLine(int errorNumber);
