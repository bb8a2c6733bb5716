#pragma once
#include "engine/physics/Collider.h"

namespace engine {

/// A cylinder along one local axis (0 = x, 1 = y, 2 = z): posts, bollards, cones.
class CylinderCollider : public Collider {
public:
  CylinderCollider() : Collider(Kind::Cylinder) {}
  CylinderCollider(float radius, float height, int direction = 1)
      : Collider(Kind::Cylinder), m_radius(radius), m_height(height), m_direction(direction) {}
  float radius() const { return m_radius; }
  float height() const { return m_height; }
  int direction() const { return m_direction; }
  void setRadius(float r) {
    m_radius = r;
    markShapeDirty();
  }
  void setHeight(float h) {
    m_height = h;
    markShapeDirty();
  }
  void setDirection(int axis) {
    m_direction = axis;
    markShapeDirty();
  }

private:
  float m_radius = 0.5f;
  float m_height = 1.0f;
  int m_direction = 1;
};

} // namespace engine
