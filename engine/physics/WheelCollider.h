#pragma once
// A physics wheel on a child object of a car that has a RigidBody. Each physics
// step it casts a ray down the wheel object's -up from its centre (ignoring
// triggers and the car's own colliders), pushes the body up with a spring and
// damper, and applies tyre forces from the slip between the tyre and the ground
// (a friction curve for each direction, combined in a friction circle).
// Rolling resistance slows a free-rolling car; a braked, nearly still wheel
// holds the car against the slope instead of letting it creep.
#include "engine/core/Behaviour.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <string>

namespace engine {

class Collider;
class GameObject;
class RigidBody;
class PhysicsSystem;

/// Grip as a function of slip: rises to (extremumSlip, extremumValue), then
/// falls to asymptoteValue at asymptoteSlip and stays there. Values are friction
/// coefficients (force / wheel load); stiffness scales the whole curve (1 = as given).
struct WheelFrictionCurve {
  float extremumSlip = 0.12f;
  float extremumValue = 1.0f;
  float asymptoteSlip = 0.6f;
  float asymptoteValue = 0.75f;
  float stiffness = 1.0f;

  /// Friction coefficient at |slip|.
  float evaluate(float slip) const;
};

/// What a wheel stands on, from the last physics step.
struct WheelHit {
  Collider* collider = nullptr;
  GameObject* gameObject = nullptr;
  /// Tag of the collider's object, copied at the step.
  std::string tag;
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f, 1.0f, 0.0f};
  /// Tyre's rolling and sideways directions on the ground (world, unit).
  glm::vec3 forwardDir{0.0f, 0.0f, 1.0f};
  glm::vec3 sidewaysDir{1.0f, 0.0f, 0.0f};
  /// Suspension force along the normal (N).
  float force = 0.0f;
  /// Longitudinal slip ratio (positive: wheel spins faster than the ground moves).
  float forwardSlip = 0.0f;
  /// Lateral slip: sideways over rolling speed (tan of the slip angle).
  float sidewaysSlip = 0.0f;
};

class WheelCollider : public Behaviour {
public:
  // Driver's requests, read at each physics step.
  /// Drive torque at the axle (N m); negative drives backwards.
  float motorTorque() const { return m_motorTorque; }
  void setMotorTorque(float nm) { m_motorTorque = finiteOr0(nm); }
  /// Brake torque (N m, >= 0; negative values count as 0).
  float brakeTorque() const { return m_brakeTorque; }
  void setBrakeTorque(float nm) { m_brakeTorque = finiteOr0(nm) < 0.0f ? 0.0f : finiteOr0(nm); }
  /// Steer angle about the wheel object's up axis, degrees, positive right.
  float steerAngle() const { return m_steerAngle; }
  void setSteerAngle(float degrees) { m_steerAngle = finiteOr0(degrees); }

  // Geometry and tuning (units in comments; scaled by the wheel object's scale y).
  /// Top of the suspension travel (the wheel centre at full compression), in the wheel object's frame (m).
  glm::vec3 center() const { return m_center; }
  void setCenter(glm::vec3 c) { m_center = c; }
  float radius() const { return m_radius; } ///< m
  void setRadius(float r) { m_radius = r; }
  float suspensionDistance() const { return m_suspensionDistance; } ///< travel, m
  void setSuspensionDistance(float d) { m_suspensionDistance = d; }
  float spring() const { return m_spring; } ///< N/m
  void setSpring(float k) { m_spring = k; }
  float damper() const { return m_damper; } ///< N s/m
  void setDamper(float c) { m_damper = c; }
  /// Rest point of the spring along the travel: 0 = fully extended, 1 = fully compressed.
  float targetPosition() const { return m_targetPosition; }
  void setTargetPosition(float t) { m_targetPosition = t; }
  float mass() const { return m_mass; } ///< kg, for spin inertia
  void setMass(float kg) { m_mass = kg; }
  /// Rolling resistance coefficient (force / load).
  float rollingResistance() const { return m_rollingResistance; }
  void setRollingResistance(float c) { m_rollingResistance = c; }
  const WheelFrictionCurve& forwardFriction() const { return m_forwardFriction; }
  void setForwardFriction(const WheelFrictionCurve& c) { m_forwardFriction = c; }
  const WheelFrictionCurve& sidewaysFriction() const { return m_sidewaysFriction; }
  void setSidewaysFriction(const WheelFrictionCurve& c) { m_sidewaysFriction = c; }

  // State after the last physics step.
  /// Spin speed in revolutions per minute (positive rolls forward).
  float rpm() const { return m_rpm; }
  bool isGrounded() const { return m_grounded; }
  /// The ground under the wheel; false (hit untouched) when in the air.
  bool getGroundHit(WheelHit& hit) const;
  const WheelHit& lastHit() const { return m_hit; }
  /// 0 = fully extended .. 1 = fully compressed.
  float compression() const { return m_compression; }
  /// Combined slip magnitude for skid sounds and marks (0 = rolling freely).
  float slip() const;

  /// Where the visible wheel belongs: the wheel's centre on its suspension and
  /// its rotation (steer, then spin about the axle), in world space.
  void getWorldPose(glm::vec3& position, glm::quat& rotation) const;

  RigidBody* attachedRigidBody() const { return m_body; }

  void onEnable() override;
  void onDisable() override;

private:
  friend class PhysicsSystem;
  // A request that is not a number (a steer computed from a zero-length vector) counts as none.
  static float finiteOr0(float v) { return v - v == 0.0f ? v : 0.0f; }
  float m_motorTorque = 0.0f;
  float m_brakeTorque = 0.0f;
  float m_steerAngle = 0.0f;
  glm::vec3 m_center{0.0f};
  float m_radius = 0.32f;
  float m_suspensionDistance = 0.2f;
  float m_spring = 35000.0f;
  float m_damper = 4500.0f;
  float m_targetPosition = 0.5f;
  float m_mass = 20.0f;
  float m_rollingResistance = 0.015f;
  WheelFrictionCurve m_forwardFriction{};
  WheelFrictionCurve m_sidewaysFriction{0.15f, 1.0f, 0.8f, 0.75f, 1.0f};

  float m_rpm = 0.0f;
  float m_spinAngle = 0.0f; // degrees, for the visible wheel
  bool m_grounded = false;
  float m_compression = 0.0f;
  float m_lastLength = -1.0f; // suspension length of the last step (m); < 0 = none yet
  bool m_holding = false;     // static hold engaged
  WheelHit m_hit;
  RigidBody* m_body = nullptr;
  int m_id = -1;
  bool m_registered = false;
};

} // namespace engine
