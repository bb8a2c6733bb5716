#pragma once
// Parking sensors, as on a real car: points across each bumper measure the
// distance to the nearest obstacle (a parked or traffic car, a wall, a pillar,
// a cone or barrier) up to two metres. Markers, the bay and the floor never
// count: the sensors help a player see what the car could hit, nothing more.
#include <glm/glm.hpp>

namespace engine {
class GameObject;
class PhysicsSystem;
struct RaycastHit;
} // namespace engine

namespace sensors {

/// Farthest distance the sensors report (m).
inline constexpr float kRange = 2.0f;
/// Upper edges of the bands 1..4 (m): an obstacle within 2 m is band 1, within 0.3 m band 4.
inline constexpr float kBandEdges[4] = {2.0f, 1.0f, 0.5f, 0.3f};

/// Nearest obstacle ahead of the front bumper and behind the rear one (m); negative when none is in range.
struct Reading {
  float front = -1.0f;
  float rear = -1.0f;
  /// The nearer of the two, or negative when neither sees anything.
  float nearest() const;
};

/// The car's body box in its own frame, as its collider gives it.
struct BodyBox {
  glm::vec3 size{1.7f, 1.1f, 3.9f};
  glm::vec3 center{0.0f, 0.85f, 0.0f};
};

/// 0 when nothing is within range (or the distance is negative), else the band 1..4.
int band(float distance);

/// Whether a ray's hit is something the sensors warn about (not a trigger, not the car itself,
/// not the bay, not ground the car could stand on).
bool counts(const engine::RaycastHit& hit, const engine::GameObject& car);

/// Measures from the car's bumpers: four points on each, the outer two looking out at the corners.
Reading measure(const engine::PhysicsSystem& physics, const engine::GameObject& car, const BodyBox& body);

/// The car's body box from its first box collider (the default box when it has none).
BodyBox bodyOf(const engine::GameObject& car);

} // namespace sensors
