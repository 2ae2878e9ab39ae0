/*
 * Gathers the digits and the first point, skipping blanks, then converts them with strtod: " 1
 * 2.5x" gives 12.5.
 */
#include "ui/field_number.h"

#include <cstdlib>

double FieldNumber(const std::string& text) {
  std::string number;
  bool point = false;
  for (char c : text) {
    if (c == ' ') continue;
    if (c == '.' && !point) {
      point = true;
    } else if (c < '0' || c > '9') {
      break;
    }
    number += c;
  }
  return number.empty() || number == "." ? 0.0 : std::strtod(number.c_str(), nullptr);
}
