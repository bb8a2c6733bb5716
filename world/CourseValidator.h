#pragma once
// Checks a course that was read against the car park, its start spot and
// the level catalogue. Every fault names the file, the course and the field.
#include "world/Course.h"
#include "world/CourseWorld.h"

#include <optional>
#include <string>
#include <vector>

namespace world {

/// Where the level puts the player car, and its yaw.
struct CourseStart {
  glm::vec3 position{0.0f};
  float yaw = 0.0f;
};

/// A solid thing of the course on the plan: parked car, cone, barrier, or a waiting traffic car.
struct CourseObstacle {
  PlanBox box;
  int floor = 1;
  std::string field; // "objects[3]" or "traffic[0]"
};

/// The course's own obstacles on the plan.
std::vector<CourseObstacle> courseObstacles(const Course& course);
/// The car park's solids that stand in the way on a floor (between 0.1 and 1.6 m above it).
std::vector<PlanBox> worldSolidsOn(const CourseWorld& world, int floor);

/// Where a traffic car whose route does not loop comes to rest for good: short of the last waypoint, which
/// counts as reached from the traffic's reach, facing along the last leg, with room for its braking. Nothing
/// for a looping route, which never rests.
std::optional<PlanBox> trafficRestingBox(const CourseTraffic& traffic);

/// The footprint of a marker's trigger, and of a bay.
PlanBox markerBox(const CoursePoint& marker);
PlanBox bayBox(const CourseObject& bay);

/// Every fault of the course: counts, heading, and each marker, bay, obstacle,
/// traffic route and start spot against the floors, walls and obstacles.
/// `turnAround` is the catalogue's "TurnAround" for the course's mode and level.
std::vector<std::string> validateCourse(const Course& course, const CourseWorld& world,
                                        const std::optional<CourseStart>& start, int turnAround);

} // namespace world
