#include "autopilot/RoutePlanner.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>

namespace autopilot {
namespace {

// The margin the car keeps where it stands now: the full one, or the largest smaller one it fits
// (below zero where the grid's rounding reaches into a car that stands against a wall).
std::optional<float> marginHere(const LayeredGrid& grid, const CarShape& shape, const Pose& rear, int layer) {
  for (float m : {shape.margin, 0.15f, 0.05f, -0.05f, -0.15f}) {
    if (m > shape.margin) continue;
    CarShape s = shape;
    s.margin = m;
    if (FootprintChecker(grid, s).fits(layer, rear)) return m;
  }
  return std::nullopt;
}

} // namespace

RoutePlan planRoute(const LayeredGrid& grid, const CarShape& shape, const Pose& startRear, int layer, int direction,
                    const std::vector<Goal>& goals, const SearchSettings& settings) {
  const auto t0 = std::chrono::steady_clock::now();
  RoutePlan plan;
  const HybridAStar search(grid, shape, settings);
  Pose at = startRear;
  int l = layer;
  int dir = direction;
  plan.points.push_back({at, 0.0f, dir ? dir : 1, l});
  SearchOptions first;
  if (const std::optional<float> m = marginHere(grid, shape, startRear, layer); m && *m < shape.margin) {
    first.escape = true;
    first.escapeMargin = *m;
  }
  const auto budgetLeft = [&] { return std::max(settings.planExpansions - plan.expanded, 0); };
  for (const Goal& g : goals) {
    first.maxExpansions = std::min(settings.maxExpansions, budgetLeft());
    SearchResult r = first.maxExpansions > 0 ? search.search(at, l, dir, g, first) : SearchResult{};
    if (first.maxExpansions <= 0) r.reason = "search gave up";
    plan.expanded += r.expanded;
    if (!r.found && r.reason == "search gave up" && budgetLeft() > 0) {
      // The coarse guide has a way (else it would have said so): look again, longer and greedier,
      // with what is left of the route's budget.
      SearchOptions more = first;
      more.maxExpansions = std::min(settings.maxExpansions * 4, budgetLeft());
      more.heuristicWeight = settings.heuristicWeight * 1.8f;
      r = search.search(at, l, dir, g, more);
      plan.expanded += r.expanded;
    }
    first = {};
    if (!r.found) {
      plan.reason = (g.name.empty() ? std::string("goal") : g.name) + ": " + r.reason;
      plan.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
      return plan;
    }
    for (size_t i = 1; i < r.path.size(); ++i) plan.points.push_back(r.path[i]);
    plan.goalEnds.push_back(plan.points.size() - 1);
    at = plan.points.back().rear;
    l = plan.points.back().layer;
    dir = plan.points.size() > 1 ? plan.points.back().direction : dir;
  }
  for (size_t i = 1; i < plan.points.size(); ++i) {
    const auto& a = plan.points[i - 1];
    const auto& b = plan.points[i];
    plan.length += std::hypot(b.rear.x - a.rear.x, b.rear.z - a.rear.z);
    if (i > 1 && a.direction != b.direction) ++plan.reversals;
  }
  plan.ok = true;
  plan.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  return plan;
}

} // namespace autopilot
