#pragma once
// The "Save Screen Colors" dialog: keeps the sixteen palette registers in the program's
// configuration file.
#include <string>

// "- OK -" (or Enter on it) writes the registers as 16-bit little-endian words over the
// first 32 bytes of "TONMELD.CFG", creating it when it does not exist and leaving the rest
// of an existing file as it was; "Cancel" or Esc writes nothing. The caller redraws.
void SaveColoursDialog();

// The notice that `what` ("the colours", "the players") could not be saved to the
// configuration file at `path` ("" when there was no place for it). A path too long for
// the screen keeps its end, where the file's name is, behind "...".
void ConfigurationNotSavedNotice(const std::string& what, const std::string& path);
