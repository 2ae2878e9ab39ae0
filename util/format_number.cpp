#include "util/format_number.h"

#include <cctype>
#include <cstdlib>

namespace {

// A number's decimal text taken apart: sign, integer digits (no leading zeros) and
// fraction digits, with the exponent already applied.
struct Decimal {
  bool negative = false;
  std::string integer;
  std::string fraction;
};

Decimal ParseNumber(const std::string& text) {
  Decimal d;
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') i++;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) d.negative = text[i++] == '-';
  std::string digits;
  long pointAt = -1;  // digits before the point
  for (; i < text.size(); i++) {
    char c = text[i];
    if (std::isdigit(static_cast<unsigned char>(c))) {
      digits += c;
    } else if (c == '.' && pointAt < 0) {
      pointAt = long(digits.size());
    } else {
      break;
    }
  }
  if (pointAt < 0) pointAt = long(digits.size());
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
    // Exponents of single and double precision stay within a few hundred; clamp anything
    // wilder so that a damaged text cannot ask for a huge string.
    long exponent = std::strtol(text.c_str() + i + 1, nullptr, 10);
    if (exponent > 400) exponent = 400;
    if (exponent < -400) exponent = -400;
    pointAt += exponent;
  }
  if (pointAt < 0) {
    digits.insert(0, size_t(-pointAt), '0');
    pointAt = 0;
  } else if (size_t(pointAt) > digits.size()) {
    digits.append(size_t(pointAt) - digits.size(), '0');
  }
  d.integer = digits.substr(0, size_t(pointAt));
  d.fraction = digits.substr(size_t(pointAt));
  size_t firstSignificant = d.integer.find_first_not_of('0');
  d.integer.erase(0, firstSignificant == std::string::npos ? d.integer.size() : firstSignificant);
  return d;
}

struct Mask {
  bool plus = false;
  bool dollar = false;
  bool asterisks = false;
  bool commas = false;
  bool point = false;
  int integerPlaces = 0;
  int decimalPlaces = 0;
  size_t width = 0;
};

Mask ParseMask(const std::string& text) {
  Mask m;
  m.width = text.size();
  size_t i = 0;
  if (text.compare(i, 1, "+") == 0) m.plus = true, i++;
  if (text.compare(i, 2, "$$") == 0) {
    m.dollar = true, i += 2;
  } else if (text.compare(i, 2, "**") == 0) {
    m.asterisks = true, i += 2;
    if (text.compare(i, 1, "$") == 0) m.dollar = true, i++;
  }
  for (; i < text.size(); i++) {
    char c = text[i];
    if (c == '#') (m.point ? m.decimalPlaces : m.integerPlaces)++;
    if (c == ',' && !m.point) m.commas = true;
    if (c == '.') m.point = true;
  }
  return m;
}

// Adds one to the last digit, carrying through 9s; true when the carry runs out of the
// first digit.
bool Increment(std::string& digits) {
  for (size_t i = digits.size(); i-- > 0;) {
    if (digits[i] != '9') {
      digits[i]++;
      return false;
    }
    digits[i] = '0';
  }
  return true;
}

std::string GroupThousands(const std::string& digits) {
  std::string out;
  for (size_t i = 0; i < digits.size(); i++) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

}  // namespace

std::string FormatNumber(const std::string& number, const std::string& mask) {
  Decimal d = ParseNumber(number);
  Mask m = ParseMask(mask);

  // Round on the first dropped digit over integer and kept decimals together, so a carry
  // out of the decimals reaches the integer digits.
  std::string fraction = d.fraction;
  fraction.resize(size_t(m.decimalPlaces), '0');
  std::string kept = d.integer + fraction;
  size_t dropped = size_t(m.decimalPlaces);
  bool roundUp = dropped < d.fraction.size() && d.fraction[dropped] >= '5';
  if (roundUp && Increment(kept)) kept.insert(0, "1");
  std::string integer = kept.substr(0, kept.size() - fraction.size());
  fraction = kept.substr(integer.size());

  std::string text = fraction;
  if (m.point) text.insert(0, ".");
  if (!integer.empty()) {
    text.insert(0, m.commas ? GroupThousands(integer) : integer);
  } else if (m.integerPlaces > 0) {
    text.insert(0, "0");
  }
  if (m.dollar) text.insert(0, "$");
  if (d.negative) {
    text.insert(0, "-");
  } else if (m.plus) {
    text.insert(0, "+");
  }

  if (text.size() > m.width) {
    if (m.width == 0) return "";
    return "%" + text.substr(text.size() - (m.width - 1));
  }
  return std::string(m.width - text.size(), m.asterisks ? '*' : ' ') + text;
}
