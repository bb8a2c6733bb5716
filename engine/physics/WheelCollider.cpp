/*
 * Registers the wheel with the physics system while it is enabled, and answers queries from the
 * ground contact, suspension length and spin kept in its members.
 */
#include "engine/physics/WheelCollider.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsSystem.h"

#include <algorithm>
#include <cmath>

namespace engine {

void WheelCollider::onEnable() { PhysicsSystem::of(engine()).addWheel(*this); }

void WheelCollider::onDisable() {
  if (auto* s = engine().system<PhysicsSystem>()) s->removeWheel(*this);
}

bool WheelCollider::getGroundHit(WheelHit& hit) const {
  if (!m_grounded) return false;
  hit = m_hit;
  return true;
}

float WheelCollider::slip() const {
  if (!m_grounded) return 0.0f;
  // Slips of 0.3 and 0.4 combine to 0.5; larger results stop at 1.
  return std::min(std::sqrt(m_hit.forwardSlip * m_hit.forwardSlip + m_hit.sidewaysSlip * m_hit.sidewaysSlip), 1.0f);
}

void WheelCollider::getWorldPose(glm::vec3& position, glm::quat& rotation) const {
  const Transform& t = transform();
  const float scale = t.lossyScale().y;
  const glm::quat rot = t.rotation();
  const glm::vec3 up = rot * glm::vec3(0, 1, 0);
  // In the air, or before any length is known, the wheel hangs at full travel.
  const float length = m_grounded && m_lastLength >= 0.0f ? m_lastLength : m_suspensionDistance * scale;
  position = t.transformPoint(m_center) - up * length;
  // Rightmost applies first: spin about the axle, then steer, then the object's rotation.
  rotation = rot * glm::angleAxis(glm::radians(m_steerAngle), glm::vec3(0, 1, 0)) *
             glm::angleAxis(glm::radians(m_spinAngle), glm::vec3(1, 0, 0));
}

} // namespace engine
