#pragma once
// One route plan as a piece of work on its own: everything it needs copied
// in, so it can run on a worker thread while the scene goes on. The grid is
// shared and never changed once made; a plan round a car in the way blocks it
// on a copy of its own.
#include "autopilot/GridBuilder.h"
#include "autopilot/RoutePlanner.h"

#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace autopilot {

struct PlanJob {
  /// The grid to plan on; when null it is built first from `solids` with `spec`.
  std::shared_ptr<const LayeredGrid> grid;
  std::shared_ptr<const SceneSolids> solids;
  GridSpec spec; ///< without its `include` (the solids were chosen already)
  CarShape shape;
  Pose rear;           ///< where the car stands (rear axle)
  float height = 0.0f; ///< of the car's origin, to tell the floors apart
  int direction = 0;   ///< moving now: 1 forwards, -1 backwards, 0 standing
  std::vector<Goal> goals;
  int firstGoal = 0; ///< index in the course of goals.front()
  /// A car in the way to plan round, as it stands: centre, half extents, yaw, its base height.
  struct Block {
    glm::vec2 center, halfExtents;
    float yaw, y;
  };
  std::optional<Block> block;
};

struct PlanOutcome {
  RoutePlan plan;
  int firstGoal = 0;
  /// The grid the job built (null when it was given one).
  std::shared_ptr<const LayeredGrid> builtGrid;
  /// No wait will help: the car is not on ground the grid knows, or there is no car.
  bool permanent = false;
};

PlanOutcome runPlanJob(const PlanJob& job);

/// Starts the job on a worker thread (where there are threads; else runs it now).
std::future<PlanOutcome> launchPlanJob(const std::shared_ptr<const PlanJob>& job);

} // namespace autopilot
