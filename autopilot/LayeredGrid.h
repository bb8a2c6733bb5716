#pragma once
// Where a car can be: the course's drivable ground as a stack of 2D grids,
// one per floor. Each layer holds, per cell, the height of its ground and
// whether a car may stand there, and the clearance to the nearest cell where
// it may not. A ramp belongs to the floors at both its ends over its middle
// part, so a car passes from one layer to the next where both agree.
#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace autopilot {

struct GridLayer {
  /// Height of the floor this layer grew from (m).
  float floorY = 0.0f;
  /// Ground height per cell (m); meaningful where `free`.
  std::vector<float> height;
  /// 1 where a car may stand.
  std::vector<std::uint8_t> free;
  /// Distance from the cell's centre to the nearest cell that is not free (m, 0 there).
  std::vector<float> clearance;
};

class LayeredGrid {
public:
  LayeredGrid() = default;
  LayeredGrid(glm::vec2 minXZ, int nx, int nz, float cell) : m_min(minXZ), m_nx(nx), m_nz(nz), m_cell(cell) {}

  float cell() const { return m_cell; }
  int nx() const { return m_nx; }
  int nz() const { return m_nz; }
  glm::vec2 minXZ() const { return m_min; }
  int layerCount() const { return static_cast<int>(m_layers.size()); }
  const GridLayer& layer(int i) const { return m_layers[static_cast<size_t>(i)]; }
  GridLayer& layer(int i) { return m_layers[static_cast<size_t>(i)]; }
  GridLayer& addLayer(float floorY);

  /// Index of the cell holding (x, z), or -1 outside the grid.
  int cellAt(float x, float z) const;
  glm::vec2 cellCenter(int index) const;
  bool isFree(int layer, float x, float z) const;
  /// 0 outside the grid and where a car may not stand.
  float clearance(int layer, float x, float z) const;
  float heightAt(int layer, float x, float z) const;
  /// The layer a car at (x, z) in `layer` belongs to: the one whose floor is
  /// nearest to the ground here, among the layers that share this ground.
  int settle(int layer, float x, float z) const;
  /// The layer, free at (x, z), whose ground lies nearest to height y; -1 if none.
  int layerAt(float x, float y, float z) const;

  /// Recomputes the clearance of every layer from `free` (exact Euclidean distance).
  void computeClearance();
  /// Marks the cells of a rectangle (centre, half extents, yaw) as not free in every layer whose
  /// ground there lies within `y0..y1`, and recomputes the clearance: a car in the way.
  void blockRect(glm::vec2 center, glm::vec2 halfExtents, float yaw, float y0, float y1);

private:
  glm::vec2 m_min{0.0f};
  int m_nx = 0;
  int m_nz = 0;
  float m_cell = 0.2f;
  std::vector<GridLayer> m_layers;
};

} // namespace autopilot
