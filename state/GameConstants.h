#pragma once
// The numbers of the game every layer shares: three modes of ten levels
// (thirty courses, each with its groups, start spot and catalogue row), five
// sub-modes, the player car models, the course index of a mode and level, and the headings that
// count as parked the way "TurnAround" asks.
namespace state {

inline constexpr int kModes = 3;
inline constexpr int kLevelsPerMode = 10;
inline constexpr int kCourses = kModes * kLevelsPerMode;
inline constexpr int kSubModes = 5;
/// Player car models ("My_Car" 0..2); each is one row of world/CarModels.cpp.
inline constexpr int kPlayerCars = 3;

/// Whether a mode and level name one of the courses.
constexpr bool isCourse(int mode, int level) {
  return mode >= 1 && mode <= kModes && level >= 1 && level <= kLevelsPerMode;
}
/// The index 0..29 of a course: mode by mode, level by level (1-1 is 0, 3-10 is 29).
constexpr int courseIndex(int mode, int level) { return kLevelsPerMode * (mode - 1) + (level - 1); }

/// A positive "TurnAround" is met by a yaw strictly within this many degrees of it.
inline constexpr int kParkHeadingWindow = 20;
/// A negative one (north) by a yaw within this many degrees of 0 either way.
inline constexpr int kParkNorthWindow = 30;

} // namespace state
