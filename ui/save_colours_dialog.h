#pragma once
// The "Save Screen Colors" dialog: keeps the sixteen palette registers in the configuration
// file beside the program.

// "- OK -" (or Enter on it) writes the registers as 16-bit little-endian words over the
// first 32 bytes of "TONMELD.CFG", creating it when it does not exist and leaving the rest
// of an existing file as it was; "Cancel" or Esc writes nothing. The caller redraws.
void SaveColoursDialog();
