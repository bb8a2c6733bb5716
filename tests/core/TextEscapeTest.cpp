// Outside text on one line of the log or of a console answer.
#include "engine/core/TextEscape.h"

#include <gtest/gtest.h>

namespace {

TEST(TextEscape, WhatCouldBreakOrDisguiseALineIsEscaped) {
  struct Case {
    // std::string instead of a C string lets the NUL case carry its full length of 8.
    std::string in, out;
  };
  const Case cases[] = {
      {"plain text, 1.5 km/h", "plain text, 1.5 km/h"},
      {"two\nlines\r\n", "two\\nlines\\r\\n"},
      {"tab\there", "tab\\there"},
      {"\x1b[31mred", "\\x1b[31mred"},
      {std::string("nul\0byte", 8), "nul\\x00byte"},
      {"del\x7f", "del\\x7f"},
      {"\xff\xfe raw bytes", "\\xff\\xfe raw bytes"},
      {"cut \xe2\x80", "cut \\xe2\\x80"},        // a sequence cut short
      {"overlong \xc0\xaf", "overlong \\xc0\\xaf"}, // '/' in two bytes
      {"surrogate \xed\xa0\x80", "surrogate \\xed\\xa0\\x80"},
      {"next line \xc2\x85", "next line \\u0085"},
      {"separator \xe2\x80\xa8", "separator \\u2028"},
      {"paragraph \xe2\x80\xa9", "paragraph \\u2029"},
      {"right-to-left \xe2\x80\xae", "right-to-left \\u202e"},
      {"isolate \xe2\x81\xa6", "isolate \\u2066"},
      {"caf\xc3\xa9 \xe2\x98\x85 \xf0\x9f\x9a\x97", "caf\xc3\xa9 \xe2\x98\x85 \xf0\x9f\x9a\x97"}, // letters, a star, a car
  };
  for (const Case& c : cases) EXPECT_EQ(engine::escapeForLine(c.in), c.out) << c.in;
}

TEST(TextEscape, EscapedTextStaysAsItIsWhenEscapedAgain) {
  // The backslashes from the first pass must be left alone by the second, or "\n" would grow on
  // each pass.
  const std::string once = engine::escapeForLine("a\nb\xe2\x80\xae\x7f\xff");
  EXPECT_EQ(engine::escapeForLine(once), once);
}

} // namespace
