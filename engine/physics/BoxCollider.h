#pragma once
#include "engine/physics/Collider.h"

namespace engine {

/// An axis-aligned box in the object's frame.
class BoxCollider : public Collider {
public:
  BoxCollider() : Collider(Kind::Box) {}
  explicit BoxCollider(glm::vec3 size, glm::vec3 center = glm::vec3(0.0f)) : Collider(Kind::Box) {
    m_size = size;
    setCenter(center);
  }
  /// Full edge lengths (m) before the object's scale.
  glm::vec3 size() const { return m_size; }
  void setSize(glm::vec3 s) {
    m_size = s;
    markShapeDirty();
  }

private:
  glm::vec3 m_size{1.0f};
};

} // namespace engine
