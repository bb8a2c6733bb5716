#pragma once
// What a capsule and a cylinder have in common: a radius, a length and the
// local axis they lie along.
#include "engine/physics/Collider.h"

namespace engine {

class AxialCollider : public Collider {
public:
  float radius() const { return m_radius; }
  /// Length along the axis (m). A capsule's includes both caps and is never less than twice the radius.
  float height() const { return m_height; }
  /// Axis 0 (x), 1 (y) or 2 (z); anything else is taken as 1.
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

protected:
  AxialCollider(Kind kind, float radius, float height, int direction)
      : Collider(kind), m_radius(radius), m_height(height), m_direction(direction) {}

private:
  float m_radius;
  float m_height;
  int m_direction;
};

} // namespace engine
