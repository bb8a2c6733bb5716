#pragma once
// The scene's light: one directional light (the sun, shining along its
// object's forward direction) and a hemisphere ambient term (sky colour from
// above, ground colour from below). The first active light is used.
#include "engine/core/Component.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {

class Engine;

class Light : public Component {
public:
  Light();
  ~Light() override;

  bool enabled = true;
  /// Warm sunlight by default.
  glm::vec3 color{1.0f, 0.93f, 0.82f};
  float intensity = 1.0f;
  /// Cool sky fill and a warmer bounce from the ground.
  glm::vec3 ambientSky{0.50f, 0.58f, 0.70f};
  glm::vec3 ambientGround{0.34f, 0.32f, 0.30f};
  /// How dark the blob shadows under objects are (0 none .. 1 black).
  float shadowStrength = 0.55f;

  /// Direction the light travels, in the world.
  glm::vec3 direction() const;

  /// The first enabled light on an active object of that engine; null when none.
  static Light* active(const Engine& engine);

private:
  size_t m_registryIndex = 0;
};

} // namespace engine
