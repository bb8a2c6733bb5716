#pragma once
// The test ground of the course scene, until the real car park is built: an
// asphalt floor with painted bays and lanes, a ramp up to a raised deck,
// walls, cones and barriers (tagged "Obstacle"), two traffic routes and the
// start trigger spot. Everything here is static scenery.
#include <glm/glm.hpp>

namespace engine {
class Engine;
class Transform;
} // namespace engine

namespace world {

struct TestGroundLayout {
  /// Where the player car starts, and its yaw in degrees.
  glm::vec3 playerStart{-8.0f, 0.05f, -16.0f};
  float playerYaw = 0.0f;
  /// Route containers: the loop round the ground, and the crossing street.
  engine::Transform* loopRoute = nullptr;
  engine::Transform* crossingRoute = nullptr;
  glm::vec3 loopCarStart{-26.0f, 0.05f, -12.0f};
  float loopCarYaw = 0.0f;
  glm::vec3 crossingCarStart{19.0f, 0.05f, 4.0f};
  float crossingCarYaw = 270.0f;
  /// The start trigger across the player's lane that launches the crossing car.
  glm::vec3 startTriggerCenter{-8.0f, 0.75f, -5.0f};
  glm::vec3 startTriggerSize{7.0f, 1.5f, 1.5f};
};

/// Builds the ground into the scene being built and says where things are.
TestGroundLayout buildTestGround(engine::Engine& engine);

} // namespace world
