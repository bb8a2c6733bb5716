/*
 * Moves pose samples between a car and three parallel rings. All three are pushed and popped
 * together, so one index names the same moment in each. PoseRings holds references, so a copy
 * still changes the recorder's own rings.
 */
#include "playarea/RecorderSteps.h"

#include "engine/core/Transform.h"
#include "engine/physics/RigidBody.h"

namespace recorder {

void appendPose(PoseRings rings, const engine::Transform& car, const engine::RigidBody* body) {
  rings.position.push_back(car.position());
  rings.rotation.push_back(car.eulerAngles());
  rings.velocity.push_back(body ? body->velocity() : glm::vec3(0.0f));
}

void dropOldestPose(PoseRings rings) {
  rings.position.pop_front();
  rings.rotation.pop_front();
  rings.velocity.pop_front();
}

bool applyPose(PoseRings rings, int i, engine::Transform* car, engine::RigidBody* body) {
  // Checking one ring is enough, since all three have equal length.
  if (!car || i < 0 || i >= rings.position.count()) return false;
  const auto at = static_cast<std::size_t>(i);
  car->setPosition(rings.position[at]);
  car->setEulerAngles(rings.rotation[at]);
  if (body) body->setVelocity(rings.velocity[at]);
  return true;
}

} // namespace recorder
