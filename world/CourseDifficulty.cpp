/*
 * Measures how much free floor a car standing square in a course's first bay has on each of its
 * four sides. It gathers the boxes of obstacles and pillars on that floor, then searches each side
 * for the longest strip that touches none of them.
 */
#include "world/CourseDifficulty.h"

#include "world/CourseValidator.h"

#include <cmath>
#include <vector>

namespace world {

BayRoom bayRoom(const Course& course, const CourseWorld& world, glm::vec2 size) {
  BayRoom room;
  const auto bays = course.bays();
  // A course without a bay reports zero room on every side.
  if (bays.empty()) return room;
  const CourseObject& bay = *bays.front();
  const int floor = bay.where.floor;
  std::vector<PlanBox> solid;
  for (const auto& o : courseObstacles(course))
    if (o.floor == floor) solid.push_back(o.box);
  const float base = world.floorHeight(floor).value_or(0.0f);
  // A pillar counts if it reaches into the band from 0.1 to 1.6 m above this floor.
  for (const auto& s : world.solids)
    if (s.name.rfind("pillar", 0) == 0 && s.center.y + s.size.y / 2 > base + 0.1f && s.center.y - s.size.y / 2 < base + 1.6f)
      solid.push_back({{s.center.x, s.center.z}, glm::vec2(s.size.x, s.size.z) * 0.5f, s.yaw});
  const glm::vec2 forward = planForward(bay.yaw);
  const glm::vec2 right{forward.y, -forward.x};
  // The widest free strip along one face of the car: `dir` points out of that face, `along` is the face's half length.
  const auto strip = [&](glm::vec2 dir, float fromCentre, float along) {
    const auto clear = [&](float d) {
      const PlanBox s{bay.where.at + dir * (fromCentre + d / 2), {along, d / 2}, glm::degrees(std::atan2(dir.x, dir.y))};
      for (const auto& b : solid)
        if (overlaps(s, b)) return false;
      return true;
    };
    float lo = 0.0f, hi = kBayRoomCap;
    if (clear(hi)) return hi;
    // Twelve halvings of 2 m leave a step of about 0.5 mm, finer than the centimetre rounded to
    // below. `lo` moves only to depths found clear.
    for (int i = 0; i < 12; ++i) {
      const float mid = (lo + hi) / 2;
      (clear(mid) ? lo : hi) = mid;
    }
    return std::round(lo * 100.0f) / 100.0f;
  };
  room.right = strip(right, size.x / 2, size.y / 2);
  room.left = strip(-right, size.x / 2, size.y / 2);
  room.ahead = strip(forward, size.y / 2, size.x / 2);
  room.behind = strip(-forward, size.y / 2, size.x / 2);
  return room;
}

} // namespace world
