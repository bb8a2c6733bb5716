#pragma once
// Lights a car's tail lamps brighter while any of its wheels is braked, so a
// player sees at a glance that the traffic ahead has stopped.
#include "engine/core/Behaviour.h"

#include <array>

namespace engine {
class Material;
class WheelCollider;
} // namespace engine

class BrakeLights : public engine::Behaviour {
public:
  std::array<engine::WheelCollider*, 4> wheels{};
  /// The renderer's tail-lamp material (its own copy), set by the car builder.
  engine::Material* lamps = nullptr;
  float idleEmission = 0.35f;
  float brakingEmission = 1.6f;

  void update() override;
  bool lit() const { return m_lit; }

private:
  // A traffic car holding its speed limit brakes every few frames; only braking
  // that lasts (an average of braked frames over about a tenth of a second) lights them.
  float m_braking = 0.0f;
  bool m_lit = false;
};
