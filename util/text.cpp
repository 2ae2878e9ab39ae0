/*
 * Small text helpers; upper-casing and case-blind name comparison are handed to the pc DOS path
 * helpers.
 */
#include "util/text.h"

#include <cstdio>
#include <utility>

#include "pc/dos_paths.h"

std::string TrimText(const std::string& text) {
  size_t first = text.find_first_not_of(' ');
  // An empty text, or one of blanks only, gives an empty text.
  if (first == std::string::npos) return "";
  size_t last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

std::string UpperText(std::string text) { return pc::DosUpper(std::move(text)); }

bool EndsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

bool SameName(const std::string& a, const std::string& b) { return pc::EqualIgnoringCase(a, b); }

std::string HexText(int value) {
  char text[8];
  // Only the low 16 bits are printed, so -1 gives FFFF.
  std::snprintf(text, sizeof text, "%X", unsigned(value) & 0xFFFF);
  return text;
}
