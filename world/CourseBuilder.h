#pragma once
// The thirty courses in the course scene: read and checked from their files,
// then built as the obstacle groups "ObstaclePoint0".."ObstaclePoint29" and
// the checkpoint groups "AllCheckPoint0".."AllCheckPoint29", all inactive
// until the level controller activates its own pair.
#include "state/GameConstants.h"
#include "world/Course.h"
#include "world/CourseValidator.h"
#include "world/CourseWorld.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Engine;
class GameObject;
} // namespace engine

namespace world {

inline constexpr int kCourseCount = state::kCourses;

struct CourseEntry {
  /// The course, when its file could be read; it may still have faults, and is built only without.
  std::optional<Course> course;
  std::vector<std::string> faults;
};

using CourseSet = std::array<CourseEntry, kCourseCount>;
/// The player car's start spot of a mode and level, or nothing.
using StartSpotLookup = std::function<std::optional<CourseStart>(int mode, int level)>;

/// Reads and checks the thirty courses of a folder (course-M-LL.json).
CourseSet loadCourses(const std::string& dir, const CourseWorld& world, const StartSpotLookup& startSpot);
/// Writes the faults of every broken course to the log, one block per course; returns how many were broken.
int logCourseFaults(const CourseSet& set);

/// Builds one course's two groups, inactive (an empty course builds empty groups).
void buildCourseGroups(engine::Engine& e, const CourseWorld& world, int index, const Course* course);
/// Builds all thirty courses' groups; a course with faults builds empty groups.
void buildCourses(engine::Engine& e, const CourseWorld& world, const CourseSet& set);

/// The shipped courses on the car park: read and checked once a run (a broken course logs its
/// faults then and builds empty groups, so its level has nothing to drive to), then all thirty
/// groups built. Returns how many courses were broken.
int buildShippedCourses(engine::Engine& e);

/// Names of the groups of a course index.
std::string obstacleGroupName(int index);
std::string checkPointGroupName(int index);

} // namespace world
