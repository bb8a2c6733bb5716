#pragma once
// Hybrid A*: a search over position, heading and floor in which every step is
// a short arc the car can drive, forwards or backwards. Steps are costed by
// distance, with more for reversing and for each change of direction; the
// guide is the shortest way round the obstacles on a coarse grid and, near a
// parking goal, the obstacle-free curve. Close to the goal the search tries
// that curve (Reeds-Shepp) and is done when it is clear.
#include "autopilot/CarShape.h"
#include "autopilot/CoarseGuide.h"
#include "autopilot/Goal.h"
#include "autopilot/LayeredGrid.h"
#include "autopilot/Pose.h"

#include <string>
#include <vector>

namespace autopilot {

struct PathPoint {
  Pose rear;            ///< rear-axle pose
  float curvature = 0;  ///< of the stretch that arrives here
  int direction = 1;    ///< 1 forwards, -1 backwards, along the stretch that arrives here
  int layer = 0;
};

struct SearchSettings {
  float step = 1.0f;            ///< arc length of one search step (m)
  float positionCell = 0.5f;    ///< m
  int headingBins = 72;         ///< 5 degrees
  float reverseFactor = 1.5f;   ///< cost per metre backwards against forwards
  float switchPenalty = 5.0f;   ///< cost of a change of direction (m)
  float steerPenalty = 0.05f;   ///< cost per metre at full lock
  float heuristicWeight = 1.3f; ///< above 1: faster, slightly longer routes
  int maxExpansions = 60000;
  /// All the searches of one route together, the second look included: a plan answers in a bounded
  /// time (about 2 s on a phone-class core); past it the route is "search gave up", and the
  /// autopilot tries again after a pause, then hands the car back.
  int planExpansions = 180000;
  float heuristicCell = 1.0f;   ///< m
  float parkStraight = 1.2f;    ///< m driven straight at the end, into the bay
  float shortStraightPenalty = 8.0f; ///< cost per metre of that straight a tight bay leaves out
};

/// What one search may do beyond the settings.
struct SearchOptions {
  /// Where the car stands inside its margin: the margin kept while it drives out (m, may be
  /// below 0 where the grid's rounding reaches into the car), for at most `escapeLength` of
  /// driving; the rest of the way keeps the full margin.
  bool escape = false;
  float escapeMargin = 0.0f;
  float escapeLength = 5.0f;
  /// Overrides of the settings' budget and heuristic weight (0: the settings').
  int maxExpansions = 0;
  float heuristicWeight = 0.0f;
};

struct SearchResult {
  bool found = false;
  std::string reason;
  std::vector<PathPoint> path; ///< from the start (included) to the goal, every ~0.1 m
  int expanded = 0;
};

class HybridAStar {
public:
  HybridAStar(const LayeredGrid& grid, const CarShape& shape, SearchSettings settings = {});

  /// From a rear-axle pose on a layer, moving last in `direction` (0: at rest), to the goal.
  SearchResult search(const Pose& start, int layer, int direction, const Goal& goal,
                      const SearchOptions& options = {}) const;

  /// Whether a rear-axle pose satisfies the goal.
  bool reached(const Pose& rear, int layer, const Goal& goal) const;
  const FootprintChecker& checker() const { return m_check; }
  /// Whether the car fits at a pose, moving from `layer` onto the layer the ground there belongs to
  /// where it fits there (else staying); `layer` is updated.
  bool place(int& layer, const Pose& rear) const { return place(layer, rear, m_check); }
  const CarShape& shape() const { return m_shape; }

private:
  bool place(int& layer, const Pose& rear, const FootprintChecker& check) const;
  const LayeredGrid& m_grid;
  CarShape m_shape;
  SearchSettings m_set;
  FootprintChecker m_check;
  CoarseMap m_coarse;
};

} // namespace autopilot
