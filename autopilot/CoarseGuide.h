#pragma once
// The search's guide: for every coarse cell of every layer, the length of the
// shortest way to the goal for a point that keeps half the car's width clear
// of obstacles, moving between layers where they share their ground.
#include "autopilot/CarShape.h"
#include "autopilot/Goal.h"
#include "autopilot/LayeredGrid.h"

#include <vector>

namespace autopilot {

/// Which coarse cells of each layer have room for the car, and where layers meet:
/// the same for every goal, so made once per grid and car. A layer's ground may
/// hold a step where two ramps are stacked in the same columns: a coarse cell
/// across one is closed, and neighbours are joined only where their grounds meet.
struct CoarseMap {
  CoarseMap(const LayeredGrid& grid, const CarShape& shape, float cell);
  float cell;
  int nx = 0, nz = 0;
  std::vector<std::vector<std::uint8_t>> open; // per layer
  std::vector<std::vector<float>> height;      // per layer: mean ground of its open fine cells
  std::vector<std::vector<std::uint32_t>> shared; // per layer: bit i set where it meets layer i here
  int cellAt(const LayeredGrid& grid, float x, float z) const;
  /// Whether a step from open cell a to neighbouring cell b stays on the layer's ground.
  bool joined(int layer, size_t a, size_t b) const;
  /// Whether two layers that meet in a cell are there the same ground the car stands on (open in
  /// both, at one height): two ramps stacked in one column meet in neither's open cells.
  bool sameGround(int a, int b, size_t cell) const;
};

class CoarseGuide {
public:
  CoarseGuide(const LayeredGrid& grid, const CoarseMap& map, const Goal& goal);

  /// Way left to the goal from (x, z) on a layer (m); a large value where there is none.
  float distance(int layer, float x, float z) const;
  bool reachable(int layer, float x, float z) const;
  /// Coarse cells the goal covers (0: the goal is nowhere on the ground).
  int goalCells() const { return m_goalCells; }

private:
  const LayeredGrid& m_grid;
  const CoarseMap& m_map;
  int m_goalCells = 0;
  std::vector<std::vector<float>> m_dist; // per layer
};

} // namespace autopilot
