/*
 * Stores, for each layer, the ground height, a free flag and the clearance of the cells of one
 * shared x-z grid, and answers lookups by world position. Positions go through cellAt, and those
 * off the grid get a neutral answer instead of an error. Where layers share the same ground,
 * settle and layerAt choose between them. Clearance is derived from the free flags, so
 * computeClearance has to run after the flags change; blockRect does this itself.
 */
#include "autopilot/LayeredGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace autopilot {
namespace {

// One dimension of the squared Euclidean distance transform: the lower
// envelope of the parabolas rooted at each sample (Felzenszwalb and Huttenlocher).
constexpr float kFar = 1e20f;

// Writes to d the smallest f[i] + (q - i)^2 for each q, in linear time. v holds the roots of the
// parabolas on the envelope and z the borders between them. f and d must not overlap, as f is
// still read while d is filled, and n must be at least 1.
void distance1d(const float* f, float* d, int n, std::vector<int>& v, std::vector<float>& z) {
  v.assign(static_cast<size_t>(n), 0);
  z.assign(static_cast<size_t>(n) + 1, 0.0f);
  auto at = [](int i) { return static_cast<size_t>(i); };
  auto sq = [](int i) { return static_cast<float>(i) * static_cast<float>(i); };
  int k = 0;
  z[0] = -kFar;
  z[1] = kFar;
  for (int q = 1; q < n; ++q) {
    // Where the parabolas of q and of the last root cross. Roots 0 and 4, both with value 0, give
    // 16 / 8 = 2, the midpoint.
    float s = ((f[q] + sq(q)) - (f[v[at(k)]] + sq(v[at(k)]))) / static_cast<float>(2 * (q - v[at(k)]));
    // A crossing at or before the last root's own border means that root is nowhere lowest, so it
    // is dropped and the crossing is taken with the one before.
    while (k > 0 && s <= z[at(k)]) {
      --k;
      s = ((f[q] + sq(q)) - (f[v[at(k)]] + sq(v[at(k)]))) / static_cast<float>(2 * (q - v[at(k)]));
    }
    ++k;
    v[at(k)] = q;
    z[at(k)] = s;
    z[at(k) + 1] = kFar;
  }
  k = 0;
  for (int q = 0; q < n; ++q) {
    while (z[at(k) + 1] < static_cast<float>(q)) ++k;
    d[q] = sq(q - v[at(k)]) + f[v[at(k)]];
  }
}

} // namespace

// The grid's size must be set first, as it fixes the array lengths. A new layer has no free cells,
// so nothing fits on it until they are marked.
GridLayer& LayeredGrid::addLayer(float floorY) {
  GridLayer l;
  l.floorY = floorY;
  const size_t n = static_cast<size_t>(m_nx) * static_cast<size_t>(m_nz);
  l.height.assign(n, 0.0f);
  l.free.assign(n, 0);
  l.clearance.assign(n, 0.0f);
  m_layers.push_back(std::move(l));
  return m_layers.back();
}

int LayeredGrid::cellAt(float x, float z) const {
  const float fx = (x - m_min.x) / m_cell, fz = (z - m_min.y) / m_cell;
  // Tested before the cast, which would round -0.5 up to cell 0. The negated form also turns away
  // NaN.
  if (!(fx >= 0.0f) || !(fz >= 0.0f)) return -1;
  const int ix = static_cast<int>(fx), iz = static_cast<int>(fz);
  if (ix >= m_nx || iz >= m_nz) return -1;
  return iz * m_nx + ix;
}

// The reverse of cellAt for a valid index. With 500 cells a row and 0.2 m cells, index 502 is
// column 2, row 1, centred 0.5 m and 0.3 m from the grid's minimum.
glm::vec2 LayeredGrid::cellCenter(int index) const {
  const int ix = index % m_nx, iz = index / m_nx;
  return m_min + glm::vec2((static_cast<float>(ix) + 0.5f) * m_cell, (static_cast<float>(iz) + 0.5f) * m_cell);
}

bool LayeredGrid::isFree(int layer, float x, float z) const {
  const int c = cellAt(x, z);
  return c >= 0 && layer >= 0 && layer < layerCount() && m_layers[static_cast<size_t>(layer)].free[static_cast<size_t>(c)];
}

float LayeredGrid::clearance(int layer, float x, float z) const {
  const int c = cellAt(x, z);
  if (c < 0 || layer < 0 || layer >= layerCount()) return 0.0f;
  return m_layers[static_cast<size_t>(layer)].clearance[static_cast<size_t>(c)];
}

// Returns 0 off the grid, which looks the same as ground at height 0.
float LayeredGrid::heightAt(int layer, float x, float z) const {
  const int c = cellAt(x, z);
  if (c < 0 || layer < 0 || layer >= layerCount()) return 0.0f;
  return m_layers[static_cast<size_t>(layer)].height[static_cast<size_t>(c)];
}

// Among layers free here with ground within 5 cm, picks the one whose floor height is closest to
// that ground. On a ramp shared by floors at 0 and 3 m, ground at 2.6 m belongs to the upper one
// (0.4 against 2.6).
int LayeredGrid::settle(int layer, float x, float z) const {
  const int c = cellAt(x, z);
  if (c < 0 || layer < 0 || layer >= layerCount()) return layer;
  const auto& here = m_layers[static_cast<size_t>(layer)];
  if (!here.free[static_cast<size_t>(c)]) return layer;
  const float h = here.height[static_cast<size_t>(c)];
  int best = layer;
  float bestGap = std::fabs(here.floorY - h);
  for (int i = 0; i < layerCount(); ++i) {
    const auto& l = m_layers[static_cast<size_t>(i)];
    if (i == layer || !l.free[static_cast<size_t>(c)] || std::fabs(l.height[static_cast<size_t>(c)] - h) > 0.05f) continue;
    const float gap = std::fabs(l.floorY - h);
    // The 1 cm margin keeps the current layer on a near tie, so halfway up a ramp the choice does
    // not flicker.
    if (gap + 0.01f < bestGap) {
      best = i;
      bestGap = gap;
    }
  }
  return best;
}

int LayeredGrid::layerAt(float x, float y, float z) const {
  const int c = cellAt(x, z);
  if (c < 0) return -1;
  int best = -1;
  float bestGap = 1.0f; // a car's origin sits within a hand of its ground
  for (int i = 0; i < layerCount(); ++i) {
    const auto& l = m_layers[static_cast<size_t>(i)];
    if (!l.free[static_cast<size_t>(c)]) continue;
    const float gap = std::fabs(l.height[static_cast<size_t>(c)] - y);
    if (gap < bestGap) {
      best = i;
      bestGap = gap;
    }
  }
  return best == -1 ? -1 : settle(best, x, z);
}

// Transforms rows, then columns, in squared cell units, so offsets of 3 and 4 cells combine to 25,
// a distance of 5. With 0.2 m cells, a free cell right beside a blocked one gets (1 - 0.5) * 0.2 =
// 0.1 m.
void LayeredGrid::computeClearance() {
  const int n = std::max(m_nx, m_nz);
  std::vector<float> f(static_cast<size_t>(n)), d(static_cast<size_t>(n));
  std::vector<int> v;
  std::vector<float> z;
  for (auto& l : m_layers) {
    std::vector<float> sq(l.free.size());
    for (size_t i = 0; i < sq.size(); ++i) sq[i] = l.free[i] ? kFar : 0.0f;
    // The grid's edge counts as an obstacle: pad by treating outside as occupied.
    for (int iz = 0; iz < m_nz; ++iz) {
      for (int ix = 0; ix < m_nx; ++ix) f[static_cast<size_t>(ix)] = sq[static_cast<size_t>(iz * m_nx + ix)];
      distance1d(f.data(), d.data(), m_nx, v, z);
      for (int ix = 0; ix < m_nx; ++ix) {
        // Cells to the first one outside the grid: 1 in the outermost columns. This also caps the
        // huge value left in a row without blocked cells.
        const float edge = static_cast<float>(std::min(ix + 1, m_nx - ix));
        sq[static_cast<size_t>(iz * m_nx + ix)] = std::min(d[static_cast<size_t>(ix)], edge * edge);
      }
    }
    // Works on the row results, so the order of the passes matters to the values read here.
    for (int ix = 0; ix < m_nx; ++ix) {
      for (int iz = 0; iz < m_nz; ++iz) f[static_cast<size_t>(iz)] = sq[static_cast<size_t>(iz * m_nx + ix)];
      distance1d(f.data(), d.data(), m_nz, v, z);
      for (int iz = 0; iz < m_nz; ++iz) {
        const float edge = static_cast<float>(std::min(iz + 1, m_nz - iz));
        sq[static_cast<size_t>(iz * m_nx + ix)] = std::min(d[static_cast<size_t>(iz)], edge * edge);
      }
    }
    // Distance between centres less half a cell: the gap to the blocked cell's near edge.
    for (size_t i = 0; i < sq.size(); ++i)
      l.clearance[i] = l.free[i] ? std::max(0.0f, (std::sqrt(sq[i]) - 0.5f) * m_cell) : 0.0f;
  }
}

// Scans the square around the rectangle's circumscribed circle, which covers it at any yaw, in
// half-cell steps so that turning it leaves no gaps inside. Cells are only ever blocked here, not
// freed.
void LayeredGrid::blockRect(glm::vec2 center, glm::vec2 he, float yaw, float y0, float y1) {
  const float s = std::sin(yaw), c = std::cos(yaw);
  const float r = std::sqrt(he.x * he.x + he.y * he.y);
  for (auto& l : m_layers)
    for (float z = center.y - r; z <= center.y + r; z += m_cell * 0.5f)
      for (float x = center.x - r; x <= center.x + r; x += m_cell * 0.5f) {
        const float dx = x - center.x, dz = z - center.y;
        // Car frame: right (cos, -sin), forward (sin, cos).
        const float lx = dx * c - dz * s, lz = dx * s + dz * c;
        if (std::fabs(lx) > he.x || std::fabs(lz) > he.y) continue;
        const int cell = cellAt(x, z);
        if (cell < 0 || !l.free[static_cast<size_t>(cell)]) continue;
        const float h = l.height[static_cast<size_t>(cell)];
        // Limits the block to ground from 0.5 m below y0 up to y1. With y0 = 0 and y1 = 1.5, a
        // floor at 3 m stays free.
        if (h >= y0 - 0.5f && h <= y1) l.free[static_cast<size_t>(cell)] = 0;
      }
  // Once, after the last layer, because it recomputes the clearance of the whole grid.
  computeClearance();
}

} // namespace autopilot
