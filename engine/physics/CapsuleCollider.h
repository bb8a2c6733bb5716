#pragma once
#include "engine/physics/AxialCollider.h"

namespace engine {

/// A capsule along one local axis (0 = x, 1 = y, 2 = z).
class CapsuleCollider : public AxialCollider {
public:
  CapsuleCollider() : CapsuleCollider(0.5f, 2.0f) {}
  CapsuleCollider(float radius, float height, int direction = 1)
      : AxialCollider(Kind::Capsule, radius, height, direction) {}
};

} // namespace engine
