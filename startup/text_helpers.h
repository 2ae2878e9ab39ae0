#pragma once
// Small text helpers the screens share.
#include <string>

// The text without its leading and trailing blanks (only blanks: other characters stay).
std::string TrimText(const std::string& text);

// The text with its letters a to z in upper case, as DOS compares names.
std::string UpperText(std::string text);
