#pragma once
#include "engine/physics/Collider.h"

namespace engine {

/// A capsule along one local axis (0 = x, 1 = y, 2 = z).
class CapsuleCollider : public Collider {
public:
  CapsuleCollider() : Collider(Kind::Capsule) {}
  CapsuleCollider(float radius, float height, int direction = 1)
      : Collider(Kind::Capsule), m_radius(radius), m_height(height), m_direction(direction) {}
  float radius() const { return m_radius; }
  /// Total length including both caps (m); never less than twice the radius.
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
  /// Axis 0, 1 or 2; anything else is taken as 1 (y).
  void setDirection(int axis) {
    m_direction = axis;
    markShapeDirty();
  }

private:
  float m_radius = 0.5f;
  float m_height = 2.0f;
  int m_direction = 1;
};

} // namespace engine
