#include "state/TimeText.h"

#include <cmath>
#include <cstdint>

#include <fmt/format.h>

namespace state {

TimeParts timeParts(double seconds) {
  // Negative and non-finite times never occur in play; show them as zero.
  if (!std::isfinite(seconds) || seconds < 0.0) seconds = 0.0;
  const std::int64_t ms = std::llround(seconds * 1000.0);
  TimeParts p;
  p.millis = static_cast<int>(ms % 1000);
  p.seconds = static_cast<int>((ms / 1000) % 60);
  p.minutes = static_cast<int>((ms / 60000) % 60);
  p.hundredths = p.millis / 10;
  return p;
}

std::string timeText(double seconds) {
  const TimeParts p = timeParts(seconds);
  return fmt::format("{:02}:{:02}.{:02}", p.minutes, p.seconds, p.hundredths);
}

} // namespace state
