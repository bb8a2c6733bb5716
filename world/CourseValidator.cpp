/*
 * Measures a course against the decks, ramps and solids of the car park and gathers a message for
 * each rule it breaks, instead of stopping at the first. validateCourse lends its list to a
 * Checker, whose run() goes through markers, objects, traffic and start spot in that order. Things
 * are reduced to boxes on the plan: points sampled from a box tell whether it has floor below it,
 * and box overlap tells whether something is in its way. The free functions build those boxes, so
 * the sizes used for the tests are kept in one place.
 */
#include "world/CourseValidator.h"

#include "world/CourseLoader.h"
#include "world/TrafficCar.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace world {
namespace {

// Traffic cars' footprint while they wait at their start.
constexpr glm::vec2 kTrafficHalf{0.9f, 2.05f};
// The space a car needs over a marker or bay: nothing may hang lower than this.
constexpr float kClearHeight = 2.2f;

// Holds only references, so the course, the world and the fault list must all outlive it.
class Checker {
public:
  Checker(const Course& c, const CourseWorld& w, std::vector<std::string>& faults) : m_c(c), m_w(w), m_faults(faults) {}

  void fault(const std::string& field, const std::string& message) {
    m_faults.push_back(courseFault(m_c.file, m_c.name, field, message));
  }

  // An unknown floor counts as height 0. place() turns such floors away before it compares
  // heights.
  float floorY(int floor) const { return m_w.floorHeight(floor).value_or(0.0f); }

  // Every sample of the box lies over the floor's decks (or a ramp where `ramps`).
  bool overFloor(const PlanBox& box, int floor, bool ramps) const {
    for (auto p : samples(box)) {
      // Markers, bays, obstacles and the start spot need a deck; only a traffic trigger may also
      // lie on a ramp.
      const bool ok = ramps ? m_w.drivable(p, floor) : m_w.onDeck(p, floor);
      if (!ok) return false;
    }
    return true;
  }

  // A deck or ramp surface hanging over the box lower than a car needs.
  bool lowCeiling(const PlanBox& box, int floor) const {
    // The 0.3 m margin keeps the floor's own deck, and the foot of a ramp leaving it, from
    // counting as a ceiling. With the floor at 0, a surface at 2.0 m is too low, while one at 2.2
    // m passes.
    const float base = floorY(floor);
    for (auto p : samples(box)) {
      for (const auto& d : m_w.decks)
        if (d.y > base + 0.3f && d.y < base + kClearHeight && p.x >= d.min.x && p.x <= d.max.x && p.y >= d.min.y &&
            p.y <= d.max.y)
          return true;
      for (const auto& r : m_w.ramps) {
        // heightAt() is meant for points inside the ramp, so points outside its rectangle are
        // skipped first.
        if (p.x < r.min.x || p.x > r.max.x || p.y < r.min.y || p.y > r.max.y) continue;
        const float h = r.heightAt(p);
        if (h > base + 0.3f && h < base + kClearHeight) return true;
      }
    }
    return false;
  }

  // The name of the first wall, pillar or course obstacle the box overlaps, or empty.
  std::string blockedBy(const PlanBox& box, int floor, const std::string& self) const {
    // Car park solids are tried before the course's own obstacles, so a box that touches both is
    // reported against the solid.
    for (const auto& s : m_w.solids) {
      if (!standsOn(s, floor)) continue;
      if (overlaps(box, {glm::vec2(s.center.x, s.center.z), glm::vec2(s.size.x, s.size.z) * 0.5f, s.yaw}))
        return s.name.empty() ? "a wall" : s.name;
    }
    // `self` is compared with the names courseObstacles() makes, so the two must keep the same
    // spelling, such as "objects[3]".
    for (const auto& o : courseObstacles(m_c))
      if (o.floor == floor && o.field != self && overlaps(box, o.box)) return o.field;
    return {};
  }

  // With the floor at 0, a kerb 0.08 m high is ignored, as is a beam whose underside is at 1.7 m;
  // a wall from 0 to 2.4 m counts. worldSolidsOn() uses the same limits, so change both together.
  bool standsOn(const CourseWorld::Solid& s, int floor) const {
    const float base = floorY(floor);
    const float lo = s.center.y - s.size.y / 2;
    const float hi = s.center.y + s.size.y / 2;
    return hi > base + 0.1f && lo < base + 1.6f;
  }

  // Gives a grid of 25 points that turns with the box and includes its corners, edges and centre.
  // Neighbours lie a quarter of the box's width or length apart.
  static std::vector<glm::vec2> samples(const PlanBox& box) {
    std::vector<glm::vec2> out;
    const glm::vec2 f = planForward(box.yaw);
    // The box's right-hand side: at yaw 0 forward is (0, 1) and this is (1, 0).
    const glm::vec2 rt{f.y, -f.x};
    for (int i = 0; i <= 4; ++i)
      for (int k = 0; k <= 4; ++k) {
        const float u = -1.0f + 0.5f * static_cast<float>(i);
        const float v = -1.0f + 0.5f * static_cast<float>(k);
        out.push_back(box.center + rt * (u * box.half.x) + f * (v * box.half.y));
      }
    return out;
  }

  // Markers and bays pass `mustBeClear`, as a car has to fit there. Obstacles, arrows and waiting
  // traffic are only checked for a floor below them.
  void place(const PlanBox& box, int floor, const std::string& field, const std::string& what, bool mustBeClear) {
    // Without the floor there is no height to measure from, so the remaining tests are left out.
    if (!m_w.floorHeight(floor)) return fault(field + ".floor", fmt::format("the car park has no floor {}", floor));
    if (!overFloor(box, floor, false)) fault(field + ".at", what + " is not over a floor");
    if (!mustBeClear) return;
    const std::string hit = blockedBy(box, floor, field);
    if (!hit.empty()) fault(field + ".at", what + " overlaps " + hit);
    if (lowCeiling(box, floor)) fault(field + ".at", what + " has no clear height for a car");
  }

  void run(const std::optional<CourseStart>& start, int turnAround) {
    if (m_c.markers.size() < 4)
      fault("markers", fmt::format("{} markers; a course needs at least four (the parking place shows when three "
                                   "remain)",
                                   m_c.markers.size()));
    for (size_t i = 0; i < m_c.markers.size(); ++i)
      place(markerBox(m_c.markers[i]), m_c.markers[i].floor, fmt::format("markers[{}]", i), "the marker", true);

    // Both counts are reported against "objects" as a whole; surplus bays still go through
    // checkBay() one by one below.
    const auto bays = m_c.bays();
    if (bays.empty()) fault("objects", "missing \"ParkingPlace\"");
    if (bays.size() > 1) fault("objects", fmt::format("{} of kind \"ParkingPlace\"; a course has one", bays.size()));
    for (size_t i = 0; i < m_c.objects.size(); ++i) {
      const CourseObject& o = m_c.objects[i];
      const std::string field = fmt::format("objects[{}]", i);
      switch (o.kind) {
      case CourseObjectKind::ParkingPlace:
        checkBay(o, field, turnAround);
        break;
      case CourseObjectKind::ParkedCar:
        if (o.colour < 0 || o.colour >= kParkedCarPaints)
          fault(field + ".colour", fmt::format("must be 0..{}", kParkedCarPaints - 1));
        if (o.model < 0 || o.model >= kParkedCarModels)
          fault(field + ".model", fmt::format("must be 0..{}", kParkedCarModels - 1));
        // After its own two fields a parked car is placed just like a cone or barrier.
        [[fallthrough]];
      case CourseObjectKind::Cone:
      case CourseObjectKind::Barrier:
        // front() relies on courseObstacles() giving exactly one entry for these three kinds. A
        // new kind added here needs an entry there too, or the list is empty. The fault uses
        // `field` from this loop, since the one-object course would call it "objects[0]".
        place(courseObstacles(one(o)).front().box, o.where.floor, field, "the obstacle", false);
        break;
      case CourseObjectKind::Arrow:
        place({o.where.at, {0.6f, 1.2f}, o.yaw}, o.where.floor, field, "the arrow", false);
        break;
      }
    }
    for (size_t i = 0; i < m_c.traffic.size(); ++i) checkTraffic(m_c.traffic[i], fmt::format("traffic[{}]", i));
    if (start) checkStart(*start);
  }

  void checkBay(const CourseObject& bay, const std::string& field, int turnAround) {
    place(bayBox(bay), bay.where.floor, field, "the parking place", true);
    if (bay.heading != turnAround)
      fault(field + ".heading",
            fmt::format("the arrow shows {} but the catalogue asks \"TurnAround\" {}", bay.heading, turnAround));
    if (bay.heading != 0 && bay.heading != -1 && (bay.heading < 1 || bay.heading > 359))
      fault(field + ".heading", "must be 0, -1 or 1..359");
    // Heading 0 sets no direction for the bay, and -1 is compared as an arrow at 0 degrees.
    if (bay.heading != 0) {
      const float arrow = bay.heading < 0 ? 0.0f : static_cast<float>(bay.heading);
      // A bay may run either way along its arrow, so half turns are dropped. Arrow 90 with yaw 270
      // gives 0 and passes; arrow 0 with yaw 359.5 gives 179.5, which is 0.5 from a half turn and
      // passes; arrow 90 with yaw 0 gives 90 and fails.
      const float d = std::fmod(std::abs(arrow - bay.yaw), 180.0f);
      if (std::min(d, 180.0f - d) > 1.0f)
        fault(field + ".yaw", fmt::format("the bay runs at {} degrees, across its arrow's heading {}", bay.yaw, arrow));
    }
  }

  void checkTraffic(const CourseTraffic& t, const std::string& field) {
    const int floor = t.start.floor;
    place({t.start.at, kTrafficHalf, t.yaw}, floor, field + ".start", "the traffic car", false);
    if (t.colour < 0 || t.colour > 3) fault(field + ".colour", "must be 0..3");
    glm::vec2 prev = t.start.at;
    for (size_t k = 0; k < t.route.size(); ++k) {
      const glm::vec2 p = t.route[k];
      const float len = glm::length(p - prev);
      // A 3.2 m leg gets 6 steps of about 0.53 m. The minimum of one keeps a repeated waypoint
      // from dividing by zero.
      const int steps = std::max(1, static_cast<int>(len / 0.5f));
      for (int s = 1; s <= steps; ++s) {
        const glm::vec2 q = prev + (p - prev) * (static_cast<float>(s) / static_cast<float>(steps));
        if (!m_w.drivable(q, floor)) {
          fault(fmt::format("{}.route[{}]", field, k),
                fmt::format("the route leaves floor {} near ({:.1f}, {:.1f})", floor, q.x, q.y));
          // Ends this leg only, so a leg gives at most one fault and the next is still tested from
          // its own first waypoint.
          break;
        }
      }
      prev = p;
    }
    // The trigger has no yaw, so its box stays in line with the plan axes.
    if (t.trigger && !overFloor({*t.trigger, t.triggerSize * 0.5f, 0.0f}, t.triggerFloorOrStart(), true))
      fault(field + ".trigger", "the start trigger is not over a floor");
  }

  void checkStart(const CourseStart& s) {
    // The start spot carries no floor number; it is worked out from the height, and the tests
    // below depend on it.
    const auto floor = m_w.floorAt(s.position.y);
    const glm::vec2 at{s.position.x, s.position.z};
    if (!floor || !overFloor({at, {0.9f, 2.1f}, s.yaw}, *floor, false)) {
      fault("(start spot)", fmt::format("the start spot ({:.2f}, {:.2f}, {:.2f}) is not over a floor", s.position.x,
                                        s.position.y, s.position.z));
      return;
    }
    if (m_c.markers.empty()) return;
    const CoursePoint& first = m_c.markers.front();
    const glm::vec2 to = first.at - at;
    // A marker this close has no useful direction, and normalizing a zero vector would give no
    // valid number.
    if (glm::length(to) > 0.5f) {
      // For unit vectors the dot product is the cosine, so smaller means further off. Facing +z
      // with the marker 3 m ahead and 6 m to the side gives 0.45, under the limit of 0.5, and is
      // reported as 63 degrees. The clamp keeps rounding from pushing acos out of its range.
      const float cosAngle = glm::dot(glm::normalize(to), planForward(s.yaw));
      if (cosAngle < std::cos(glm::radians(60.0f)))
        fault("markers[0].at", fmt::format("the first marker is {:.0f} degrees off the start heading {}",
                                           glm::degrees(std::acos(std::clamp(cosAngle, -1.0f, 1.0f))), s.yaw));
    }
    const std::string hit = blockedBy({at, {0.9f, 2.1f}, s.yaw}, *floor, "(start spot)");
    if (!hit.empty()) fault("(start spot)", "the start spot overlaps " + hit);
  }

  // Wraps a copy of one object so that courseObstacles() can size it alone.
  Course one(const CourseObject& o) const {
    Course c;
    c.objects.push_back(o);
    return c;
  }

private:
  const Course& m_c;
  const CourseWorld& m_w;
  std::vector<std::string>& m_faults;
};

} // namespace

// Names carry the index in the course, not in the result: with a bay first and a cone second, the
// cone is entry 0 but is called "objects[1]".
std::vector<CourseObstacle> courseObstacles(const Course& course) {
  std::vector<CourseObstacle> out;
  for (size_t i = 0; i < course.objects.size(); ++i) {
    const CourseObject& o = course.objects[i];
    const std::string field = fmt::format("objects[{}]", i);
    switch (o.kind) {
    case CourseObjectKind::ParkedCar:
      out.push_back({{o.where.at, parkedCarSize(o.model) * 0.5f, o.yaw}, o.where.floor, field});
      break;
    case CourseObjectKind::Cone:
      // A square around the cone's circle, so yaw makes no difference.
      out.push_back({{o.where.at, glm::vec2(kConeRadius), 0.0f}, o.where.floor, field});
      break;
    case CourseObjectKind::Barrier:
      out.push_back({{o.where.at, {o.length / 2, kBarrierDepth / 2}, o.yaw}, o.where.floor, field});
      break;
    case CourseObjectKind::ParkingPlace:
    case CourseObjectKind::Arrow:
      break;
    }
  }
  for (size_t i = 0; i < course.traffic.size(); ++i) {
    const CourseTraffic& t = course.traffic[i];
    out.push_back({{t.start.at, kTrafficHalf, t.yaw}, t.start.floor, fmt::format("traffic[{}]", i)});
  }
  return out;
}

std::vector<PlanBox> worldSolidsOn(const CourseWorld& world, int floor) {
  std::vector<PlanBox> out;
  const float base = world.floorHeight(floor).value_or(0.0f);
  for (const auto& s : world.solids) {
    const float lo = s.center.y - s.size.y / 2;
    const float hi = s.center.y + s.size.y / 2;
    if (hi > base + 0.1f && lo < base + 1.6f)
      out.push_back({glm::vec2(s.center.x, s.center.z), glm::vec2(s.size.x, s.size.z) * 0.5f, s.yaw});
  }
  return out;
}

std::optional<PlanBox> trafficRestingBox(const CourseTraffic& t) {
  if (t.loop || t.route.empty()) return std::nullopt;
  const glm::vec2 last = t.route.back();
  // With a single waypoint the last leg begins at the start position.
  const glm::vec2 before = t.route.size() > 1 ? t.route[t.route.size() - 2] : t.start.at;
  const glm::vec2 leg = last - before;
  // A leg under a centimetre has no direction to speak of, so the starting yaw is used.
  const glm::vec2 along = glm::length(leg) > 0.01f ? glm::normalize(leg) : planForward(t.yaw);
  // Reached at the reach, then a full brake from car-park speed stops it within about a metre and a half.
  constexpr float kBraking = 1.5f;
  // The car's centre may stop anywhere from the full reach to 1.5 m nearer the waypoint. The box
  // is centred on that stretch and lengthened by 0.75 m at both ends to cover it.
  const glm::vec2 middle = last - along * (kTrafficReach - kBraking / 2);
  return PlanBox{middle, {kTrafficHalf.x, kTrafficHalf.y + kBraking / 2}, glm::degrees(std::atan2(along.x, along.y))};
}

PlanBox markerBox(const CoursePoint& marker) { return {marker.at, glm::vec2(kMarkerTriggerSize / 2), 0.0f}; }

PlanBox bayBox(const CourseObject& bay) { return {bay.where.at, kBaySize * 0.5f, bay.yaw}; }

std::vector<std::string> validateCourse(const Course& course, const CourseWorld& world,
                                        const std::optional<CourseStart>& start, int turnAround) {
  std::vector<std::string> faults;
  Checker(course, world, faults).run(start, turnAround);
  return faults;
}

} // namespace world
