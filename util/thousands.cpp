/*
 * Formats a signed number in decimal with a comma before each group of three digits from the
 * right: -1234567 gives -1,234,567.
 */
#include "util/thousands.h"

std::string ThousandsText(int64_t number) {
  std::string digits = std::to_string(number < 0 ? -number : number);
  std::string out;
  for (size_t i = 0; i < digits.size(); i++) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return number < 0 ? "-" + out : out;
}
