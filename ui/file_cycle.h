#pragma once
// The program's outer loop: title screen, file choice, editor, and round again.

// Draws the title screen at the foot of window 1: the decorated band, TitleLine and
// VersionLine.
void DrawTitleScreen();

// Loops title screen, file-selection window and editor; ends only through ExitProgram.
[[noreturn]] void RunFileCycle();
