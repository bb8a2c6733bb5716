#pragma once
// Shortest paths for a car that drives both ways with a minimum turning
// radius and no obstacles (Reeds and Shepp's curves: up to five arcs and
// straights, with changes of direction between them). The planner uses them
// to reach the goal exactly once the search is close.
#include "autopilot/Pose.h"

#include <vector>

namespace autopilot {

struct PathSegment {
  /// Metres, negative when driven backwards.
  float length = 0.0f;
  /// Yaw change per metre driven forwards (0 straight).
  float curvature = 0.0f;
};

struct ReedsSheppPath {
  std::vector<PathSegment> segments;
  /// Total distance driven (m).
  float length() const;
  /// Changes of driving direction along the path.
  int cusps() const;
};

/// Every candidate path from `from` to `to` at this turning radius that
/// actually ends at `to` (each is checked by driving it), shortest first.
std::vector<ReedsSheppPath> reedsSheppPaths(const Pose& from, const Pose& to, float radius);

/// The shortest of them (one always exists for a positive radius).
ReedsSheppPath reedsSheppShortest(const Pose& from, const Pose& to, float radius);

/// Length of the shortest candidate, without driving the candidates out: a
/// fast lower estimate for guiding a search.
float reedsSheppLengthEstimate(const Pose& from, const Pose& to, float radius);

/// The pose at the end of the segments driven from `from`.
Pose drive(const Pose& from, const std::vector<PathSegment>& segments);

} // namespace autopilot
