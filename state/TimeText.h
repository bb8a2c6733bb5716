#pragma once
#include <string>

namespace state {

/// Parts of a time shown to the player: the seconds value rounded to the
/// millisecond, whole hours dropped.
struct TimeParts {
  int minutes = 0;   // 0..59
  int seconds = 0;   // 0..59
  int millis = 0;    // 0..999
  int hundredths = 0; // millis / 10, truncated
};

TimeParts timeParts(double seconds);
/// "mm:ss.hh", e.g. 65.4321 -> "01:05.43", 3661.5 -> "01:01.50".
std::string timeText(double seconds);

} // namespace state
