#pragma once
// The file-selection window's row of buttons, its caption, its free-space line and its
// Alt-key shortcuts.
#include <string>

#include "records/program_state.h"

// Alt-letter key codes the file window answers to (scan code x 256).

// The six buttons (ids 4 to 9) on row 16 of the file window; the last reads "Cancel" with
// a nonzero cancel mode, else " Quit ".
void FileScreenButtons(int cancelMode);
// "Select", "Insert" or "Mix In".
std::string SelectCaption(FileWindowMode mode);
// Prints " <free bytes> Free" for the drive ("D" or "D:") in window 5, row 3, ending at
// column 68; returns the column where the text starts.
int DiskFreeLine(const std::string& drive);
// The button a key stands for on the file window (4 to 9), or 0.
int FileScreenShortcut(int key);
