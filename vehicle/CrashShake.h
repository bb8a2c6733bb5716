#pragma once
// A bump the player feels: on the car, each hit above a few km/h gives the
// chase camera that follows the car a short, small shake, stronger for a
// harder hit. The car's crash sound is CarSound's.
#include "engine/core/Behaviour.h"

#include <glm/glm.hpp>

namespace engine {
class RigidBody;
}

namespace vehicle {

struct CrashShakeSettings {
  /// Impact speed into the obstacle (m/s) that shakes at all (5 km/h), and at full strength (30 km/h).
  float minSpeed = 1.4f;
  float fullSpeed = 8.3f;
};

class CrashShake : public engine::Behaviour {
public:
  CrashShakeSettings settings;

  /// Shakes given so far (tests).
  int shakes() const { return m_shakes; }

  void fixedUpdate() override;
  void onCollisionEnter(const engine::ContactInfo& other) override;

private:
  engine::RigidBody* m_body = nullptr;
  glm::vec3 m_velocityBefore{0.0f}; // the car's velocity before this physics step
  int m_shakes = 0;
};

} // namespace vehicle
