/*
 * Smooths the wheels' braked state over time and switches the lamp emission at a threshold.
 */
#include "world/BrakeLights.h"

#include "engine/core/Engine.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Material.h"

#include <cmath>

void BrakeLights::update() {
  bool braking = false;
  for (auto* w : wheels)
    if (w && w->brakeTorque() > 0.0f) braking = true;
  const float dt = engine().time().deltaTime();
  const float k = 1.0f - std::exp(-dt / 0.1f);
  m_braking += ((braking ? 1.0f : 0.0f) - m_braking) * k;
  // From 0, steady braking passes 0.7 after about 0.12 s.
  m_lit = m_braking > 0.7f;
  if (lamps) lamps->setEmission(m_lit ? brakingEmission : idleEmission);
}
