#pragma once
// The program ends by unwinding to main with its exit status, so that the window, the sound
// device and the files are closed in order.
struct ProgramEnd {
  int status = 0;
};

// Ends the program with the given status. Never returns.
[[noreturn]] void EndProgram(int status);
