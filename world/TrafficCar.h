#pragma once
// One traffic car as every course scene builds it: the car model, its centre
// of mass marker, the trigger ahead of its bumper that stops it for whatever
// is in its way, and its driver tuned for car-park speeds.
#include <glm/glm.hpp>

#include <string>

namespace engine {
class Engine;
class Transform;
} // namespace engine

class AICarDriving;

namespace world {

/// How near a traffic car's middle must come to a waypoint for it to count as reached (m).
inline constexpr float kTrafficReach = 4.0f;

/// Builds a traffic car tagged "AICar" under `parent` (or at the root), placed at `at`
/// with that yaw, driving the waypoints under `route`; the caller sets its loop and start.
AICarDriving& makeTrafficCar(engine::Engine& e, const std::string& name, int colour, glm::vec3 at, float yaw,
                             engine::Transform* route, engine::Transform* parent = nullptr);

} // namespace world
