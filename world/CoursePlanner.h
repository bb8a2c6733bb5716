#pragma once
// A rough route through a course for its checks and its map: a grid over
// every floor of the car park, obstacles grown by half the widest car plus
// a side clearance, ramps joining floors where their surface meets the deck,
// and shortest paths from the start spot past each marker in order into the
// bay. It proves every marker and the bay can be reached through gaps wide
// enough for every car, and measures the route; it knows nothing of
// turning circles, so the length is a lower bound of what a driver covers.
#include "world/Course.h"
#include "world/CourseValidator.h"
#include "world/CourseWorld.h"

#include <string>
#include <vector>

namespace world {

struct CourseRoutePoint {
  glm::vec2 at;
  int floor;
};

struct CourseRoute {
  /// One leg per marker, then one into the bay; empty legs where unreachable.
  std::vector<std::vector<CourseRoutePoint>> legs;
  /// Length of each leg (m).
  std::vector<float> legLengths;
  /// What could not be reached ("markers[2]", "objects[0]"); empty when all could.
  std::vector<std::string> unreachable;
  float length() const;
};

struct CoursePlannerSettings {
  float cell = 0.25f;              // grid spacing (m)
  float clearance = 0.89f + 0.45f; // half the widest car (1.78 m) and what it keeps from each side (m)
  float maxStep = 0.35f;           // height two neighbouring cells may differ by (m)
};

/// Plans the course's route from the start spot.
CourseRoute planCourseRoute(const Course& course, const CourseWorld& world, const CourseStart& start,
                            const CoursePlannerSettings& settings = {});

} // namespace world
