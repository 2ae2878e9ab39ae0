#pragma once
// The help viewer: a window with the help texts of "TONMELD.HLP", section 1 for the main
// menus and 2 for block editing, each of one or two pages.
#include <string>
#include <vector>

// Shows the section until a key, a click or [EXIT]; shows nothing when no help file is in
// the current directory or beside the program.
void ShowHelp(int section);

// The pages of a section of the deciphered help text: one, or two parted by its first "#".
// A one-page section loses its last two characters (the line end after its last line), so
// that the window does not scroll.
std::vector<std::string> HelpPages(const std::string& text, int section);
