// The console's checked numbers: what is taken, what is refused and why.
#include "app/ConsoleNumbers.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// Both limits are inclusive, as 0 within 0..0 shows. The whole text must be one plain decimal
// number with at most one sign, so a stray space, a second sign or an exponent is refused.
TEST(ConsoleNumbers, WholeNumbers) {
  struct Case {
    const char* text;
    long long lo, hi;
    bool ok;
    long long value;
  };
  // Refused spellings come with ranges their value would fit, such as "1e3" within 0..5000, so
  // that the form is at fault and not the size.
  const Case cases[] = {
      {"12", 0, 100, true, 12},
      {"-1", -1, 5, true, -1},
      {"+3", 0, 5, true, 3},
      {"0", 0, 0, true, 0},
      {"9223372036854775807", LLONG_MIN, LLONG_MAX, true, LLONG_MAX},
      {"101", 0, 100, false, 0},
      {"-2", -1, 5, false, 0},
      {"4294967298", INT_MIN, INT_MAX, false, 0}, // would wrap to 2 in an int
      {"99999999999999999999", LLONG_MIN, LLONG_MAX, false, 0},
      {"1.0", 0, 5, false, 0},
      {"1e3", 0, 5000, false, 0},
      {"0x10", 0, 100, false, 0},
      {" 1", 0, 5, false, 0},
      {"1 ", 0, 5, false, 0},
      {"", 0, 5, false, 0},
      {"+", 0, 5, false, 0},
      {"+-1", -5, 5, false, 0},
      {"++1", -5, 5, false, 0},
      {"nan", 0, 5, false, 0},
  };
  for (const Case& c : cases) {
    const auto v = app::wholeNumber(c.text, c.lo, c.hi);
    EXPECT_EQ(static_cast<bool>(v), c.ok) << c.text << ": " << v.error;
    // A value is read only on success; a refusal must carry a reason instead.
    if (c.ok) EXPECT_EQ(*v, c.value) << c.text;
    else EXPECT_FALSE(v.error.empty()) << c.text;
  }
  // The int form is tried at its lowest value and at one past its highest.
  EXPECT_EQ(*app::wholeInt("-2147483648", INT_MIN, INT_MAX), INT_MIN);
  EXPECT_FALSE(app::wholeInt("2147483648", INT_MIN, INT_MAX));
}

TEST(ConsoleNumbers, RealNumbers) {
  struct Case {
    const char* text;
    double lo, hi;
    bool ok;
    double value;
  };
  // NaN compares false with any limit, so a plain range test would let it through; the huge limits
  // leave it to a separate check. "0x1p3" is 8 and fits 0..100, yet hexadecimal is refused.
  const Case cases[] = {
      {"0.5", 0, 1, true, 0.5},
      {"-1", -1, 1, true, -1.0},
      {"+2.25", 0, 10, true, 2.25},
      {"1e-3", 0, 1, true, 0.001},
      {"3", 0, 3, true, 3.0},
      {"1.5", -1, 1, false, 0},
      {"nan", -1e300, 1e300, false, 0},
      {"NaN", -1e300, 1e300, false, 0},
      {"inf", -1e300, 1e300, false, 0},
      {"-infinity", -1e300, 1e300, false, 0},
      {"1e19", 0, 86400, false, 0},
      {"1e300", 0, 86400, false, 0},
      {"1e999", 0, 1e300, false, 0}, // overflows a double
      {"0x1p3", 0, 100, false, 0},
      {"1,5", 0, 10, false, 0},
      {"", 0, 10, false, 0},
      {"abc", 0, 10, false, 0},
  };
  for (const Case& c : cases) {
    const auto v = app::realNumber(c.text, c.lo, c.hi);
    EXPECT_EQ(static_cast<bool>(v), c.ok) << c.text << ": " << v.error;
    if (c.ok) EXPECT_DOUBLE_EQ(*v, c.value) << c.text;
    else EXPECT_FALSE(v.error.empty()) << c.text;
  }
  EXPECT_FLOAT_EQ(*app::realFloat("0.25", -1.0f, 1.0f), 0.25f);
}

TEST(ConsoleNumbers, TheAnswerShowsWhatWasTypedOnOneShortLine) {
  // The input has a line break and 200 digits, so an error under 100 characters cannot quote it
  // whole.
  const auto v = app::wholeNumber("12\n" + std::string(200, '9'), 0, 10);
  ASSERT_FALSE(v);
  EXPECT_EQ(v.error.find('\n'), std::string::npos);
  EXPECT_LT(v.error.size(), 100u);
}

} // namespace
