/*
 * Registers a collider with the physics system while it is enabled, and passes property changes on
 * as rebuild requests. Values set before registration are just stored.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {

void Collider::onEnable() { PhysicsSystem::of(engine()).addCollider(*this); }

void Collider::onDisable() {
  // Unlike of(), this lookup adds no system when there is none.
  if (auto* s = engine().system<PhysicsSystem>()) s->removeCollider(*this);
}

void Collider::markShapeDirty() {
  // Constructors set values before the collider is attached to anything.
  if (m_registered) PhysicsSystem::of(engine()).markDirty(*this);
}

void Collider::setCenter(glm::vec3 c) {
  m_center = c;
  markShapeDirty();
}

void Collider::setTrigger(bool trigger) {
  if (trigger == m_isTrigger) return;
  m_isTrigger = trigger;
  markShapeDirty();
}

void Collider::setFriction(float f) {
  // Only negatives are raised to 0; 1.5 stays 1.5.
  m_friction = f < 0.0f ? 0.0f : f;
  markShapeDirty();
}

void Collider::setRestitution(float r) {
  m_restitution = r < 0.0f ? 0.0f : (r > 1.0f ? 1.0f : r);
  markShapeDirty();
}

int Collider::layer() const { return gameObject().layer(); }

} // namespace engine
