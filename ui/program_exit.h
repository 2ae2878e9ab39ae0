#pragma once
// The program's ways out. The program ends by unwinding to main with its exit status, so
// that the window, the sound device and the files are closed in order.
#include <string>

struct ProgramEnd {
  int status = 0;
};

// Error numbers of the abort box and the early handler.
constexpr int kErrorOutOfMemory = 7;
constexpr int kErrorInternal = 51;

// Ends the program with the given status. Never returns.
[[noreturn]] void EndProgram(int status);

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

// The lines of the abort box.
std::string AbortErrorLine(int errorNumber);
std::string AbortFileLine(const std::string& fileName);
