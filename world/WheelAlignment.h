#pragma once
// On a visible wheel: each frame it is put where its physics wheel meets the
// ground, spun by the wheel's rpm and turned by its steer angle; the physics
// wheel object's own roll is cleared.
#include "engine/core/Behaviour.h"

namespace engine {
class Transform;
class WheelCollider;
} // namespace engine

class WheelAlignment : public engine::Behaviour {
public:
  engine::Transform* WheelTransform = nullptr;
  engine::WheelCollider* PhysicsWheel = nullptr;
  /// Accumulated spin in degrees; only its value modulo 360 shows.
  float wheelRotation = 0.0f;

  void start() override;
  void update() override;

  void WheelAlign();
  void WheelCamber();
};
