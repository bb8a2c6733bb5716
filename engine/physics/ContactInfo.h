#pragma once
// What a behaviour's contact hook learns about the other side of a contact.
#include <glm/glm.hpp>

#include <string>

namespace engine {

class Collider;
class RigidBody;
class GameObject;

struct ContactInfo {
  /// The other collider (never null inside a hook).
  Collider* collider = nullptr;
  /// The object that carries the other collider.
  GameObject* gameObject = nullptr;
  /// The other collider's object's tag, copied so it stays valid after the hook.
  std::string tag;
  /// The rigid body the other collider belongs to, or null for a static collider.
  RigidBody* rigidBody = nullptr;
  /// Our own collider in this contact.
  Collider* thisCollider = nullptr;
  /// World contact point (for triggers: a point of the overlap).
  glm::vec3 point{0.0f};
  /// World normal pointing from the other collider towards ours.
  glm::vec3 normal{0.0f, 1.0f, 0.0f};
  /// Our velocity minus the other's at the contact point (m/s, world); zero in exit events.
  glm::vec3 relativeVelocity{0.0f};
};

} // namespace engine
