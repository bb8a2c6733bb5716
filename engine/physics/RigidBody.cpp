/*
 * Holds a body's settings in members and passes them on to its Bullet body once that is in the
 * world. m_internal points to the physics system's record, and two helpers read it: liveBody gives
 * the Bullet body while it is in the world, isDynamic also demands that it is not kinematic. Mass,
 * gravity and centre of mass only mark the record dirty for the physics system, while velocities,
 * damping and forces go straight to Bullet. Without a live dynamic body, the setters still store
 * their values and the getters fall back on them or on zero.
 */
#include "engine/physics/RigidBody.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PhysicsWorldImpl.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Null without a record or while the body is out of the world. Kinematic bodies are returned too,
// so callers that need a simulated one must ask isDynamic first.
btRigidBody* liveBody(void* internal) {
  auto* rec = static_cast<BodyRec*>(internal);
  return rec && rec->inWorld ? rec->rb.get() : nullptr;
}
// Not-a-number input would spread through the whole world within a step: dropped.
bool finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// When this is true, liveBody is not null; the methods below dereference its result on that
// promise.
bool isDynamic(void* internal) {
  auto* rec = static_cast<BodyRec*>(internal);
  return rec && rec->inWorld && rec->rb && !rec->kinematic;
}
} // namespace

void RigidBody::onEnable() { PhysicsSystem::of(engine()).addBody(*this); }

void RigidBody::onDisable() {
  // Looks the system up and does nothing when there is none, unlike onEnable, which needs it.
  if (auto* s = engine().system<PhysicsSystem>()) s->removeBody(*this);
}

void RigidBody::setMass(float kg) {
  // std::max would let a not-a-number mass through, since its comparison is false. A zero mass
  // must not reach Bullet either, as it means a static body there; 0 or -5 becomes 0.001.
  if (!std::isfinite(kg)) return;
  m_mass = std::max(kg, 0.001f);
  if (m_internal) PhysicsSystem::of(engine()).markDirty(*this);
}

namespace {
/// Kinematic bodies report no motion; bodies waiting for the world keep what they had.
bool isKinematicRec(void* internal) { return internal && static_cast<BodyRec*>(internal)->kinematic; }
} // namespace

glm::vec3 RigidBody::velocity() const {
  if (isDynamic(m_internal)) return toGlm(liveBody(m_internal)->getLinearVelocity());
  return isKinematicRec(m_internal) ? glm::vec3(0.0f) : m_velocity;
}

void RigidBody::setVelocity(glm::vec3 v) {
  if (!finite(v)) return;
  // Stored whether or not the body is live, so a kinematic or waiting body keeps the value for
  // later.
  m_velocity = v;
  if (isDynamic(m_internal)) {
    liveBody(m_internal)->setLinearVelocity(toBt(v));
    // Bullet does not move a sleeping body, so without waking it the new velocity would have no
    // effect.
    liveBody(m_internal)->activate(true);
  }
}

glm::vec3 RigidBody::angularVelocity() const {
  if (isDynamic(m_internal)) return toGlm(liveBody(m_internal)->getAngularVelocity());
  return isKinematicRec(m_internal) ? glm::vec3(0.0f) : m_angularVelocity;
}

void RigidBody::setAngularVelocity(glm::vec3 w) {
  if (!finite(w)) return;
  m_angularVelocity = w;
  if (isDynamic(m_internal)) {
    liveBody(m_internal)->setAngularVelocity(toBt(w));
    liveBody(m_internal)->activate(true);
  }
}

glm::vec3 RigidBody::pointVelocity(glm::vec3 worldPoint) const {
  if (!isDynamic(m_internal)) return isKinematicRec(m_internal) ? glm::vec3(0.0f) : m_velocity;
  const btRigidBody* rb = liveBody(m_internal);
  // Bullet wants the offset from the centre of mass in world axes and returns v + w x offset: a
  // spin of (0, 2, 0) at offset (1, 0, 0) adds (0, 0, -2).
  return toGlm(rb->getVelocityInLocalPoint(toBt(worldPoint) - rb->getCenterOfMassPosition()));
}

void RigidBody::setKinematic(bool kinematic) {
  // Repeating the current state must not reach the reset below, or setKinematic(true) called twice
  // would wipe a velocity set in between.
  if (kinematic == m_kinematic) return;
  m_kinematic = kinematic;
  if (kinematic) {
    // Nothing of the old motion survives a stop; what is set while kinematic applies on release.
    m_velocity = glm::vec3(0.0f);
    m_angularVelocity = glm::vec3(0.0f);
  }
  if (m_internal) PhysicsSystem::of(engine()).kinematicChanged(*this);
}

void RigidBody::setUseGravity(bool on) {
  m_useGravity = on;
  if (m_internal) PhysicsSystem::of(engine()).markDirty(*this);
}

void RigidBody::setDrag(float d) {
  m_drag = std::max(d, 0.0f);
  // Bullet takes both dampings in one call, as fractions from 0 to 1. A drag of 3 is therefore
  // applied as 1, while drag() still returns 3.
  if (btRigidBody* rb = liveBody(m_internal)) rb->setDamping(std::min(m_drag, 1.0f), std::min(m_angularDrag, 1.0f));
}

void RigidBody::setAngularDrag(float d) {
  m_angularDrag = std::max(d, 0.0f);
  if (btRigidBody* rb = liveBody(m_internal)) rb->setDamping(std::min(m_drag, 1.0f), std::min(m_angularDrag, 1.0f));
}

void RigidBody::setCenterOfMass(glm::vec3 local) {
  if (!finite(local)) return;
  m_centerOfMass = local;
  // Tells a centre deliberately set to the origin from one that was never set.
  m_centerOfMassSet = true;
  if (m_internal) PhysicsSystem::of(engine()).markDirty(*this);
}

glm::vec3 RigidBody::worldCenterOfMass() const {
  if (const btRigidBody* rb = liveBody(m_internal)) return toGlm(rb->getCenterOfMassPosition());
  return transform().transformPoint(m_centerOfMass);
}

glm::vec3 RigidBody::inertiaTensor() const {
  const btRigidBody* rb = liveBody(m_internal);
  if (!rb || static_cast<BodyRec*>(m_internal)->kinematic) return glm::vec3(0.0f);
  const btVector3 inv = rb->getInvInertiaDiagLocal();
  // Bullet stores inverse moments, so 0.5 gives 2 kg m^2. An inverse of zero means the axis cannot
  // be turned, and is reported as 0 rather than divided by.
  return {inv.x() > 0 ? 1.0f / inv.x() : 0.0f, inv.y() > 0 ? 1.0f / inv.y() : 0.0f,
          inv.z() > 0 ? 1.0f / inv.z() : 0.0f};
}

void RigidBody::addForce(glm::vec3 force, ForceMode mode) {
  if (!finite(force)) return;
  if (!isDynamic(m_internal)) {
    // Before a record exists, continuous forces add up in m_pending. A kinematic body has a
    // record, so forces on it are ignored.
    if (!m_internal && mode == ForceMode::Force) m_pending.force += force;
    return;
  }
  btRigidBody* rb = liveBody(m_internal);
  switch (mode) {
  case ForceMode::Force:
    rb->applyCentralForce(toBt(force));
    break;
  case ForceMode::Acceleration:
    // Bullet divides by mass, so multiplying first cancels it: 10 m/s^2 on a 2 kg body is applied
    // as 20 N.
    rb->applyCentralForce(toBt(force * m_mass));
    break;
  case ForceMode::Impulse:
    rb->applyCentralImpulse(toBt(force));
    break;
  case ForceMode::VelocityChange:
    rb->applyCentralImpulse(toBt(force * m_mass));
    break;
  }
  // A zero force does not wake the body, so code that passes its input every frame still lets it
  // sleep.
  if (force != glm::vec3(0.0f)) rb->activate(true);
}

void RigidBody::addRelativeForce(glm::vec3 localForce, ForceMode mode) {
  addForce(transform().transformDirection(localForce), mode);
}

void RigidBody::addTorque(glm::vec3 torque, ForceMode mode) {
  if (!finite(torque)) return;
  if (!isDynamic(m_internal)) {
    if (!m_internal && mode == ForceMode::Force) m_pending.torque += torque;
    return;
  }
  btRigidBody* rb = liveBody(m_internal);
  btVector3 t = toBt(torque);
  if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) {
    const btMatrix3x3& invI = rb->getInvInertiaTensorWorld();
    // The rotational counterpart of multiplying by mass: the inverse of the inverse tensor is the
    // inertia itself, which Bullet's own multiplication then cancels. After this, the two modes
    // spread over the step share applyTorque and the two instant ones applyTorqueImpulse.
    t = invI.inverse() * t;
  }
  if (mode == ForceMode::Force || mode == ForceMode::Acceleration)
    rb->applyTorque(t);
  else
    rb->applyTorqueImpulse(t);
  if (torque != glm::vec3(0.0f)) rb->activate(true);
}

void RigidBody::addForceAtPosition(glm::vec3 force, glm::vec3 worldPoint, ForceMode mode) {
  if (!finite(force) || !finite(worldPoint)) return;
  if (!isDynamic(m_internal)) return;
  btRigidBody* rb = liveBody(m_internal);
  // Bullet derives the torque as offset x force: 10 N up, 1 m along +x from the centre of mass,
  // turns the body with 10 N m about +z.
  const btVector3 rel = toBt(worldPoint) - rb->getCenterOfMassPosition();
  switch (mode) {
  case ForceMode::Force:
    rb->applyForce(toBt(force), rel);
    break;
  case ForceMode::Acceleration:
    rb->applyForce(toBt(force * m_mass), rel);
    break;
  case ForceMode::Impulse:
    rb->applyImpulse(toBt(force), rel);
    break;
  case ForceMode::VelocityChange:
    rb->applyImpulse(toBt(force * m_mass), rel);
    break;
  }
  if (force != glm::vec3(0.0f)) rb->activate(true);
}

void RigidBody::sleep() {
  if (!isDynamic(m_internal)) {
    // Not in the world yet (or kinematic): it falls asleep as it enters.
    m_sleepRequested = !isKinematicRec(m_internal);
    return;
  }
  btRigidBody* rb = liveBody(m_internal);
  // Cleared first, so that the body does not resume its old motion when something wakes it.
  rb->setLinearVelocity(btVector3(0, 0, 0));
  rb->setAngularVelocity(btVector3(0, 0, 0));
  rb->setActivationState(ISLAND_SLEEPING);
}

void RigidBody::wakeUp() {
  if (isDynamic(m_internal)) liveBody(m_internal)->activate(true);
}

bool RigidBody::isSleeping() const {
  return isDynamic(m_internal) && liveBody(m_internal)->getActivationState() == ISLAND_SLEEPING;
}

// Only the transform is written here. A dynamic body is woken as well, since a sleeping one would
// stay unsimulated at its new place, even in mid-air.
void RigidBody::setPose(glm::vec3 position, glm::quat rotation) {
  transform().setRotation(rotation);
  transform().setPosition(position);
  // The physics step reads the transform; queries before it call syncTransforms.
  if (isDynamic(m_internal)) liveBody(m_internal)->activate(true);
}

} // namespace engine
