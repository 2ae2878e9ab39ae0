#include "util/format_number.h"

#include <gtest/gtest.h>

namespace {

struct FormatCase {
  const char* number;
  const char* mask;
  const char* expected;
};

TEST(FormatNumber, LaysNumbersOutInTheProgramsMasks) {
  const FormatCase cases[] = {
      {" 12.3456", "###.###", " 12.346"},
      {" .5", "###.###", "  0.500"},
      {" 999.9996", "###.###", "%00.000"},  // the carry makes 1000.000
      {" 999.9994", "###.###", "999.999"},
      {" 1.0005", "###.###", "  1.001"},      // half rounds up
      {" 1.00049", "###.###", "  1.000"},     // only the first dropped digit counts
      {" .9996", "###.###", "  1.000"},       // a carry out of the decimals alone
      {" 0", "###.###", "  0.000"},
      {"-3.25", "###.###", " -3.250"},
      {" 1234567", "#######", "1234567"},
      {" 12345678", "#######", "%345678"},
      {" 42", "#######", "     42"},
      {" 41.5", "#######", "     42"},      // rounds on the first decimal
      {" 41.49", "#######", "     41"},
      {" .7", "#######", "      1"},
      {" 0", "#######", "      0"},
      {"-42", "#######", "    -42"},
      {"-1234567", "#######", "%234567"},   // the sign is lost to the overflow too
  };
  for (const FormatCase& c : cases)
    EXPECT_EQ(FormatNumber(c.number, c.mask), c.expected) << '"' << c.number << "\" in " << c.mask;
}

TEST(FormatNumber, ReadsExponentsOfBothPrecisions) {
  const FormatCase cases[] = {
      {" 1.234568E+07", "#########", " 12345680"},
      {" 1.5E-02", "###.###", "  0.015"},
      {" 2.5D-03", "#.##", "0.00"},
      {" 5D-03", "#.##", "0.01"},
      {"-1.25E+01", "###.#", "-12.5"},
      {" 1E-05", "###.###", "  0.000"},
  };
  for (const FormatCase& c : cases)
    EXPECT_EQ(FormatNumber(c.number, c.mask), c.expected) << '"' << c.number << "\" in " << c.mask;
}

TEST(FormatNumber, HonoursSignDollarFillAndCommaMarks) {
  const FormatCase cases[] = {
      {" 5", "+###", "  +5"},
      {"-5", "+###", "  -5"},
      {" 12.5", "$$###.##", "  $12.50"},
      {"-12.5", "$$###.##", " -$12.50"},
      {" 12.5", "**###.##", "***12.50"},
      {" 12.5", "**$###.##", "***$12.50"},
      {" 1234567", "#,###,###", "1,234,567"},
      {" 999", "#,###,###", "      999"},
      {" 1000", "#,###,###", "    1,000"},
      {" 999999.6", "#,###,###", "1,000,000"},  // grouping sees the carried digit
      {" 1234.5", "##,###.#", " 1,234.5"},
      {" .25", ".##", ".25"},                  // no integer positions: no "0"
      {" 1.25", ".##", "%25"},
  };
  for (const FormatCase& c : cases)
    EXPECT_EQ(FormatNumber(c.number, c.mask), c.expected) << '"' << c.number << "\" in " << c.mask;
}

TEST(FormatNumber, ToleratesEmptyAndDamagedInput) {
  EXPECT_EQ(FormatNumber("", "###"), "  0");
  EXPECT_EQ(FormatNumber("abc", "###"), "  0");
  EXPECT_EQ(FormatNumber(" 12", ""), "");
  // A wild exponent is clamped rather than building an enormous text.
  EXPECT_EQ(FormatNumber(" 1E+999999999", "###"), "%00");
  EXPECT_EQ(FormatNumber(" 1E-999999999", "#.#"), "0.0");
}

}  // namespace
