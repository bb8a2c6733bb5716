#pragma once
// The physics world (Bullet underneath). Steps at the engine's fixed 1/60 s:
// wheels first, then the rigid-body step, then poses are written back and
// contact events delivered to the behaviours of both objects (and of the
// bodies' objects when a collider sits on a child), in a fixed order.
// Everything runs on the main thread; same scene + same inputs -> same bits.
#include "engine/core/System.h"
#include "engine/physics/Layers.h"
#include "engine/physics/RaycastHit.h"

#include <glm/glm.hpp>

#include <memory>
#include <optional>
#include <vector>

namespace engine {

class Collider;
class RigidBody;
class WheelCollider;

class PhysicsSystem : public System {
public:
  PhysicsSystem();
  ~PhysicsSystem() override;
  PhysicsSystem(const PhysicsSystem&) = delete;
  PhysicsSystem& operator=(const PhysicsSystem&) = delete;

  /// The engine's physics system, added on first use.
  static PhysicsSystem& of(Engine& engine);

  /// Gravity (m/s^2), -9.81 on y by default.
  glm::vec3 gravity() const;
  void setGravity(glm::vec3 g);

  /// First hit along the ray within maxDistance (direction need not be unit;
  /// a zero direction or a non-positive distance hits nothing).
  std::optional<RaycastHit> raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                    LayerMask mask = kAllLayers, QueryTriggers triggers = QueryTriggers::Collide) const;
  /// Every collider the ray passes, nearest first (ties by registration order).
  std::vector<RaycastHit> raycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                     LayerMask mask = kAllLayers,
                                     QueryTriggers triggers = QueryTriggers::Collide) const;

  /// Brings the world up to date with the scene (new colliders, moved static and
  /// kinematic objects) without stepping. Ray casts see colliders added since the
  /// last step, but objects moved since then only after this call or the next step.
  void syncTransforms();

  /// Counts, for tests and benchmarks.
  int bodyCount() const;
  int colliderCount() const;
  int wheelCount() const;
  /// Contacts (trigger and collision pairs) currently touching.
  int contactCount() const;
  /// Physics steps taken.
  long long stepCount() const;

  // System hooks.
  void fixedStep(Engine& engine, double dt) override;
  void objectDestroyed(Engine& engine, GameObject& object) override;

  // Registration, called by the components' enable and disable steps.
  void addBody(RigidBody& body);
  void removeBody(RigidBody& body);
  void addCollider(Collider& collider);
  void removeCollider(Collider& collider);
  void addWheel(WheelCollider& wheel);
  void removeWheel(WheelCollider& wheel);
  /// A collider's shape or a body's mass properties changed.
  void markDirty(Collider& collider);
  void markDirty(RigidBody& body);
  /// A body's kinematic flag changed: its contacts end now.
  void kinematicChanged(RigidBody& body);

  struct Impl;

private:
  std::unique_ptr<Impl> m_impl;
};

} // namespace engine
