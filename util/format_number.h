#pragma once
// Numbers laid out in a fixed-width mask, as the program's screens print them.
#include <string>

// Formats a number given as its decimal text (a leading blank or "-", digits, an optional
// ".", an optional exponent "E" or "D" with sign and digits) to exactly the mask's width.
// The mask is an optional "+", an optional "$$" or "**" (either may be followed by "$"),
// then "#" digit positions, "," marks and at most one ".". Decimals are rounded half up on
// the first dropped digit; blanks (or "*" with "**") fill the left. A result too wide for
// the mask shows "%" in its leftmost position and keeps its lowest characters.
std::string FormatNumber(const std::string& number, const std::string& mask);
