/*
 * Runs one route plan from start to finish: it takes or builds the grid, finds the car's layer,
 * then plans.
 */
#include "autopilot/PlanJob.h"

#include "engine/core/Ahead.h"

namespace autopilot {

PlanOutcome runPlanJob(const PlanJob& job) {
  PlanOutcome out;
  out.firstGoal = job.firstGoal;
  std::shared_ptr<const LayeredGrid> grid = job.grid;
  if (!grid) {
    // Without solids the grid has no layers, so the lookup below fails and the outcome is
    // permanent.
    out.builtGrid = std::make_shared<const LayeredGrid>(
        job.solids ? buildGrid(*job.solids, job.spec) : LayeredGrid());
    grid = out.builtGrid;
  }
  const int layer = grid->layerAt(job.rear.x, job.height, job.rear.z);
  if (layer < 0) {
    out.plan.reason = "the car is not on the ground the grid knows";
    out.permanent = true;
    return out;
  }
  if (job.block) {
    LayeredGrid round = *grid;
    const PlanJob::Block& b = *job.block;
    // Only ground within 1 m of the car's base is blocked: at y = 3, heights 2 to 4.
    round.blockRect(b.center, b.halfExtents, b.yaw, b.y - 1.0f, b.y + 1.0f);
    out.plan = planRoute(round, job.shape, job.rear, layer, job.direction, job.goals);
  } else {
    out.plan = planRoute(*grid, job.shape, job.rear, layer, job.direction, job.goals);
  }
  return out;
}

std::future<PlanOutcome> launchPlanJob(const std::shared_ptr<const PlanJob>& job) {
  // The captured pointer keeps the job alive until the work ends.
  return engine::runBeside([job] { return runPlanJob(*job); });
}

} // namespace autopilot
