#pragma once
// The text helpers of the whole program: names and fields compared and cut as DOS does.
#include <string>

// The text without its leading and trailing blanks (only blanks: other characters stay).
std::string TrimText(const std::string& text);

// The text with its letters a to z in upper case, as DOS compares names.
std::string UpperText(std::string text);

// Whether `text` ends with `tail`, letter case counting.
bool EndsWith(const std::string& text, const std::string& tail);

// Whether two names are the same for DOS: letters compared without regard to case.
bool SameName(const std::string& a, const std::string& b);

// A 16-bit value in hexadecimal as the program prints one: upper-case digits, no leading
// zeros ("220").
std::string HexText(int value);
