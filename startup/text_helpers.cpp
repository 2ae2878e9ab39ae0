/*
 * Blank trimming and ASCII upper-casing for the screens' text. Only the space character counts as
 * a blank and only a to z change, so tabs and other bytes stay as they are.
 */
#include "startup/text_helpers.h"

std::string TrimText(const std::string& text) {
  size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  size_t last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

std::string UpperText(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  }
  return text;
}
