#include "world/CoursePlanner.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <queue>

namespace world {
namespace {

// Both the number of deck layers and the offset of the first ramp layer: floors 1 to 4 are layers
// 0 to 3, and ramp r is layer 4 + r.
constexpr int kFloors = 4;
// Marks a cell without a surface. NaN compares unequal even to itself, so it has to be tested with
// std::isnan.
constexpr float kNone = std::numeric_limits<float>::quiet_NaN();

// Distance from a plan point to a box (0 inside).
float distanceTo(const PlanBox& b, glm::vec2 p) {
  const glm::vec2 f = planForward(b.yaw);
  const glm::vec2 rt{f.y, -f.x};
  // Measured in the box's own axes, less its half extents; a negative part means the point is
  // within that extent and counts as 0. With half extents (1, 2), a point 4 m to the side and 6 m
  // along leaves (3, 4), so 5 m.
  const glm::vec2 d = p - b.center;
  const glm::vec2 local{std::abs(glm::dot(d, rt)) - b.half.x, std::abs(glm::dot(d, f)) - b.half.y};
  return glm::length(glm::max(local, glm::vec2(0.0f)));
}

// Nodes on a plan grid, one layer per floor and one per ramp: stacked ramps
// share their plan, so a cell of the ramp strip can lie on several surfaces.
class Grid {
public:
  Grid(const CourseWorld& w, const CoursePlannerSettings& s) : m_w(w), m_s(s) {
    m_layers = kFloors + static_cast<int>(w.ramps.size());
    // Rounded up so a partial cell at the far edge is kept: 10.1 m at 0.25 m gives 41 cells.
    m_nx = static_cast<int>(std::ceil((w.planMax.x - w.planMin.x) / s.cell));
    m_nz = static_cast<int>(std::ceil((w.planMax.y - w.planMin.y) / s.cell));
    const size_t n = static_cast<size_t>(m_nx) * static_cast<size_t>(m_nz) * static_cast<size_t>(m_layers);
    m_height.assign(n, kNone);
    m_blocked.assign(n, 0);
    for (int z = 0; z < m_nz; ++z)
      for (int x = 0; x < m_nx; ++x) {
        const glm::vec2 p = centre(x, z);
        for (int f = 1; f <= kFloors; ++f)
          if (w.onDeck(p, f)) m_height[node(f - 1, x, z)] = *w.floorHeight(f);
        for (size_t r = 0; r < w.ramps.size(); ++r)
          if (w.ramps[r].contains(p)) m_height[node(kFloors + static_cast<int>(r), x, z)] = w.ramps[r].heightAt(p);
      }
    // Deck edges, ramp sides and drops: a car keeps its clearance from them too.
    std::vector<std::pair<int, glm::vec2>> edges;
    // A cell is an edge when one of its four neighbours has no surface on any layer within
    // maxStep. Looking at all layers keeps the joint between a deck and a ramp open, and needs
    // every height filled in beforehand.
    for (int l = 0; l < m_layers; ++l)
      for (int z = 0; z < m_nz; ++z)
        for (int x = 0; x < m_nx; ++x) {
          const float h = m_height[node(l, x, z)];
          if (std::isnan(h)) continue;
          for (auto [dx, dz] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
            if (!reachable(x + dx, z + dz, h)) {
              edges.push_back({l, centre(x, z)});
              break;
            }
        }
    for (const auto& [l, p] : edges) stampDisc(l, p);
  }

  /// Blocks the box, grown by the clearance, on every layer whose surface there lies within [y0, y1].
  void block(const PlanBox& box, float y0, float y1) {
    const float r = m_s.clearance;
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (auto c : box.corners()) {
      lo = glm::min(lo, c);
      hi = glm::max(hi, c);
    }
    lo -= glm::vec2(r);
    hi += glm::vec2(r);
    const auto [x0, z0] = cellOf(lo);
    const auto [x1, z1] = cellOf(hi);
    // The box may reach past the grid, and node() does not check its arguments, so the range is
    // clamped here.
    for (int z = std::max(0, z0); z <= std::min(m_nz - 1, z1); ++z)
      for (int x = std::max(0, x0); x <= std::min(m_nx - 1, x1); ++x) {
        if (distanceTo(box, centre(x, z)) >= r) continue;
        for (int l = 0; l < m_layers; ++l) {
          const float h = m_height[node(l, x, z)];
          // Compares the box with a band from 0.1 to 1.6 m above this cell's own surface, which on
          // a ramp changes along the slope. Over a surface at 0, a box from 1.5 to 3 m blocks and
          // one from 1.7 to 3 m does not.
          if (!std::isnan(h) && h + 1.6f > y0 && h + 0.1f < y1) m_blocked[node(l, x, z)] = 1;
        }
      }
  }

  /// Frees the cells of a floor's layer whose centre lies in the box, except those `keep` says stay blocked.
  template <typename Keep> void unblock(const PlanBox& box, int floor, Keep&& keep) {
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (auto c : box.corners()) {
      lo = glm::min(lo, c);
      hi = glm::max(hi, c);
    }
    const auto [x0, z0] = cellOf(lo);
    const auto [x1, z1] = cellOf(hi);
    for (int z = std::max(0, z0); z <= std::min(m_nz - 1, z1); ++z)
      for (int x = std::max(0, x0); x <= std::min(m_nx - 1, x1); ++x)
        if (box.contains(centre(x, z)) && exists(floor - 1, x, z) && !keep(node(floor - 1, x, z), centre(x, z)))
          m_blocked[node(floor - 1, x, z)] = 0;
  }
  const std::vector<uint8_t>& blocked() const { return m_blocked; }
  float clearance() const { return m_s.clearance; }

  bool exists(int l, int x, int z) const {
    return l >= 0 && l < m_layers && x >= 0 && z >= 0 && x < m_nx && z < m_nz && !std::isnan(m_height[node(l, x, z)]);
  }
  // False outside the grid too, so callers may probe neighbours without checking bounds.
  bool free(int l, int x, int z) const { return exists(l, x, z) && !m_blocked[node(l, x, z)]; }
  float heightAt(int l, int x, int z) const { return exists(l, x, z) ? m_height[node(l, x, z)] : kNone; }
  /// The floor 1..4 a layer's nodes count as (a ramp's: its lower floor).
  int floorOf(int l) const { return l < kFloors ? l + 1 : m_w.ramps[static_cast<size_t>(l - kFloors)].lowerFloor; }
  bool isDeck(int l) const { return l < kFloors; }
  int layers() const { return m_layers; }

  glm::vec2 centre(int x, int z) const {
    return m_w.planMin +
           glm::vec2((static_cast<float>(x) + 0.5f) * m_s.cell, (static_cast<float>(z) + 0.5f) * m_s.cell);
  }
  std::pair<int, int> cellOf(glm::vec2 p) const {
    // Floor, not a plain cast, which rounds towards zero: a point 0.1 m before planMin must give
    // cell -1, not 0. The result can lie outside the grid.
    return {static_cast<int>(std::floor((p.x - m_w.planMin.x) / m_s.cell)),
            static_cast<int>(std::floor((p.y - m_w.planMin.y) / m_s.cell))};
  }
  size_t node(int l, int x, int z) const {
    // x runs fastest, then z, then the layer; unpack() must undo exactly this order. With 10 by 5
    // cells, layer 1, z 2, x 3 is (1 * 5 + 2) * 10 + 3 = 73.
    return (static_cast<size_t>(l) * static_cast<size_t>(m_nz) + static_cast<size_t>(z)) * static_cast<size_t>(m_nx) +
           static_cast<size_t>(x);
  }
  size_t size() const { return m_height.size(); }
  float cell() const { return m_s.cell; }
  float maxStep() const { return m_s.maxStep; }

  struct Cell {
    int l, x, z;
  };
  Cell unpack(size_t n) const {
    const int x = static_cast<int>(n % static_cast<size_t>(m_nx));
    const size_t rest = n / static_cast<size_t>(m_nx);
    const int z = static_cast<int>(rest % static_cast<size_t>(m_nz));
    const int l = static_cast<int>(rest / static_cast<size_t>(m_nz));
    return {l, x, z};
  }

private:
  // Some surface at this cell within a step of height h.
  bool reachable(int x, int z, float h) const {
    for (int l = 0; l < m_layers; ++l) {
      const float o = heightAt(l, x, z);
      if (!std::isnan(o) && std::abs(o - h) <= m_s.maxStep) return true;
    }
    return false;
  }
  void stampDisc(int l, glm::vec2 p) {
    // Marks only the given layer, unlike block(), so a drop on one surface does not close those
    // above or below it.
    const float r = m_s.clearance;
    const auto [x0, z0] = cellOf(p - glm::vec2(r));
    const auto [x1, z1] = cellOf(p + glm::vec2(r));
    for (int z = std::max(0, z0); z <= std::min(m_nz - 1, z1); ++z)
      for (int x = std::max(0, x0); x <= std::min(m_nx - 1, x1); ++x)
        if (glm::length(centre(x, z) - p) < r) m_blocked[node(l, x, z)] = 1;
  }

  // Held by reference, so the world must outlive the grid; the settings are copied.
  const CourseWorld& m_w;
  CoursePlannerSettings m_s;
  int m_layers = kFloors;
  int m_nx = 0, m_nz = 0;
  std::vector<float> m_height;
  std::vector<uint8_t> m_blocked;
};

// A* from one node to the first deck node inside the goal box on the goal floor.
std::vector<size_t> search(const Grid& g, std::vector<float>& cost, std::vector<size_t>& parent, size_t from,
                           const PlanBox& goal, int goalFloor) {
  constexpr size_t kNoParent = std::numeric_limits<size_t>::max();
  std::fill(cost.begin(), cost.end(), std::numeric_limits<float>::infinity());
  std::fill(parent.begin(), parent.end(), kNoParent);
  using Item = std::pair<float, size_t>;
  std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
  auto estimate = [&](size_t n) {
    const auto c = g.unpack(n);
    // The straight plan distance to the goal box ignores walls and floors, so it never exceeds the
    // way left and the first goal node taken from the queue ends a shortest path.
    return distanceTo(goal, g.centre(c.x, c.z));
  };
  cost[from] = 0.0f;
  open.push({estimate(from), from});
  while (!open.empty()) {
    // Not a structured binding: clang before 16 cannot capture one in the lambda below.
    const float priority = open.top().first;
    const size_t n = open.top().second;
    open.pop();
    const auto c = g.unpack(n);
    // A node is pushed again when its cost drops, and the older entry stays queued. An entry
    // pushed at cost 5 is skipped once the node costs 4; the small margin absorbs rounding.
    if (priority - estimate(n) > cost[n] + 1e-4f) continue;
    if (g.isDeck(c.l) && g.floorOf(c.l) == goalFloor && goal.contains(g.centre(c.x, c.z))) {
      std::vector<size_t> path{n};
      while (parent[path.back()] != kNoParent) path.push_back(parent[path.back()]);
      std::reverse(path.begin(), path.end());
      return path;
    }
    const float h = g.heightAt(c.l, c.x, c.z);
    for (int dz = -1; dz <= 1; ++dz)
      for (int dx = -1; dx <= 1; ++dx) {
        if (!dx && !dz) continue;
        const float step = g.cell() * (dx && dz ? 1.41421356f : 1.0f);
        // Trying every layer of the neighbouring cell is what lets a path pass between deck and
        // ramp, wherever the two heights differ by at most maxStep.
        for (int l = 0; l < g.layers(); ++l) {
          if (!g.free(l, c.x + dx, c.z + dz)) continue;
          if (std::abs(g.heightAt(l, c.x + dx, c.z + dz) - h) > g.maxStep()) continue;
          // No cutting a blocked corner diagonally.
          if (dx && dz && (!g.free(c.l, c.x + dx, c.z) || !g.free(c.l, c.x, c.z + dz)) &&
              (!g.free(l, c.x + dx, c.z) || !g.free(l, c.x, c.z + dz)))
            continue;
          const size_t m = g.node(l, c.x + dx, c.z + dz);
          const float nc = cost[n] + step;
          if (nc + 1e-5f < cost[m]) {
            cost[m] = nc;
            parent[m] = n;
            open.push({nc + estimate(m), m});
          }
        }
      }
  }
  return {};
}

// The free node nearest to a point on a floor, within a few metres.
std::optional<size_t> nearestFree(const Grid& g, glm::vec2 p, int floor) {
  const int layer = floor - 1;
  const auto [cx, cz] = g.cellOf(p);
  std::optional<size_t> best;
  float bestD = 1e9f;
  // At 0.25 m cells this searches 10 cells each way, on the deck layer only. No free cell there
  // gives an empty result.
  const int reach = static_cast<int>(2.5f / g.cell());
  for (int dz = -reach; dz <= reach; ++dz)
    for (int dx = -reach; dx <= reach; ++dx)
      if (g.free(layer, cx + dx, cz + dz)) {
        const float d = glm::length(g.centre(cx + dx, cz + dz) - p);
        if (d < bestD) {
          bestD = d;
          best = g.node(layer, cx + dx, cz + dz);
        }
      }
  return best;
}

} // namespace

float CourseRoute::length() const {
  float sum = 0.0f;
  for (float l : legLengths) sum += l;
  return sum;
}

CourseRoute planCourseRoute(const Course& course, const CourseWorld& world, const CourseStart& start,
                            const CoursePlannerSettings& settings) {
  Grid g(world, settings);
  for (const auto& s : world.solids)
    g.block({glm::vec2(s.center.x, s.center.z), glm::vec2(s.size.x, s.size.z) * 0.5f, s.yaw}, s.center.y - s.size.y / 2,
            s.center.y + s.size.y / 2);
  const std::vector<uint8_t> byTheBuilding = g.blocked();
  const std::vector<CourseObstacle> obstacles = courseObstacles(course);
  for (const auto& o : obstacles) {
    const float y = world.floorHeight(o.floor).value_or(0.0f);
    g.block(o.box, y, y + 1.5f);
  }
  // A bay may be as tight as its lines (the checks keep every obstacle out of them): the bay, and its
  // ends out to the clearance so it can be entered, stay open unless the building or an obstacle itself
  // stands there. What the level's car needs in there the autopilot's proof shows.
  for (const CourseObject* bay : course.bays()) {
    PlanBox open = bayBox(*bay);
    open.half.y += g.clearance();
    g.unblock(open, bay->where.floor, [&](size_t node, glm::vec2 p) {
      if (byTheBuilding[node]) return true;
      for (const auto& o : obstacles)
        if (o.floor == bay->where.floor && o.box.contains(p, 0.05f)) return true;
      return false;
    });
  }
  std::vector<float> cost(g.size());
  std::vector<size_t> parent(g.size());

  CourseRoute route;
  const int startFloor = world.floorAt(start.position.y).value_or(1);
  auto at = nearestFree(g, {start.position.x, start.position.z}, startFloor);

  struct Goal {
    PlanBox box;
    int floor;
    std::string field;
  };
  std::vector<Goal> goals;
  for (size_t i = 0; i < course.markers.size(); ++i)
    goals.push_back({markerBox(course.markers[i]), course.markers[i].floor, fmt::format("markers[{}]", i)});
  for (size_t i = 0; i < course.objects.size(); ++i) {
    const CourseObject& o = course.objects[i];
    // The car's centre within half a metre of the bay's centre stands it in the bay.
    if (o.kind == CourseObjectKind::ParkingPlace)
      goals.push_back({{o.where.at, glm::vec2(0.5f), o.yaw}, o.where.floor, fmt::format("objects[{}]", i)});
  }
  for (const Goal& goal : goals) {
    std::vector<size_t> path;
    if (at) path = search(g, cost, parent, *at, goal.box, goal.floor);
    if (path.empty()) {
      route.unreachable.push_back(goal.field);
      route.legs.emplace_back();
      route.legLengths.push_back(0.0f);
      continue;
    }
    std::vector<CourseRoutePoint> leg;
    float len = 0.0f;
    for (size_t k = 0; k < path.size(); ++k) {
      const auto c = g.unpack(path[k]);
      leg.push_back({g.centre(c.x, c.z), g.floorOf(c.l)});
      if (k) len += glm::length(leg[k].at - leg[k - 1].at);
    }
    route.legs.push_back(std::move(leg));
    route.legLengths.push_back(len);
    at = path.back();
  }
  return route;
}

} // namespace world
