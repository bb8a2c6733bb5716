#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
  SphereCollider() : Collider(Kind::Sphere) {}
  explicit SphereCollider(float radius) : Collider(Kind::Sphere), m_radius(radius) {}
  /// Radius (m) before the object's scale (the largest scale axis applies).
  float radius() const { return m_radius; }
  void setRadius(float r) {
    m_radius = r;
    markShapeDirty();
  }

private:
  float m_radius = 0.5f;
};

} // namespace engine
