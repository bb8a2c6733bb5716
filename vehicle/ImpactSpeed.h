#pragma once
// How hard the car ran into something, for the crash sound and shake. The
// physics reports a contact after its solver has already stopped the car, so
// its relative velocity reads near zero even for a hit at 40 km/h: the speed
// the car had before that step, into the contact, is what tells a crash.
#include "engine/physics/ContactInfo.h"
#include "engine/physics/RigidBody.h"

#include <algorithm>
#include <cmath>

namespace vehicle {

/// Closing speed (m/s, >= 0) of a contact, from our velocity before the step that found it.
inline float impactSpeed(const engine::ContactInfo& contact, glm::vec3 ownVelocityBefore) {
  const glm::vec3 other = contact.rigidBody ? contact.rigidBody->velocity() : glm::vec3(0.0f);
  // The normal points from the other collider towards ours: closing is against it.
  const float before = -glm::dot(ownVelocityBefore - other, contact.normal);
  const float after = std::abs(glm::dot(contact.relativeVelocity, contact.normal));
  const float speed = std::max(before, after);
  return std::isfinite(speed) ? speed : 0.0f;
}

} // namespace vehicle
