#pragma once
// A simulated body. Its colliders are those on its own object and on
// descendants that have no RigidBody of their own. Dynamic bodies write their
// pose into the transform after each physics step; kinematic bodies follow
// their transform (game code moves them). Setting the transform of a dynamic
// body teleports it (velocity kept). Values set before the body is in the
// world (or while it is inactive) are kept and applied when it enters.
#include "engine/core/Behaviour.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class PhysicsSystem;
class Collider;

enum class ForceMode {
  Force,          ///< N, applied over the step, scaled by mass
  Acceleration,   ///< m/s^2, applied over the step, mass ignored
  Impulse,        ///< N s, at once
  VelocityChange, ///< m/s, at once, mass ignored
};

class RigidBody : public Behaviour {
public:
  RigidBody() = default;
  explicit RigidBody(float mass) : m_mass(mass) {}

  /// Mass in kg (values below 0.001 are raised to it).
  float mass() const { return m_mass; }
  void setMass(float kg);

  /// Linear velocity (m/s, world).
  glm::vec3 velocity() const;
  void setVelocity(glm::vec3 v);
  /// Angular velocity (radians/s, world axes).
  glm::vec3 angularVelocity() const;
  void setAngularVelocity(glm::vec3 w);
  /// Velocity of a world point fixed to the body (m/s).
  glm::vec3 pointVelocity(glm::vec3 worldPoint) const;

  /// A kinematic body is not moved by physics (it follows its transform) and
  /// reports no velocity. Switching keeps nothing of the old motion: at the next
  /// step its collisions with static and kinematic colliders end (exit events);
  /// trigger contacts and touches with dynamic bodies carry on. A velocity set
  /// while kinematic is the one it starts with when made dynamic again.
  bool isKinematic() const { return m_kinematic; }
  void setKinematic(bool kinematic);

  bool useGravity() const { return m_useGravity; }
  void setUseGravity(bool on);
  /// Linear and angular damping per second (0 = none).
  float drag() const { return m_drag; }
  void setDrag(float d);
  float angularDrag() const { return m_angularDrag; }
  void setAngularDrag(float d);

  /// Centre of mass in the object's local frame (m). Until set, the object's origin.
  glm::vec3 centerOfMass() const { return m_centerOfMass; }
  void setCenterOfMass(glm::vec3 local);
  glm::vec3 worldCenterOfMass() const;
  /// Principal moments of inertia (kg m^2) derived from the colliders and mass.
  glm::vec3 inertiaTensor() const;

  /// Forces are gathered until the next physics step; impulses act at once.
  void addForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
  void addTorque(glm::vec3 torque, ForceMode mode = ForceMode::Force);
  void addForceAtPosition(glm::vec3 force, glm::vec3 worldPoint, ForceMode mode = ForceMode::Force);
  void addRelativeForce(glm::vec3 localForce, ForceMode mode = ForceMode::Force);

  /// Puts the body to sleep now; any force, velocity change or contact wakes it.
  void sleep();
  void wakeUp();
  bool isSleeping() const;

  /// Moves the body and its transform at once (a teleport; velocities kept).
  void setPose(glm::vec3 position, glm::quat rotation);

  void onEnable() override;
  void onDisable() override;

private:
  friend class PhysicsSystem;
  struct Pending {
    glm::vec3 force{0.0f};
    glm::vec3 torque{0.0f};
  };
  float m_mass = 1.0f;
  glm::vec3 m_velocity{0.0f};
  glm::vec3 m_angularVelocity{0.0f};
  bool m_kinematic = false;
  bool m_useGravity = true;
  float m_drag = 0.0f;
  float m_angularDrag = 0.05f;
  glm::vec3 m_centerOfMass{0.0f};
  bool m_centerOfMassSet = false;
  bool m_sleepRequested = false;
  Pending m_pending;
  void* m_internal = nullptr; // the physics system's record of this body
  int m_id = -1;
};

} // namespace engine
