#pragma once
// One hit of a ray cast.
#include <glm/glm.hpp>

namespace engine {

class Collider;
class RigidBody;
class GameObject;

struct RaycastHit {
  Collider* collider = nullptr;
  GameObject* gameObject = nullptr;
  /// The body the collider belongs to, or null for a static collider.
  RigidBody* rigidBody = nullptr;
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f, 1.0f, 0.0f};
  /// Distance from the ray's origin (m).
  float distance = 0.0f;
  bool isTrigger = false;
};

} // namespace engine
