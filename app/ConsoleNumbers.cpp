/*
 * Turns the words of a console command into numbers, or into the reason they were refused. Both
 * parsers drop a leading plus, convert, require the whole text to be used and then test the range;
 * the int and float forms call them and narrow the result. Errors quote the text as typed,
 * shortened and made printable.
 */
#include "app/ConsoleNumbers.h"

#include "engine/core/FromChars.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace app {
namespace {

// Works byte by byte, so a two-byte UTF-8 letter shows as two question marks; 41 characters become
// the first 40 and three dots.
std::string shown(std::string_view text) {
  // Keep the answer one short line, whatever was typed.
  constexpr size_t kMax = 40;
  std::string s(text.substr(0, kMax));
  for (char& c : s)
    if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f) c = '?';
  return text.size() > kMax ? s + "..." : s;
}

std::string_view withoutPlus(std::string_view text) {
  // from_chars takes no leading '+'; a second sign after it stays an error.
  if (text.size() > 1 && text[0] == '+' && text[1] != '-' && text[1] != '+') text.remove_prefix(1);
  return text;
}

std::string range(double lo, double hi) { return fmt::format("{:g}..{:g}", lo, hi); }

} // namespace

Checked<long long> wholeNumber(std::string_view text, long long lo, long long hi) {
  const std::string_view t = withoutPlus(text);
  long long v = 0;
  const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
  // Tested before leftover text, so a huge number followed by letters is reported as out of range.
  if (ec == std::errc::result_out_of_range)
    return {0, "out of range " + std::to_string(lo) + ".." + std::to_string(hi) + ": " + shown(text)};
  // Parsing "1.0" stops at the dot, short of the end, and is refused here.
  if (t.empty() || ec != std::errc() || end != t.data() + t.size()) return {0, "not a whole number: " + shown(text)};
  if (v < lo || v > hi)
    return {0, "out of range " + std::to_string(lo) + ".." + std::to_string(hi) + ": " + shown(text)};
  return {v, {}};
}

Checked<int> wholeInt(std::string_view text, int lo, int hi) {
  const auto v = wholeNumber(text, lo, hi);
  return {static_cast<int>(v.value), v.error};
}

Checked<double> realNumber(std::string_view text, double lo, double hi) {
  const std::string_view t = withoutPlus(text);
  double v = 0.0;
  const auto [end, ec] = engine::fromChars(t.data(), t.data() + t.size(), v);
  if (t.empty() || (ec != std::errc() && ec != std::errc::result_out_of_range) || end != t.data() + t.size())
    return {0.0, "not a number: " + shown(text)};
  // Must precede the range test: both comparisons are false for nan, which would pass.
  if (ec == std::errc::result_out_of_range || !std::isfinite(v)) return {0.0, "not a finite number: " + shown(text)};
  if (v < lo || v > hi) return {0.0, "out of range " + range(lo, hi) + ": " + shown(text)};
  return {v, {}};
}

Checked<float> realFloat(std::string_view text, float lo, float hi) {
  // The limits are floats themselves, so rounding an accepted double to float cannot leave the
  // range.
  const auto v = realNumber(text, lo, hi);
  return {static_cast<float>(v.value), v.error};
}

} // namespace app
