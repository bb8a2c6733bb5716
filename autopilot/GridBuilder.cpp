#include "autopilot/GridBuilder.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/AxialCollider.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <map>
#include <queue>
#include <tuple>

namespace autopilot {
namespace {

using Box = SceneSolids::Box;
using Triangles = SceneSolids::Triangles;

// Something in one column: the solid spans y0..y1 there; `ground` when its top can be driven on.
struct Span {
  int cell;
  float y0, y1;
  bool ground;
};

bool defaultInclude(const engine::Collider& c) {
  const engine::RigidBody* b = c.attachedRigidBody();
  return !b || b->isKinematic();
}

void boxesOf(const engine::Collider& c, std::vector<Box>& boxes, std::vector<Triangles>& meshes) {
  const glm::mat4 m = c.transform().localToWorldMatrix();
  const glm::vec3 ctr = c.center();
  switch (c.kind()) {
  case engine::Collider::Kind::Box: {
    const auto& b = static_cast<const engine::BoxCollider&>(c);
    boxes.push_back({m, ctr - b.size() * 0.5f, ctr + b.size() * 0.5f});
    break;
  }
  case engine::Collider::Kind::Sphere: {
    const float r = static_cast<const engine::SphereCollider&>(c).radius();
    boxes.push_back({m, ctr - glm::vec3(r), ctr + glm::vec3(r)});
    break;
  }
  case engine::Collider::Kind::Capsule:
  case engine::Collider::Kind::Cylinder: {
    const auto& a = static_cast<const engine::AxialCollider&>(c);
    glm::vec3 he(a.radius());
    const int axis = a.direction() >= 0 && a.direction() <= 2 ? a.direction() : 1;
    he[axis] = std::max(a.height() * 0.5f, a.radius());
    boxes.push_back({m, ctr - he, ctr + he});
    break;
  }
  case engine::Collider::Kind::Mesh: {
    const auto& mc = static_cast<const engine::MeshCollider&>(c);
    const auto& v = mc.vertices();
    const auto& idx = mc.indices();
    Triangles& tris = meshes.emplace_back();
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
      if (idx[i] >= v.size() || idx[i + 1] >= v.size() || idx[i + 2] >= v.size()) continue;
      tris.push_back({glm::vec3(m * glm::vec4(v[idx[i]], 1)), glm::vec3(m * glm::vec4(v[idx[i + 1]], 1)),
                      glm::vec3(m * glm::vec4(v[idx[i + 2]], 1))});
    }
    break;
  }
  }
}

class Rasteriser {
public:
  Rasteriser(const LayeredGrid& g, std::vector<Span>& out) : m_g(g), m_out(out), m_target(&out) {}

  // A vertical line through each cell centre crosses the box (in its own frame) over one interval.
  void box(const Box& b) {
    const glm::mat4 inv = glm::inverse(b.toWorld);
    const glm::vec3 up = glm::vec3(inv * glm::vec4(0, 1, 0, 0));
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (int i = 0; i < 8; ++i) {
      const glm::vec3 c{i & 1 ? b.hi.x : b.lo.x, i & 2 ? b.hi.y : b.lo.y, i & 4 ? b.hi.z : b.lo.z};
      const glm::vec3 w = glm::vec3(b.toWorld * glm::vec4(c, 1));
      lo = glm::min(lo, w);
      hi = glm::max(hi, w);
    }
    const glm::mat3 normalToWorld = glm::transpose(glm::mat3(inv));
    forCells(lo, hi, [&](int cell, glm::vec2 p) {
      const glm::vec3 o = glm::vec3(inv * glm::vec4(p.x, 0, p.y, 1));
      float t0 = -1e9f, t1 = 1e9f;
      int exitAxis = 1;
      float exitSign = 1.0f;
      for (int a = 0; a < 3; ++a) {
        if (std::fabs(up[a]) < 1e-9f) {
          if (o[a] < b.lo[a] || o[a] > b.hi[a]) return;
          continue;
        }
        float ta = (b.lo[a] - o[a]) / up[a], tb = (b.hi[a] - o[a]) / up[a];
        float sign = up[a] > 0 ? 1.0f : -1.0f; // which face the line leaves through at tb
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        if (tb < t1) {
          t1 = tb;
          exitAxis = a;
          exitSign = sign;
        }
      }
      if (t0 > t1) return;
      glm::vec3 n(0.0f);
      n[exitAxis] = exitSign;
      const glm::vec3 nw = glm::normalize(normalToWorld * n);
      m_out.push_back({cell, t0, t1, nw.y > 0.8f});
    });
  }

  // A closed mesh (a ramp's wedge) is solid between its lowest down-facing and
  // highest up-facing triangle in each column; an open one (a floor) is only its faces.
  void mesh(const std::vector<std::array<glm::vec3, 3>>& tris) {
    std::vector<Span> faces;
    m_target = &faces;
    for (const auto& t : tris) triangle(t);
    m_target = &m_out;
    std::sort(faces.begin(), faces.end(), [](const Span& a, const Span& b) { return a.cell < b.cell; });
    for (size_t i = 0; i < faces.size();) {
      size_t j = i;
      float down = 1e9f, up = -1e9f;
      while (j < faces.size() && faces[j].cell == faces[i].cell) {
        const Span& f = faces[j];
        if (f.y0 == f.y1 && !f.ground) down = std::min(down, f.y0);
        if (f.y0 == f.y1 && f.ground) up = std::max(up, f.y1);
        m_out.push_back(f);
        ++j;
      }
      if (down < up) m_out.push_back({faces[i].cell, down, up, false});
      i = j;
    }
  }

  void triangle(const std::array<glm::vec3, 3>& t) {
    const glm::vec3 n = glm::cross(t[1] - t[0], t[2] - t[0]);
    const float len = glm::length(n);
    if (len < 1e-9f) return;
    const float ny = n.y / len;
    const glm::vec3 lo = glm::min(t[0], glm::min(t[1], t[2])), hi = glm::max(t[0], glm::max(t[1], t[2]));
    if (std::fabs(ny) > 0.3f) {
      // Facing up or down: the height over each cell centre inside it.
      const glm::vec2 a{t[0].x, t[0].z}, b{t[1].x, t[1].z}, c{t[2].x, t[2].z};
      const float area = cross(b - a, c - a);
      forCells(lo, hi, [&](int cell, glm::vec2 p) {
        const float w0 = cross(b - p, c - p) / area, w1 = cross(c - p, a - p) / area, w2 = 1.0f - w0 - w1;
        if (w0 < -1e-4f || w1 < -1e-4f || w2 < -1e-4f) return;
        const float y = w0 * t[0].y + w1 * t[1].y + w2 * t[2].y;
        m_target->push_back({cell, y, y, ny > 0.8f});
      });
    } else {
      // A wall face: thin from above, so it fills every cell it passes near, over its whole height.
      const float reach = m_g.cell() * 0.75f;
      forCells(lo - glm::vec3(reach), hi + glm::vec3(reach), [&](int cell, glm::vec2 p) {
        if (distanceToTriangle2d(p, t) <= reach) m_target->push_back({cell, lo.y, hi.y - 1e-4f, false});
      });
    }
  }

private:
  static float cross(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }

  static float distanceToSegment(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 ab = b - a;
    const float l2 = glm::dot(ab, ab);
    const float t = l2 > 0 ? std::clamp(glm::dot(p - a, ab) / l2, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + t * ab));
  }

  static float distanceToTriangle2d(glm::vec2 p, const std::array<glm::vec3, 3>& t) {
    const glm::vec2 a{t[0].x, t[0].z}, b{t[1].x, t[1].z}, c{t[2].x, t[2].z};
    return std::min({distanceToSegment(p, a, b), distanceToSegment(p, b, c), distanceToSegment(p, c, a)});
  }

  template <typename F> void forCells(glm::vec3 lo, glm::vec3 hi, F&& f) {
    const float cs = m_g.cell();
    const glm::vec2 m = m_g.minXZ();
    const int x0 = std::max(0, static_cast<int>(std::floor((lo.x - m.x) / cs - 0.5f)));
    const int x1 = std::min(m_g.nx() - 1, static_cast<int>(std::ceil((hi.x - m.x) / cs - 0.5f)));
    const int z0 = std::max(0, static_cast<int>(std::floor((lo.z - m.y) / cs - 0.5f)));
    const int z1 = std::min(m_g.nz() - 1, static_cast<int>(std::ceil((hi.z - m.y) / cs - 0.5f)));
    for (int iz = z0; iz <= z1; ++iz)
      for (int ix = x0; ix <= x1; ++ix) {
        const glm::vec2 p = m + glm::vec2((static_cast<float>(ix) + 0.5f) * cs, (static_cast<float>(iz) + 0.5f) * cs);
        if (p.x < lo.x || p.x > hi.x || p.y < lo.z || p.y > hi.z) continue;
        f(iz * m_g.nx() + ix, p);
      }
  }

  const LayeredGrid& m_g;
  std::vector<Span>& m_out;
  std::vector<Span>* m_target;
};

// The drivable grounds of each column, lowest first.
struct Ground {
  float y;
  bool blocked;
};

std::vector<float> findFloors(const std::vector<std::vector<Ground>>& cols, float cell) {
  std::map<int, int> area; // decimetre -> free cells
  for (const auto& c : cols)
    for (const Ground& g : c)
      if (!g.blocked) ++area[static_cast<int>(std::lround(g.y * 10.0f))];
  std::vector<std::pair<int, int>> bins(area.begin(), area.end());
  std::sort(bins.begin(), bins.end(), [](auto& a, auto& b) { return a.second > b.second; });
  const int minCells = static_cast<int>(60.0f / (cell * cell)); // a few parking bays of level floor
  std::vector<float> floors;
  for (const auto& [dm, n] : bins) {
    if (n < minCells) break;
    const float y = static_cast<float>(dm) / 10.0f;
    if (std::none_of(floors.begin(), floors.end(), [&](float f) { return std::fabs(f - y) < 1.5f; }))
      floors.push_back(y);
  }
  std::sort(floors.begin(), floors.end());
  return floors;
}

} // namespace

SceneSolids gatherSolids(engine::Engine& engine, const GridSpec& spec) {
  SceneSolids out;
  auto& boxes = out.boxes;
  auto& meshes = out.meshes;
  for (engine::GameObject* o : engine.objects()) {
    if (!o->activeInHierarchy()) continue;
    for (engine::Collider* c : o->getComponents<engine::Collider>()) {
      if (!c->enabled() || c->isTrigger()) continue;
      if (spec.include ? !spec.include(*c) : !defaultInclude(*c)) continue;
      boxesOf(*c, boxes, meshes);
    }
  }
  return out;
}

LayeredGrid buildGrid(engine::Engine& engine, const GridSpec& spec) { return buildGrid(gatherSolids(engine, spec), spec); }

LayeredGrid buildGrid(const SceneSolids& solids, const GridSpec& spec) {
  const auto& boxes = solids.boxes;
  const auto& meshes = solids.meshes;
  glm::vec2 lo = spec.min, hi = spec.max;
  if (!(hi.x > lo.x && hi.y > lo.y)) {
    glm::vec3 a(1e9f), b(-1e9f);
    auto grow = [&](glm::vec3 p) {
      a = glm::min(a, p);
      b = glm::max(b, p);
    };
    for (const Box& bx : boxes)
      for (int i = 0; i < 8; ++i)
        grow(glm::vec3(bx.toWorld * glm::vec4(i & 1 ? bx.hi.x : bx.lo.x, i & 2 ? bx.hi.y : bx.lo.y,
                                              i & 4 ? bx.hi.z : bx.lo.z, 1)));
    for (const auto& m : meshes)
      for (const auto& t : m)
        for (const auto& p : t) grow(p);
    if (a.x > b.x) a = b = glm::vec3(0.0f);
    const glm::vec2 mid{(a.x + b.x) / 2, (a.z + b.z) / 2};
    const glm::vec2 half = glm::min(glm::vec2((b.x - a.x) / 2, (b.z - a.z) / 2), glm::vec2(120.0f));
    lo = mid - half;
    hi = mid + half;
  }
  const float cs = std::max(spec.cell, 0.05f);
  const int nx = std::max(1, static_cast<int>(std::ceil((hi.x - lo.x) / cs)));
  const int nz = std::max(1, static_cast<int>(std::ceil((hi.y - lo.y) / cs)));
  LayeredGrid grid(lo, nx, nz, cs);

  std::vector<Span> spans;
  Rasteriser r(grid, spans);
  for (const Box& b : boxes) r.box(b);
  for (const auto& m : meshes) r.mesh(m);
  std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.cell < b.cell; });

  // Per column: its grounds, each blocked when something reaches into the body band above it.
  const size_t cells = static_cast<size_t>(nx) * static_cast<size_t>(nz);
  std::vector<std::vector<Ground>> cols(cells);
  for (size_t i = 0; i < spans.size();) {
    size_t j = i;
    while (j < spans.size() && spans[j].cell == spans[i].cell) ++j;
    std::vector<float> tops;
    for (size_t k = i; k < j; ++k)
      if (spans[k].ground) tops.push_back(spans[k].y1);
    std::sort(tops.begin(), tops.end());
    auto& col = cols[static_cast<size_t>(spans[i].cell)];
    for (float y : tops) {
      if (!col.empty() && y - col.back().y < spec.bodyLow) {
        col.back().y = y; // a mat on the floor, a ramp's foot: the upper one is the ground
        continue;
      }
      col.push_back({y, false});
    }
    for (Ground& g : col)
      for (size_t k = i; k < j; ++k)
        if (spans[k].y1 > g.y + spec.bodyLow && spans[k].y0 < g.y + spec.bodyHigh) {
          g.blocked = true;
          break;
        }
    i = j;
  }

  std::vector<float> floors = spec.floors.empty() ? findFloors(cols, cs) : spec.floors;
  std::sort(floors.begin(), floors.end());
  // Each floor reaches well up and down its ramps; where ramps are stacked one above the other
  // a floor keeps only the half of each nearer to it, so every ramp also gets a layer of its own,
  // centred between the floors it joins and reaching almost to both. A car changes layer where
  // two agree on the ground, which is then always a long stretch of ramp.
  struct LayerReach {
    float y, below, above;
  };
  std::vector<LayerReach> reaches;
  constexpr float kOverlap = 2.0f;
  for (size_t f = 0; f < floors.size(); ++f) {
    const float gapBelow = f > 0 ? floors[f] - floors[f - 1] : 6.0f;
    const float gapAbove = f + 1 < floors.size() ? floors[f + 1] - floors[f] : 6.0f;
    reaches.push_back({floors[f], std::min(0.5f * gapBelow + kOverlap, gapBelow - 0.3f),
                       std::min(0.5f * gapAbove + kOverlap, gapAbove - 0.3f)});
  }
  for (size_t f = 0; f + 1 < floors.size(); ++f) {
    const float gap = floors[f + 1] - floors[f];
    if (gap >= 1.0f) reaches.push_back({0.5f * (floors[f] + floors[f + 1]), 0.5f * gap - 0.2f, 0.5f * gap - 0.2f});
  }
  for (const LayerReach& reach : reaches) {
    const float fy = reach.y, below = reach.below, above = reach.above;
    GridLayer& layer = grid.addLayer(fy);
    // Each stretch of ground connected to this floor's height is grown on its own; the
    // biggest claim their columns first, so a pocket under a ramp (tall enough for a
    // car, closed all round) cannot take the ramp's columns from the floor it joins.
    struct Stretch {
      std::vector<std::pair<int, float>> cells; // column, ground height
    };
    std::vector<Stretch> stretches;
    std::vector<int> stamp(cells, -1);            // last stretch that reached the column
    std::vector<std::uint8_t> seeded(cells, 0);   // a seed of this floor already taken into a stretch
    for (size_t c0 = 0; c0 < cells; ++c0) {
      const Ground* seed = nullptr;
      for (const Ground& g : cols[c0])
        if (!g.blocked && std::fabs(g.y - fy) <= 0.3f) {
          seed = &g;
          break;
        }
      if (!seed || seeded[c0]) continue;
      const int id = static_cast<int>(stretches.size());
      Stretch& st = stretches.emplace_back();
      // Ground nearest the floor's height is taken first: where two stacked ramps both lie within
      // the floor's reach, each column goes to the one closer to this floor.
      using Candidate = std::tuple<float, int, float>; // distance from the floor's height, column, ground
      std::priority_queue<Candidate, std::vector<Candidate>, std::greater<>> open;
      open.push({std::fabs(seed->y - fy), static_cast<int>(c0), seed->y});
      while (!open.empty()) {
        const auto [key, c, h] = open.top();
        open.pop();
        if (stamp[static_cast<size_t>(c)] == id) continue;
        stamp[static_cast<size_t>(c)] = id;
        st.cells.push_back({c, h});
        if (std::fabs(h - fy) <= 0.3f) seeded[static_cast<size_t>(c)] = 1;
        const int ix = c % nx, iz = c / nx;
        const int nb[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (const auto& d : nb) {
          const int jx = ix + d[0], jz = iz + d[1];
          if (jx < 0 || jz < 0 || jx >= nx || jz >= nz) continue;
          const size_t n = static_cast<size_t>(jz * nx + jx);
          if (stamp[n] == id) continue;
          for (const Ground& g : cols[n])
            if (!g.blocked && std::fabs(g.y - h) <= spec.maxStep && g.y >= fy - below && g.y <= fy + above)
              open.push({std::fabs(g.y - fy), static_cast<int>(n), g.y});
        }
      }
    }
    std::stable_sort(stretches.begin(), stretches.end(),
                     [](const Stretch& x, const Stretch& y) { return x.cells.size() > y.cells.size(); });
    for (const Stretch& st : stretches)
      for (const auto& [c, y] : st.cells)
        if (!layer.free[static_cast<size_t>(c)]) {
          layer.free[static_cast<size_t>(c)] = 1;
          layer.height[static_cast<size_t>(c)] = y;
        }
    // Where two stretches of one layer meet at a step (a deck's edge above the floor), neither side is ground.
    std::vector<std::uint8_t> keep = layer.free;
    for (int iz = 0; iz < nz; ++iz)
      for (int ix = 0; ix + 1 < nx; ++ix)
        for (int k = 0; k < 2; ++k) {
          const int jx = k ? ix : ix + 1, jz = k ? iz + 1 : iz;
          if (jz >= nz) continue;
          const size_t a = static_cast<size_t>(iz * nx + ix), b = static_cast<size_t>(jz * nx + jx);
          if (layer.free[a] && layer.free[b] && std::fabs(layer.height[a] - layer.height[b]) > spec.maxStep)
            keep[a] = keep[b] = 0;
        }
    layer.free = std::move(keep);
  }
  grid.computeClearance();
  return grid;
}

} // namespace autopilot
