/*
 * Turns collisions of this car into camera shakes, using the velocity fixedUpdate() saved before
 * the solver changed it.
 */
#include "vehicle/CrashShake.h"

#include "engine/core/Engine.h"
#include "engine/physics/ContactInfo.h"
#include "vehicle/ChaseCamera.h"
#include "vehicle/ImpactSpeed.h"

#include <algorithm>
#include <cmath>

namespace vehicle {

void CrashShake::fixedUpdate() {
  if (!m_body) m_body = gameObject().getComponent<engine::RigidBody>();
  m_velocityBefore = m_body ? m_body->velocity() : glm::vec3(0.0f);
}

void CrashShake::onCollisionEnter(const engine::ContactInfo& other) {
  const float impact = impactSpeed(other, m_velocityBefore);
  if (!std::isfinite(impact) || impact < settings.minSpeed) return;
  auto* chase = engine().findObjectOfType<ChaseCamera>();
  // Other cars' bumps must not shake a view that follows someone else.
  if (!chase || chase->target() != &transform()) return;
  const float span = std::max(settings.fullSpeed - settings.minSpeed, 0.1f);
  // With the defaults, 1.4 m/s gives 0.3, 4.85 gives 0.65, and 8.3 or more gives 1.
  chase->shake(0.3f + 0.7f * std::clamp((impact - settings.minSpeed) / span, 0.0f, 1.0f));
  ++m_shakes;
}

} // namespace vehicle
