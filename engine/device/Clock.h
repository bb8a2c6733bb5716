#pragma once
// The device's local clock, with a fixed reading for tests and the command
// line, and exact parsing of the date texts the game stores.
#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// A local calendar date and time of day, to the second; no time zone.
struct LocalDateTime {
  int year = 1970;
  int month = 1; // 1..12
  int day = 1;   // 1..31
  int hour = 0;  // 0..23
  int minute = 0;
  int second = 0;
  auto operator<=>(const LocalDateTime&) const = default;
  /// "YYYY-MM-DDTHH:MM:SS".
  std::string toIso() const;
};

class Clock {
public:
  /// The local date and time now, or the fixed reading when one is set.
  static LocalDateTime now();
  /// Makes now() answer this reading (it stands still); nullopt goes back to the device clock.
  static void setFixed(std::optional<LocalDateTime> reading);

  /// Parses "MM/dd/yyyy HH:mm:ss" exactly: two-digit month, day, hour,
  /// minute and second, four-digit year, 24-hour clock, nothing around it,
  /// and a date that exists. Independent of the locale.
  static std::optional<LocalDateTime> parseExact(std::string_view text);
  /// Parses "YYYY-MM-DDTHH:MM:SS" with the same strictness (the --clock flag).
  static std::optional<LocalDateTime> parseIso(std::string_view text);

  /// Seconds from `from` to `to` (negative when `to` is earlier), by the calendar.
  static long long secondsBetween(const LocalDateTime& from, const LocalDateTime& to);
  /// Whole days from `from` to `to`, truncated toward zero.
  static long long wholeDaysBetween(const LocalDateTime& from, const LocalDateTime& to);
};

} // namespace engine
