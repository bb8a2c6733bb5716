#include "world/CourseFill.h"

#include "world/CarParkLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace world {
namespace {

// A box that must stay clear of filled cars, with the room kept from it.
struct Keep {
  PlanBox box;
  int floor;
  float room;
};

// Numbers drawn from the seed, the bay and what is being chosen, so one bay's
// car does not change when another bay's rule does.
float draw(int seed, int floor, int id, int what) {
  uint64_t x = (static_cast<uint64_t>(static_cast<uint32_t>(seed)) * 0x9E3779B97F4A7C15ull) ^
               (static_cast<uint64_t>(floor * 131 + id) << 20) ^ static_cast<uint64_t>(what);
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  x ^= x >> 31;
  return static_cast<float>(x >> 40) / static_cast<float>(1ull << 24);
}

PlanBox grown(PlanBox b, float by) {
  b.half += glm::vec2(by);
  return b;
}

// A box covering the straight drive from a to b, `half` to each side.
PlanBox leg(glm::vec2 a, glm::vec2 b, float half) {
  const glm::vec2 d = b - a;
  const float len = glm::length(d);
  const float yaw = len > 1e-3f ? glm::degrees(std::atan2(d.x, d.y)) : 0.0f;
  return {(a + b) * 0.5f, {half, len / 2 + half}, yaw};
}

std::vector<Keep> storyRoom(const Course& c, const std::optional<CourseStart>& start) {
  std::vector<Keep> keep;
  for (const auto& m : c.markers) keep.push_back({markerBox(m), m.floor, kFillMarkerRoom});
  for (const auto& o : courseObstacles(c)) keep.push_back({o.box, o.floor, kFillCarGap});
  // The route a course tells: from the start past each marker into the bay, straight.
  std::vector<CoursePoint> points;
  if (start) {
    const int floor = carpark::nearestFloor(start->position.y) + 1;
    const glm::vec2 at{start->position.x, start->position.z};
    keep.push_back({{at, {0.9f, 2.1f}, start->yaw}, floor, 0.6f});
    // And room behind it for the chase camera, so the level does not open on a parked car's roof.
    keep.push_back({{at - planForward(start->yaw) * 4.5f, {1.0f, 2.5f}, start->yaw}, floor, 0.0f});
    points.push_back({at, floor});
  }
  points.insert(points.end(), c.markers.begin(), c.markers.end());
  for (const CourseObject* bay : c.bays()) {
    // Beside the bay a car may stand close; past its ends (the bay behind, across a pillar line) a car
    // needs room to swing its nose in and to stop a little long.
    PlanBox room = bayBox(*bay);
    room.half.y += 1.0f;
    keep.push_back({room, bay->where.floor, 0.2f});
    points.push_back(bay->where);
  }
  for (size_t i = 1; i < points.size(); ++i)
    if (points[i].floor == points[i - 1].floor)
      keep.push_back({leg(points[i - 1].at, points[i].at, 0.9f), points[i].floor, kFillLegRoom});
  for (const auto& t : c.traffic) {
    glm::vec2 prev = t.start.at;
    for (const glm::vec2 p : t.route) {
      keep.push_back({leg(prev, p, 0.9f), t.start.floor, 0.4f});
      prev = p;
    }
    if (t.trigger) keep.push_back({{*t.trigger, t.triggerSize * 0.5f, 0.0f}, t.triggerFloorOrStart(), 0.0f});
  }
  // The lanes and the ramps' mouths are for driving, on every floor.
  const auto rect = [](const carpark::Rect& r) {
    return PlanBox{{r.centerX(), r.centerZ()}, {(r.x1 - r.x0) / 2, (r.z1 - r.z0) / 2}, 0.0f};
  };
  for (int floor = 1; floor <= carpark::kFloors; ++floor) {
    for (const auto& lane : carpark::kLanes) keep.push_back({rect(lane.area), floor, 0.0f});
    for (const auto& mouth : {carpark::kWestLanding, carpark::kEastLanding}) keep.push_back({rect(mouth), floor, 0.0f});
  }
  return keep;
}

bool kept(const CourseFill& fill, int floor, int id) {
  return std::any_of(fill.keepEmpty.begin(), fill.keepEmpty.end(),
                     [&](const CourseFill::Bay& b) { return b.floor == floor && b.id == id; });
}

std::vector<int> fillFloors(const Course& c) {
  std::vector<int> floors = c.fill->floors;
  if (floors.empty()) {
    for (const auto& m : c.markers) floors.push_back(m.floor);
    for (const CourseObject* bay : c.bays()) floors.push_back(bay->where.floor);
  }
  std::sort(floors.begin(), floors.end());
  floors.erase(std::unique(floors.begin(), floors.end()), floors.end());
  return floors;
}

// The car parked in a bay: how it stands there, before anything is checked.
CourseObject carIn(const carpark::Bay& bay, const CourseFill& fill, int floor, bool plain) {
  const auto u = [&](int what) { return draw(fill.seed, floor, bay.id, what); };
  CourseObject car;
  car.kind = CourseObjectKind::ParkedCar;
  car.filled = true;
  const float m = u(1);
  car.model = m < 0.03f ? 3 : m < 0.30f ? 1 : m < 0.52f ? 2 : 0;
  car.colour = std::min(kParkedCarPaints - 1, static_cast<int>(u(2) * kParkedCarPaints));
  const glm::vec2 size = parkedCarSize(car.model);
  const bool backIn = u(3) < 0.3f;
  // The bay's back is on the pillar line; a car stops a little short of it.
  const bool westSide = bay.noseInYaw == 90.0f;
  const float line = westSide ? bay.area.x1 : bay.area.x0;
  // Short cars stop short of the line at the back, the longest nearly on it; none reaches into the aisle.
  const float slack = std::max(0.0f, carpark::kBayDepth - size.y - 0.15f);
  const float toBack = size.y / 2 + 0.05f + std::min(0.35f, slack) * u(4);
  const float x = line + (westSide ? -toBack : toBack);
  float z = bay.area.centerZ();
  float yaw = bay.noseInYaw + (backIn ? 180.0f : 0.0f);
  if (!plain) {
    z += (u(5) - 0.5f) * 0.2f;
    yaw += (u(6) - 0.5f) * 2.0f;
    if (u(7) < 0.12f) yaw += (u(8) < 0.5f ? -1.0f : 1.0f) * (3.0f + 2.0f * u(9)); // crooked
    if (u(10) < 0.08f) z += (u(11) < 0.5f ? -1.0f : 1.0f) * 0.42f;                // over a line
  }
  car.where = {{x, z}, floor};
  car.yaw = std::fmod(yaw + 360.0f, 360.0f);
  return car;
}

} // namespace

std::vector<CourseObject> filledParkedCars(const Course& course, const std::optional<CourseStart>& start) {
  std::vector<CourseObject> cars;
  if (!course.fill || course.fill->share <= 0.0f) return cars;
  const CourseFill& fill = *course.fill;
  const std::vector<Keep> keep = storyRoom(course, start);
  for (const int floor : fillFloors(course)) {
    for (int i = 0; i < carpark::bayCount(floor - 1); ++i) {
      const carpark::Bay bay = carpark::bay(floor - 1, i);
      if (draw(fill.seed, floor, bay.id, 0) >= fill.share || kept(fill, floor, bay.id)) continue;
      // A car that would stand crooked or over a line into anything stands straight instead.
      for (const bool plain : {false, true}) {
        const CourseObject car = carIn(bay, fill, floor, plain);
        const PlanBox box{car.where.at, parkedCarSize(car.model) * 0.5f, car.yaw};
        const bool clear =
            carpark::rectClear(floor - 1, box.center.x, box.center.y, box.yaw, box.half.x, box.half.y, 0.05f) &&
            std::none_of(keep.begin(), keep.end(),
                         [&](const Keep& k) { return k.floor == floor && overlaps(grown(box, k.room), k.box); }) &&
            std::none_of(cars.begin(), cars.end(), [&](const CourseObject& o) {
              return o.where.floor == floor &&
                     overlaps(grown(box, kFillCarGap), {o.where.at, parkedCarSize(o.model) * 0.5f, o.yaw});
            });
        if (!clear) continue;
        cars.push_back(car);
        break;
      }
    }
  }
  return cars;
}

void applyCourseFill(Course& course, const std::optional<CourseStart>& start) {
  if (std::any_of(course.objects.begin(), course.objects.end(), [](const CourseObject& o) { return o.filled; }))
    return;
  auto cars = filledParkedCars(course, start);
  course.objects.insert(course.objects.end(), cars.begin(), cars.end());
}

} // namespace world
