#pragma once
// The search's guide: for every coarse cell of every layer, the length of the
// shortest way to the goal for a point that keeps half the car's width clear
// of obstacles, moving between layers where they share their ground.
#include "autopilot/CarShape.h"
#include "autopilot/Goal.h"
#include "autopilot/LayeredGrid.h"

#include <vector>

namespace autopilot {

class CoarseGuide {
public:
  CoarseGuide(const LayeredGrid& grid, const CarShape& shape, float cell, const Goal& goal);

  /// Way left to the goal from (x, z) on a layer (m); a large value where there is none.
  float distance(int layer, float x, float z) const;
  bool reachable(int layer, float x, float z) const;
  /// Coarse cells the goal covers (0: the goal is nowhere on the ground).
  int goalCells() const { return m_goalCells; }

private:
  int cellAt(float x, float z) const;
  const LayeredGrid& m_grid;
  float m_cell;
  int m_nx = 0, m_nz = 0;
  int m_goalCells = 0;
  std::vector<std::vector<float>> m_dist; // per layer
};

} // namespace autopilot
