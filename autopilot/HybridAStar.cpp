#include "autopilot/HybridAStar.h"

#include "autopilot/CoarseGuide.h"
#include "autopilot/ReedsShepp.h"

#include <algorithm>
#include <cmath>
#include <queue>
#include <unordered_map>

namespace autopilot {
namespace {

struct Node {
  Pose rear;
  int layer;
  int direction; // of the step that arrived here; 0 at the start
  float curvature;
  float g;
  int parent;
  bool escaping; // still inside the margin near the start, on the escape's own
  float driven;  // m from the start
};

// Samples a stretch driven from `from` every ~0.1 m into `out` (the start itself not included).
template <typename Place>
void sampleArc(const Pose& from, int layer, float length, float curvature, int direction, const Place& place,
               std::vector<PathPoint>& out) {
  // At least one sample, so even a tiny arc records its end pose. A 1.25 m arc gives 13 samples,
  // each a little under 0.1 m apart.
  const int n = std::max(1, static_cast<int>(std::ceil(std::fabs(length) / 0.1f)));
  int l = layer;
  for (int i = 1; i <= n; ++i) {
    const Pose p = advance(from, length * static_cast<float>(i) / static_cast<float>(n), curvature);
    // Called for the layer it leaves in l, so the recorded points follow the car from floor to
    // floor.
    place(l, p);
    out.push_back({p, curvature, direction, l});
  }
}

bool insideRect(glm::vec2 p, const Goal& g, glm::vec2 shrink) {
  const glm::vec2 d = p - g.center;
  const float s = std::sin(g.yaw), c = std::cos(g.yaw);
  const float across = d.x * c - d.y * s, along = d.x * s + d.y * c;
  const glm::vec2 he = glm::max(g.halfExtents - shrink, glm::vec2(0.1f));
  return std::fabs(across) <= he.x && std::fabs(along) <= he.y;
}

} // namespace

HybridAStar::HybridAStar(const LayeredGrid& grid, const CarShape& shape, SearchSettings settings)
    : m_grid(grid), m_shape(shape), m_set(settings), m_check(grid, shape), m_coarse(grid, shape, settings.heuristicCell) {}

bool HybridAStar::place(int& layer, const Pose& rear, const FootprintChecker& check) const {
  // The layer this ground belongs to first, then the one the car is on, then any other with this ground.
  const int next = m_grid.settle(layer, rear.x, rear.z);
  if (next != layer && check.fits(next, rear)) {
    layer = next;
    return true;
  }
  if (check.fits(layer, rear)) return true;
  const int cell = m_grid.cellAt(rear.x, rear.z);
  if (cell < 0 || layer < 0 || layer >= m_grid.layerCount()) return false;
  const GridLayer& here = m_grid.layer(layer);
  if (!here.free[static_cast<size_t>(cell)]) return false;
  const float h = here.height[static_cast<size_t>(cell)];
  for (int l = 0; l < m_grid.layerCount(); ++l) {
    const GridLayer& o = m_grid.layer(l);
    if (l == layer || l == next || !o.free[static_cast<size_t>(cell)] ||
        std::fabs(o.height[static_cast<size_t>(cell)] - h) > 0.05f)
      continue;
    if (check.fits(l, rear)) {
      layer = l;
      return true;
    }
  }
  return false;
}

bool HybridAStar::reached(const Pose& rear, int layer, const Goal& goal) const {
  const float h = m_grid.heightAt(layer, rear.x, rear.z);
  // Keeps a goal from being met on a floor above or below that shares its x and z.
  if (std::fabs(h - goal.y) > 1.0f) return false;
  if (goal.kind == Goal::Kind::Touch) {
    // Some part of the body's centre line well inside the rectangle.
    const glm::vec2 f{std::sin(rear.yaw), std::cos(rear.yaw)};
    // Seven points from 0.3 m inside the rear end to 0.3 m inside the front end; one of them
    // inside the shrunken rectangle is enough.
    const glm::vec2 p{rear.x, rear.z};
    for (int i = 0; i <= 6; ++i) {
      const float u = -m_shape.back + 0.3f + (m_shape.front + m_shape.back - 0.6f) * static_cast<float>(i) / 6.0f;
      if (insideRect(p + f * u, goal, glm::vec2(0.3f))) return true;
    }
    return false;
  }
  // Parking needs all the wheels 0.3 m inside the rectangle, and then, if headings are listed, one
  // that matches.
  for (const glm::vec2& w : m_shape.wheels(rear))
    if (!insideRect(w, goal, glm::vec2(0.3f))) return false;
  if (goal.headings.empty()) return true;
  // Each entry holds a yaw in x and its tolerance in y. The tolerance is tightened by 0.09 rad, so
  // 0.2 becomes 0.11, but stays at 0.02 or more so that a narrow one can still be met.
  for (const glm::vec2& hd : goal.headings)
    if (std::fabs(wrapAngle(rear.yaw - hd.x)) <= std::max(hd.y - 0.09f, 0.02f)) return true;
  return false;
}

SearchResult HybridAStar::search(const Pose& start, int startLayer, int startDirection, const Goal& goal,
                                 const SearchOptions& options) const {
  SearchResult res;
  if (startLayer < 0 || startLayer >= m_grid.layerCount()) {
    res.reason = "start off the ground";
    return res;
  }
  if (reached(start, startLayer, goal)) {
    res.found = true;
    res.path.push_back({start, 0.0f, startDirection ? startDirection : 1, startLayer});
    return res;
  }
  const CoarseGuide guide(m_grid, m_coarse, goal);
  const Pose startOrigin = m_shape.originOf(start);
  if (!guide.reachable(startLayer, startOrigin.x, startOrigin.z)) {
    res.reason = guide.goalCells() == 0 ? "goal not on the ground" : "no way round the obstacles";
    return res;
  }

  // Exact goal poses for the closing curve (rear axle), one per accepted heading, each reached
  // through a last straight into the bay, forwards or backwards: the car ends square with the bay
  // wherever along that straight it comes to rest, and the steering has time to settle.
  // Where the bay leaves no room for the whole straight (a gap between cars along a kerb) a shorter
  // one is taken, at a cost: the search ends on the first pose with any closing, and among that
  // pose's closings a short straight wins only when it saves a lot of driving.
  struct Target {
    Pose pre, final;
    int dir;
    float straight; // m
    float penalty;  // cost for the straight it lacks
  };
  std::vector<Target> targets;
  if (goal.kind == Goal::Kind::Park) {
    std::vector<float> yaws;
    if (goal.headings.empty())
      yaws = {goal.yaw, wrapAngle(goal.yaw + kPi)};
    else
      for (const glm::vec2& h : goal.headings) yaws.push_back(h.x);
    for (float share : {1.0f, 0.5f, 0.0f}) {
      const float straight = m_set.parkStraight * share;
      for (float y : yaws) {
        const Pose r = m_shape.rearOf({goal.center.x, goal.center.y, y});
        const int l = m_grid.layerAt(r.x, goal.y, r.z);
        if (l < 0 || !m_check.fits(l, r)) continue;
        for (int d : {-1, 1}) {
          if (straight <= 0.0f && d > 0) continue; // no straight: one target per heading
          const Pose pre = advance(r, -static_cast<float>(d) * straight, 0.0f);
          int pl = l;
          if (place(pl, pre))
            targets.push_back({pre, r, d, straight, m_set.shortStraightPenalty * (m_set.parkStraight - straight)});
        }
      }
    }
  }

  CarShape looseShape = m_shape;
  looseShape.margin = options.escapeMargin;
  const FootprintChecker loose(m_grid, looseShape);
  const bool escapeAtStart = options.escape && !m_check.fits(startLayer, start);
  const int maxExpansions = options.maxExpansions > 0 ? options.maxExpansions : m_set.maxExpansions;
  const float weight = options.heuristicWeight > 0.0f ? options.heuristicWeight : m_set.heuristicWeight;

  const float kmax = 1.0f / m_shape.minRadius;
  const float curvatures[5] = {-kmax, -0.5f * kmax, 0.0f, 0.5f * kmax, kmax};
  const float stepLen = m_set.step;
  const float pc = m_set.positionCell;
  const float binW = 2.0f * kPi / static_cast<float>(m_set.headingBins);

  auto key = [&](const Pose& p, int layer, int dir, bool escaping) -> long long {
    const long long ix = static_cast<long long>(std::floor(p.x / pc)) + 100000;
    const long long iz = static_cast<long long>(std::floor(p.z / pc)) + 100000;
    long long ih = static_cast<long long>(std::floor((p.yaw + kPi) / binW)) % m_set.headingBins;
    return ((((ix * 200000 + iz) * m_set.headingBins + ih) * 16 + layer) * 2 + (dir < 0 ? 1 : 0)) * 2 +
           (escaping ? 1 : 0);
  };
  auto heuristic = [&](const Pose& rear, int layer) {
    const Pose o = m_shape.originOf(rear);
    float h = guide.distance(layer, o.x, o.z);
    if (goal.kind == Goal::Kind::Touch) return std::max(0.0f, h - 0.5f * (m_shape.front + m_shape.back));
    // Near a parking goal the way round obstacles says little: the car's own turning circle says more.
    if (h < 20.0f && !targets.empty()) {
      float rs = 1e30f;
      for (const Target& t : targets)
        rs = std::min(rs, reedsSheppLengthEstimate(rear, t.pre, m_shape.minRadius) + t.straight);
      h = std::max(h, rs);
    }
    return h;
  };
  auto rsCost = [&](const ReedsSheppPath& p, int dir) {
    float c = 0.0f;
    int last = dir;
    for (const PathSegment& s : p.segments) {
      const int d = s.length < 0 ? -1 : 1;
      c += std::fabs(s.length) * (d < 0 ? m_set.reverseFactor : 1.0f);
      if (last != 0 && d != last) c += m_set.switchPenalty;
      last = d;
    }
    return c;
  };

  std::vector<Node> nodes;
  nodes.reserve(static_cast<size_t>(maxExpansions) * 2);
  std::unordered_map<long long, float> best;
  best.reserve(static_cast<size_t>(maxExpansions) * 4);
  using Entry = std::pair<float, int>;
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
  nodes.push_back({start, startLayer, startDirection, 0.0f, 0.0f, -1, escapeAtStart, 0.0f});
  open.push({heuristic(start, startLayer), 0});

  int goalNode = -1;
  ReedsSheppPath closing;
  int closingLayer = 0;
  float bestClosing = 1e30f;
  while (!open.empty() && res.expanded < maxExpansions) {
    const auto [f, idx] = open.top();
    open.pop();
    const Node cur = nodes[static_cast<size_t>(idx)];
    const long long k = key(cur.rear, cur.layer, cur.direction, cur.escaping);
    if (auto it = best.find(k); it != best.end() && it->second < cur.g - 1e-4f) continue;
    ++res.expanded;
    // A search step that happens to end in the bay counts only where it stands as the closing curve
    // would leave the car, on the bay's centre line and along it: the car parks where it is led.
    const auto neat = [&](const Pose& r) {
      for (const Target& t : targets) {
        const glm::vec2 d{r.x - t.final.x, r.z - t.final.z};
        if (std::fabs(wrapAngle(r.yaw - t.final.yaw)) < 0.04f &&
            std::fabs(d.x * std::cos(t.final.yaw) - d.y * std::sin(t.final.yaw)) < 0.08f)
          return true;
      }
      return targets.empty();
    };
    if (goal.kind == Goal::Kind::Park && reached(cur.rear, cur.layer, goal) && neat(cur.rear)) {
      goalNode = idx;
      break;
    }

    // The closing curve, tried near the goal and now and then further out.
    if (!targets.empty() && !cur.escaping) {
      const Pose o = m_shape.originOf(cur.rear);
      const float near = glm::length(glm::vec2(o.x, o.z) - goal.center);
      if (near < 25.0f && (near < 10.0f || res.expanded % 5 == 0)) {
        for (const Target& t : targets) {
          // The shorter straights are the fallback for tight bays: tried less often.
          if (t.straight < m_set.parkStraight && res.expanded % 4 != 0) continue;
          auto candidates = reedsSheppPaths(cur.rear, t.pre, m_shape.minRadius);
          if (t.straight > 0.0f)
            for (ReedsSheppPath& c : candidates) c.segments.push_back({static_cast<float>(t.dir) * t.straight, 0.0f});
          std::sort(candidates.begin(), candidates.end(), [&](const ReedsSheppPath& a, const ReedsSheppPath& b) {
            return rsCost(a, cur.direction) < rsCost(b, cur.direction);
          });
          int tried = 0;
          for (const ReedsSheppPath& p : candidates) {
            if (++tried > 4) break;
            const float total = cur.g + rsCost(p, cur.direction) + t.penalty;
            if (total >= bestClosing) break;
            // Clear all along?
            bool clear = true;
            Pose at = cur.rear;
            int l = cur.layer;
            for (const PathSegment& s : p.segments) {
              const int n = std::max(1, static_cast<int>(std::ceil(std::fabs(s.length) / 0.2f)));
              for (int i = 1; i <= n && clear; ++i) {
                const Pose q = advance(at, s.length * static_cast<float>(i) / static_cast<float>(n), s.curvature);
                clear = place(l, q);
              }
              if (!clear) break;
              at = advance(at, s.length, s.curvature);
            }
            if (clear && reached(at, l, goal)) {
              bestClosing = total;
              closing = p;
              closingLayer = l;
              goalNode = idx;
              break;
            }
          }
        }
        if (goalNode >= 0) break;
      }
    }

    bool touched = false;
    const FootprintChecker& check = cur.escaping ? loose : m_check;
    for (int dir : {1, -1}) {
      for (float kappa : curvatures) {
        Pose p = cur.rear;
        int layer = cur.layer;
        bool ok = true;
        bool hit = false;
        float driven = 0.0f;
        const int sub = std::max(1, static_cast<int>(std::ceil(stepLen / 0.2f)));
        for (int i = 1; i <= sub; ++i) {
          p = advance(cur.rear, static_cast<float>(dir) * stepLen * static_cast<float>(i) / sub, kappa);
          if (!place(layer, p, check)) {
            ok = false;
            break;
          }
          driven = stepLen * static_cast<float>(i) / sub;
          if (goal.kind == Goal::Kind::Touch && reached(p, layer, goal)) {
            hit = true;
            break;
          }
        }
        if (!ok) continue;
        // Out of the margin once the whole car keeps it; an escape that never gets out is no way.
        const bool escaping = cur.escaping && !m_check.fits(layer, p);
        if (escaping && cur.driven + driven > options.escapeLength) continue;
        float g = cur.g + driven * (dir < 0 ? m_set.reverseFactor : 1.0f) +
                  driven * m_set.steerPenalty * std::fabs(kappa) / kmax;
        if (cur.direction != 0 && dir != cur.direction) g += m_set.switchPenalty;
        const int ni = static_cast<int>(nodes.size());
        nodes.push_back({p, layer, dir, kappa, g, idx, escaping, cur.driven + driven});
        if (hit) {
          goalNode = ni;
          touched = true;
          break;
        }
        const long long nk = key(p, layer, dir, escaping);
        auto it = best.find(nk);
        if (it != best.end() && it->second <= g) {
          nodes.pop_back();
          continue;
        }
        best[nk] = g;
        open.push({g + weight * heuristic(p, layer), ni});
      }
      if (touched) break;
    }
    if (touched) break;
  }

  if (goalNode < 0) {
    res.reason = res.expanded >= maxExpansions ? "search gave up" : "no way to the goal";
    return res;
  }
  const auto placer = [this](int& l, const Pose& p) { return place(l, p); };
  // Walk back, then sample forwards.
  std::vector<int> chain;
  for (int i = goalNode; i >= 0; i = nodes[static_cast<size_t>(i)].parent) chain.push_back(i);
  std::reverse(chain.begin(), chain.end());
  const Node& first = nodes[static_cast<size_t>(chain.front())];
  res.path.push_back({first.rear, 0.0f, first.direction ? first.direction : 1, first.layer});
  for (size_t i = 1; i < chain.size(); ++i) {
    const Node& a = nodes[static_cast<size_t>(chain[i - 1])];
    const Node& b = nodes[static_cast<size_t>(chain[i])];
    // The arc from a to b: recover its signed length from the heading change or the distance.
    float len = 0.0f;
    if (std::fabs(b.curvature) > 1e-6f)
      len = wrapAngle(b.rear.yaw - a.rear.yaw) / b.curvature;
    else
      len = static_cast<float>(b.direction) * glm::length(glm::vec2(b.rear.x - a.rear.x, b.rear.z - a.rear.z));
    sampleArc(a.rear, a.layer, len, b.curvature, b.direction, placer, res.path);
  }
  if (!closing.segments.empty()) {
    Pose at = res.path.back().rear;
    int l = res.path.back().layer;
    for (const PathSegment& s : closing.segments) {
      sampleArc(at, l, s.length, s.curvature, s.length < 0 ? -1 : 1, placer, res.path);
      at = res.path.back().rear;
      l = res.path.back().layer;
    }
    (void)closingLayer;
  }
  res.found = true;
  return res;
}

} // namespace autopilot
