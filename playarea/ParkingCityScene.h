#pragma once
#include <glm/glm.hpp>

#include <string>

namespace engine {
class Engine;
class Transform;
} // namespace engine

class AICarDriving;

namespace play {
/// Builds the course scene "ParkingCity".
void buildParkingCityScene(engine::Engine& engine);
/// The course scene with the small test course at mode 1, level 1 ("ParkingCityFixture").
void buildParkingCityFixtureScene(engine::Engine& engine);
/// A traffic car (tag "AICar") that drives the waypoints under `route`, made under `parent` (null: a root).
AICarDriving& trafficCar(engine::Engine& e, const std::string& name, int colour, glm::vec3 at, float yaw,
                         engine::Transform* route, engine::Transform* parent);
} // namespace play
