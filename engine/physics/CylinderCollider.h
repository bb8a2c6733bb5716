#pragma once
#include "engine/physics/AxialCollider.h"

namespace engine {

/// A cylinder along one local axis (0 = x, 1 = y, 2 = z): posts, bollards, cones.
class CylinderCollider : public AxialCollider {
public:
  CylinderCollider() : CylinderCollider(0.5f, 1.0f) {}
  CylinderCollider(float radius, float height, int direction = 1)
      : AxialCollider(Kind::Cylinder, radius, height, direction) {}
};

} // namespace engine
