/*
 * Estimates how far any place on a layered grid is from a goal, using cells much coarser than the
 * grid's own. CoarseMap condenses the fine cells into openness, mean height and links between
 * layers, depending only on grid and car. CoarseGuide then spreads distances outward from one goal
 * over that map with Dijkstra's algorithm, and distance() and reachable() just look up the result.
 * Heading and turning radius play no part, so a finite distance does not prove that the car can
 * drive the way.
 */
#include "autopilot/CoarseGuide.h"

#include <algorithm>
#include <cmath>
#include <queue>

namespace autopilot {
namespace {
constexpr float kNone = 1e9f;
// Height a car climbs between neighbouring coarse cells on a ramp, and more: a step (m).
constexpr float kStep = 0.6f;
}

CoarseMap::CoarseMap(const LayeredGrid& grid, const CarShape& shape, float c) : cell(c) {
  // Rounded up so that a partly filled last column is still covered: 50.5 m of grid in 2 m cells
  // gives 26 columns, not 25.
  nx = std::max(1, static_cast<int>(std::ceil(static_cast<float>(grid.nx()) * grid.cell() / cell)));
  nz = std::max(1, static_cast<int>(std::ceil(static_cast<float>(grid.nz()) * grid.cell() / cell)));
  const int layers = grid.layerCount();
  const size_t n = static_cast<size_t>(nx) * static_cast<size_t>(nz);
  // A coarse cell is open where some fine cell in it has room for half the car's width,
  // and two layers meet in it where some fine cell is the same ground in both.
  open.assign(static_cast<size_t>(layers), std::vector<std::uint8_t>(n, 0));
  shared.assign(static_cast<size_t>(layers), std::vector<std::uint32_t>(n, 0));
  height.assign(static_cast<size_t>(layers), std::vector<float>(n, 0.0f));
  std::vector<std::vector<float>> lo(static_cast<size_t>(layers), std::vector<float>(n, 1e9f));
  std::vector<std::vector<float>> hi(static_cast<size_t>(layers), std::vector<float>(n, -1e9f));
  std::vector<std::vector<int>> count(static_cast<size_t>(layers), std::vector<int>(n, 0));
  // Slightly under half the width: a half width of 0.85 m asks for 0.765 m of clearance.
  const float need = shape.halfWidth * 0.9f;
  for (int fine = 0; fine < grid.nx() * grid.nz(); ++fine) {
    const glm::vec2 p = grid.cellCenter(fine);
    const int cc = cellAt(grid, p.x, p.y);
    if (cc < 0) continue;
    std::uint32_t here = 0;
    for (int l = 0; l < layers; ++l) {
      const GridLayer& L = grid.layer(l);
      if (!L.free[static_cast<size_t>(fine)]) continue;
      // One bit per layer, so the masks hold 32 layers at most.
      here |= 1u << l;
      if (L.clearance[static_cast<size_t>(fine)] >= need) {
        const auto li = static_cast<size_t>(l), ci = static_cast<size_t>(cc);
        const float h = L.height[static_cast<size_t>(fine)];
        open[li][ci] = 1;
        height[li][ci] += h;
        ++count[li][ci];
        lo[li][ci] = std::min(lo[li][ci], h);
        hi[li][ci] = std::max(hi[li][ci], h);
      }
    }
    // Clearing the lowest set bit leaves something only if two or more layers are free here: 0110
    // & 0101 is 0100, while 0100 & 0011 is 0.
    if (here & (here - 1))
      for (int a = 0; a < layers; ++a)
        for (int b = a + 1; b < layers; ++b)
          if ((here >> a & 1) && (here >> b & 1) &&
              std::fabs(grid.layer(a).height[static_cast<size_t>(fine)] - grid.layer(b).height[static_cast<size_t>(fine)]) <
                  0.05f)
          {
            // Entered for both layers so that the search can cross either way. Clearance is not
            // asked for here; sameGround() later requires both cells to be open.
            shared[static_cast<size_t>(a)][static_cast<size_t>(cc)] |= 1u << b;
            shared[static_cast<size_t>(b)][static_cast<size_t>(cc)] |= 1u << a;
          }
  }
  for (size_t l = 0; l < open.size(); ++l)
    for (size_t i = 0; i < n; ++i) {
      if (!open[l][i]) continue;
      // The count cannot be zero, as a cell is opened and counted together. The mean covers only
      // fine cells with enough room.
      height[l][i] /= static_cast<float>(count[l][i]);
      if (hi[l][i] - lo[l][i] > kStep) open[l][i] = 0; // across a step: no car drives there
    }
}

bool CoarseMap::sameGround(int a, int b, size_t cell) const {
  const auto la = static_cast<size_t>(a), lb = static_cast<size_t>(b);
  return open[la][cell] && open[lb][cell] && std::fabs(height[la][cell] - height[lb][cell]) <= kStep;
}

// The search runs outward from the goal, so a is the cell nearer to it. Only a goal cell can be
// closed here, since cells reached later had to be open.
bool CoarseMap::joined(int layer, size_t a, size_t b) const {
  const auto l = static_cast<size_t>(layer);
  if (!open[l][b]) return false;
  return !open[l][a] || std::fabs(height[l][a] - height[l][b]) <= kStep; // from a goal's own cell: any
}

int CoarseMap::cellAt(const LayeredGrid& grid, float x, float z) const {
  const glm::vec2 m = grid.minXZ();
  const float fx = (x - m.x) / cell, fz = (z - m.y) / cell;
  // Written as negations so that NaN coordinates are turned away too.
  if (!(fx >= 0.0f) || !(fz >= 0.0f)) return -1;
  const int ix = static_cast<int>(fx), iz = static_cast<int>(fz);
  if (ix >= nx || iz >= nz) return -1;
  return iz * nx + ix;
}

CoarseGuide::CoarseGuide(const LayeredGrid& grid, const CoarseMap& map, const Goal& goal) : m_grid(grid), m_map(map) {
  const int layers = grid.layerCount();
  const int m_nx = map.nx, m_nz = map.nz;
  const float cell = map.cell;
  const size_t n = static_cast<size_t>(m_nx) * static_cast<size_t>(m_nz);
  const auto& shared = map.shared;
  // The goal's coarse cells: those whose fine cells lie in its rectangle on ground at its height.
  std::vector<std::vector<std::uint8_t>> inGoal(static_cast<size_t>(layers), std::vector<std::uint8_t>(n, 0));
  const float s = std::sin(goal.yaw), c = std::cos(goal.yaw);
  // The half diagonal plus one cell bounds the rectangle at any yaw, including the half cell it is
  // widened by below.
  const float reach = glm::length(goal.halfExtents) + cell;
  const float fc = grid.cell();
  for (float z = goal.center.y - reach; z <= goal.center.y + reach; z += fc)
    for (float x = goal.center.x - reach; x <= goal.center.x + reach; x += fc) {
      const int fine = grid.cellAt(x, z);
      if (fine < 0) continue;
      const glm::vec2 p = grid.cellCenter(fine);
      const glm::vec2 d = p - goal.center;
      // Turns the offset into the goal's own axes, first across and then along its heading. At a
      // yaw of 90 degrees an offset of (3, 0) is 0 across and 3 along.
      if (std::fabs(d.x * c - d.y * s) > goal.halfExtents.x + 0.5f * cell ||
          std::fabs(d.x * s + d.y * c) > goal.halfExtents.y + 0.5f * cell)
        continue;
      const int cc = map.cellAt(grid, p.x, p.y);
      for (int l = 0; l < layers; ++l) {
        const GridLayer& L = grid.layer(l);
        // Ground a metre or more above or below the goal, such as a deck over it, is not taken for
        // the goal.
        if (L.free[static_cast<size_t>(fine)] && std::fabs(L.height[static_cast<size_t>(fine)] - goal.y) < 1.0f)
          inGoal[static_cast<size_t>(l)][static_cast<size_t>(cc)] = 1;
      }
    }

  m_dist.assign(static_cast<size_t>(layers), std::vector<float>(n, kNone));
  using Entry = std::pair<float, int>; // distance, layer * n + cell
  // std::greater puts the smallest distance on top. With n = 100, cell 37 of layer 2 is stored as
  // 237 and split again by division and remainder.
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> q;
  for (int l = 0; l < layers; ++l)
    for (size_t i = 0; i < n; ++i)
      if (inGoal[static_cast<size_t>(l)][i]) {
        m_dist[static_cast<size_t>(l)][i] = 0.0f;
        q.push({0.0f, l * static_cast<int>(n) + static_cast<int>(i)});
        // Cells are seeded whether open or not, so a goal in a closed cell still starts the
        // search. With no seeds, all distances stay at kNone.
        ++m_goalCells;
      }
  const int nb[8][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
  while (!q.empty()) {
    const auto [d, id] = q.top();
    q.pop();
    const int l = id / static_cast<int>(n), i = id % static_cast<int>(n);
    // A cell is queued again whenever its distance improves; entries left from before are skipped
    // here.
    if (d > m_dist[static_cast<size_t>(l)][static_cast<size_t>(i)]) continue;
    // Onto another layer that shares this ground.
    if (const std::uint32_t meets = shared[static_cast<size_t>(l)][static_cast<size_t>(i)])
      for (int o = 0; o < layers; ++o)
        if ((meets >> o & 1) && map.sameGround(l, o, static_cast<size_t>(i)) &&
            d < m_dist[static_cast<size_t>(o)][static_cast<size_t>(i)]) {
          // Changing layer on the same ground costs nothing. Only a strictly smaller distance is
          // taken, so two layers cannot pass a cell back and forth forever.
          m_dist[static_cast<size_t>(o)][static_cast<size_t>(i)] = d;
          q.push({d, o * static_cast<int>(n) + i});
        }
    const int ix = i % m_nx, iz = i / m_nx;
    for (const auto& v : nb) {
      const int jx = ix + v[0], jz = iz + v[1];
      if (jx < 0 || jz < 0 || jx >= m_nx || jz >= m_nz) continue;
      const size_t j = static_cast<size_t>(jz * m_nx + jx);
      if (!map.joined(l, static_cast<size_t>(i), j)) continue;
      // With 2 m cells a straight step costs 2 and a diagonal one 2.83, so a cell three columns
      // and one row away on open ground is 6.83 m off.
      const float nd = d + (v[0] && v[1] ? 1.41421356f : 1.0f) * cell;
      if (nd < m_dist[static_cast<size_t>(l)][j]) {
        m_dist[static_cast<size_t>(l)][j] = nd;
        q.push({nd, l * static_cast<int>(n) + static_cast<int>(j)});
      }
    }
  }
}

// Places outside the map and unknown layers give the same value as places the search never
// reached.
float CoarseGuide::distance(int layer, float x, float z) const {
  const int c = m_map.cellAt(m_grid, x, z);
  if (c < 0 || layer < 0 || layer >= static_cast<int>(m_dist.size())) return kNone;
  return m_dist[static_cast<size_t>(layer)][static_cast<size_t>(c)];
}

// Half of kNone parts the marker from real distances without comparing floats for equality.
bool CoarseGuide::reachable(int layer, float x, float z) const { return distance(layer, x, z) < kNone * 0.5f; }

} // namespace autopilot
