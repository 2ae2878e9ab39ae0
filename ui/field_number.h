#pragma once
// The number a dialog's input field holds.
#include <string>

// Read as the program's BASIC reads numbers: blanks do not count, and the reading stops at
// the first character that cannot continue a number (a second point, a letter). 0 when no
// digit comes first. In double precision, so eight digits of a sample number stay exact.
double FieldNumber(const std::string& text);
