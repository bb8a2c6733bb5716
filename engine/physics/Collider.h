#pragma once
// A collision shape on a scene object. A collider belongs to the nearest
// RigidBody on its object or an ancestor; without one it is static (it follows
// its transform if game code moves it). A trigger is reported, never pushed
// against, and never holds a wheel up. The collider's layer is its object's layer.
#include "engine/core/Behaviour.h"

#include <glm/glm.hpp>

namespace engine {

class RigidBody;
class PhysicsSystem;

class Collider : public Behaviour {
public:
  enum class Kind { Box, Sphere, Capsule, Cylinder, Mesh };

  Kind kind() const { return m_kind; }

  /// Offset of the shape's centre in the object's local frame (m, scaled with the object).
  glm::vec3 center() const { return m_center; }
  void setCenter(glm::vec3 c);

  bool isTrigger() const { return m_isTrigger; }
  void setTrigger(bool trigger);

  /// Coulomb friction against other bodies (0..1+), and bounciness (0..1).
  float friction() const { return m_friction; }
  void setFriction(float f);
  float restitution() const { return m_restitution; }
  void setRestitution(float r);

  int layer() const;
  /// The body this collider moves with, or null when static (valid while registered).
  RigidBody* attachedRigidBody() const { return m_body; }

  void onEnable() override;
  void onDisable() override;

protected:
  explicit Collider(Kind kind) : m_kind(kind) {}
  /// A shape parameter changed: the physics shape is rebuilt before the next step.
  void markShapeDirty();

private:
  friend class PhysicsSystem;
  Kind m_kind;
  glm::vec3 m_center{0.0f};
  bool m_isTrigger = false;
  float m_friction = 0.6f;
  float m_restitution = 0.0f;
  RigidBody* m_body = nullptr; // set by the physics system
  int m_id = -1;               // registration order; orders contact delivery
  bool m_registered = false;
};

} // namespace engine
