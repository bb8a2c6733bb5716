/*
 * Supplies the local date and time, turns two fixed-width date texts into checked calendar values,
 * and measures the span between two readings. The two parsers differ only in their pattern and
 * field table; parsePattern() does the work for both and lets valid() decide last. Spans are taken
 * from a plain day count, so no time zone or clock change enters them.
 */
#include "engine/device/Clock.h"

#include <fmt/format.h>

#include <ctime>

namespace engine {
namespace {

// The fixed reading lives for the process; only the main thread sets it, before the first scene.
std::optional<LocalDateTime> g_fixed;

bool isLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int daysInMonth(int y, int m) {
  static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && isLeap(y) ? 29 : days[m - 1];
}

bool valid(const LocalDateTime& t) {
  // The month test must come before daysInMonth(), which indexes its table with month - 1
  // unchecked; && stops early on a bad month.
  return t.year >= 1 && t.month >= 1 && t.month <= 12 && t.day >= 1 && t.day <= daysInMonth(t.year, t.month) &&
         t.hour >= 0 && t.hour <= 23 && t.minute >= 0 && t.minute <= 59 && t.second >= 0 && t.second <= 59;
}

// Days since 1970-01-01 of a proleptic Gregorian date.
long long daysFromCivil(int y, int m, int d) {
  // January and February count as months 10 and 11 of the previous year, which puts the leap day
  // last. For 1970-01-01: y = 1969, era = 4, yoe = 369, doy = 306, doe = 135080, and 584388 +
  // 135080 - 719468 = 0.
  y -= m <= 2;
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const long long yoe = y - era * 400;
  const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

// Reads exactly `digits` ASCII digits at pos (no signs, no spaces: the locale plays no part).
bool digitsAt(std::string_view s, size_t pos, size_t digits, int& out) {
  if (pos + digits > s.size()) return false;
  out = 0;
  for (size_t i = pos; i < pos + digits; ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    out = out * 10 + (s[i] - '0');
  }
  return true;
}

struct Field {
  size_t pos;
  size_t digits;
  int LocalDateTime::*member;
};

std::optional<LocalDateTime> parsePattern(std::string_view s, std::string_view pattern, const Field (&fields)[6]) {
  // Equal lengths keep every index below inside both texts.
  if (s.size() != pattern.size()) return std::nullopt;
  for (size_t i = 0; i < pattern.size(); ++i)
    if (pattern[i] != 'd' && pattern[i] != s[i]) return std::nullopt;
  LocalDateTime t;
  for (const auto& f : fields)
    if (!digitsAt(s, f.pos, f.digits, t.*f.member)) return std::nullopt;
  // The digits alone would let 02/30 through; the calendar check refuses it.
  if (!valid(t)) return std::nullopt;
  return t;
}

} // namespace

std::string LocalDateTime::toIso() const {
  return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", year, month, day, hour, minute, second);
}

LocalDateTime Clock::now() {
  if (g_fixed) return *g_fixed;
  const std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  // std::tm counts years from 1900 and months from 0. A leap second can read 60, which valid()
  // would refuse, so it is held at 59.
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
          local.tm_hour,        local.tm_min,     local.tm_sec > 59 ? 59 : local.tm_sec};
}

void Clock::setFixed(std::optional<LocalDateTime> reading) { g_fixed = reading; }

std::optional<LocalDateTime> Clock::parseExact(std::string_view text) {
  static constexpr Field fields[6] = {{0, 2, &LocalDateTime::month},   {3, 2, &LocalDateTime::day},
                                      {6, 4, &LocalDateTime::year},    {11, 2, &LocalDateTime::hour},
                                      {14, 2, &LocalDateTime::minute}, {17, 2, &LocalDateTime::second}};
  return parsePattern(text, "dd/dd/dddd dd:dd:dd", fields);
}

std::optional<LocalDateTime> Clock::parseIso(std::string_view text) {
  static constexpr Field fields[6] = {{0, 4, &LocalDateTime::year},    {5, 2, &LocalDateTime::month},
                                      {8, 2, &LocalDateTime::day},     {11, 2, &LocalDateTime::hour},
                                      {14, 2, &LocalDateTime::minute}, {17, 2, &LocalDateTime::second}};
  return parsePattern(text, "dddd-dd-ddTdd:dd:dd", fields);
}

long long Clock::secondsBetween(const LocalDateTime& from, const LocalDateTime& to) {
  auto seconds = [](const LocalDateTime& t) {
    return daysFromCivil(t.year, t.month, t.day) * 86400 + t.hour * 3600LL + t.minute * 60LL + t.second;
  };
  return seconds(to) - seconds(from);
}

long long Clock::wholeDaysBetween(const LocalDateTime& from, const LocalDateTime& to) {
  // Counts full 24-hour spans, not midnights passed: 23:00 to 01:00 the next day is 7200 seconds,
  // so 0 days.
  return secondsBetween(from, to) / 86400; // C++ division truncates toward zero
}

} // namespace engine
