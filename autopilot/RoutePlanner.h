#pragma once
// The whole route of a course: one search per goal, each starting where the
// last one ended, joined into one path.
#include "autopilot/HybridAStar.h"

#include <string>
#include <vector>

namespace autopilot {

struct RoutePlan {
  bool ok = false;
  std::string reason; ///< why not, naming the goal
  std::vector<PathPoint> points;
  /// Index into `points` where each goal is met.
  std::vector<size_t> goalEnds;
  float length = 0.0f; ///< m driven
  int reversals = 0;   ///< changes of direction
  int expanded = 0;    ///< search nodes expanded, all goals
  double ms = 0.0;     ///< planning time, grid not included
};

RoutePlan planRoute(const LayeredGrid& grid, const CarShape& shape, const Pose& startRear, int layer, int direction,
                    const std::vector<Goal>& goals, const SearchSettings& settings = {});

} // namespace autopilot
