#pragma once
// The scene both physics benches build, so our world and plain Bullet's are
// timed on the same ground, barriers, car grid and driving: a 4,000 m ground,
// 200 static barriers, and cars that each drive a small circle in their own
// 40 m cell, held at a walking pace, so none leaves the ground or meets another
// car or a barrier however many frames run.
#include <glm/glm.hpp>

#include <cmath>

namespace physics_bench {

constexpr float kCell = 40.0f;         // between the start points of two cars (m)
constexpr float kGroundSize = 4000.0f; // m, 1 m thick, top at y = 0
constexpr int kBarriers = 200;         // 2 x 1 x 0.3 m static boxes
constexpr glm::vec3 kBarrierSize{2.0f, 1.0f, 0.3f};
constexpr float kSteerDegrees = 18.0f; // front wheels, to the right: a circle of about 8 m radius
constexpr float kCruise = 5.0f;        // m/s; drive is cut above it
constexpr float kFrame = 1.0f / 60.0f;

/// Cars per side of the square grid holding n cars.
inline int gridSide(int n) { return static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n)))); }

/// Where car i of n starts (facing +z); cell corners are multiples of kCell.
inline glm::vec3 carStart(int i, int n) {
  const int side = gridSide(n);
  return {static_cast<float>(i % side - side / 2) * kCell, 0.0f, static_cast<float>(i / side - side / 2) * kCell};
}

/// Barrier i sits at the middle of a cell, clear of every car's circle.
inline glm::vec3 barrierPosition(int i) {
  return {static_cast<float>(i % 20 - 10) * kCell + kCell / 2, 0.5f,
          static_cast<float>(i / 20 - 5) * kCell + kCell / 2};
}

/// A car still does what the bench names: on the ground, within its cell.
inline bool stillInCell(glm::vec3 pos, glm::vec3 start) {
  const glm::vec2 d{pos.x - start.x, pos.z - start.z};
  return glm::length(d) < kCell / 2 && pos.y > -0.3f && pos.y < 1.5f;
}

/// Frames timed per run: more for few cars, so each run lasts long enough to measure.
inline long framesFor(int cars) { return cars <= 1 ? 6000 : cars <= 20 ? 3000 : cars <= 100 ? 1200 : 600; }

} // namespace physics_bench
