#pragma once
// The fixed table of per-level car, target time and parking heading, keyed by
// mode (1..3) and level (1..10); the sub-mode plays no part in it.
#include <optional>

namespace flow {

struct LevelRow {
  int car;           // "My_Car": player car index 0..2
  float targetTime;  // "TargetTime": seconds
  int turnAround;    // "TurnAround": 0 any heading, -1 near 0 degrees, else that yaw
};

/// The row for (mode, level), or nothing outside 1..3 x 1..10.
std::optional<LevelRow> levelRow(int mode, int level);

} // namespace flow
