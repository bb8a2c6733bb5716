#pragma once
// How much room a course's bay leaves the level's car: a car standing square
// in the middle of the bay, and the free strip beside, ahead of and behind it
// up to the nearest thing a touch of which is a crash (parked cars, cones,
// barriers, waiting traffic, pillars; walls may be brushed and do not count).
// The difficulty table reads it, and its test recomputes it from the files.
#include "world/Course.h"
#include "world/CourseWorld.h"

namespace world {

/// Room (m) round a car in the bay, capped at kBayRoomCap: left and right as seen facing the bay's yaw.
struct BayRoom {
  float left = 0.0f, right = 0.0f, ahead = 0.0f, behind = 0.0f;
  float sides() const { return left < right ? left : right; }
  float ends() const { return ahead < behind ? ahead : behind; }
};
inline constexpr float kBayRoomCap = 2.0f;

/// The room round a car of `size` (width, length) in the course's bay, to the centimetre.
BayRoom bayRoom(const Course& course, const CourseWorld& world, glm::vec2 size);

/// What the difficulty of a course is made of: its bay's room for the level's car at full size, and what the
/// autopilot's route from the start spot asks (length, changes of direction, the tightest squeeze on the way).
struct DifficultyParts {
  float sides = 0.0f;     ///< the tighter side at the bay (m)
  float ends = 0.0f;      ///< the tighter end at the bay (m)
  int reversals = 0;      ///< changes of direction
  float squeeze = 0.0f;   ///< smallest clearance from the car's body to anything along the route (m)
};
/// One number per course: a tight bay counts most (10 a metre under 1.2 m at its tighter side, 4 a metre under
/// 2 m at its tighter end, which is what a bay along a wall asks), then a squeeze under half a metre on the way
/// (5 a metre) and every change of direction (a quarter). The route's length is the target time's business.
inline float difficultyScore(const DifficultyParts& p) {
  const auto under = [](float limit, float v) { return v < limit ? limit - v : 0.0f; };
  return 10.0f * under(1.2f, p.sides) + 4.0f * under(kBayRoomCap, p.ends) + 5.0f * under(0.5f, p.squeeze) +
         0.25f * static_cast<float>(p.reversals);
}
/// The last levels of the last mode leave at most this much each side of the level's car at the bay.
inline constexpr float kHardestBayRoom = 0.45f;
inline constexpr int kHardestLevels = 2;

} // namespace world
