#pragma once
// The animated checkpoint marker: while enabled, its star turns and bobs and
// it glows at full strength; disabled, the star stands still and the glow is
// dimmed, which is how a marker shown in advance looks. The level controller
// enables it on the current marker only.
#include "engine/core/Behaviour.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {

class Material;
class Transform;

class AnimatedMarker : public Behaviour {
public:
  /// What turns and bobs (a child of this object); nothing moves when null.
  Transform* star = nullptr;
  /// This marker's own materials; their colour and emission are scaled between dim and bright.
  std::vector<Material*> glow;
  /// Degrees per second about the vertical.
  float turnSpeed = 120.0f;
  /// Metres up and down from the star's rest height.
  float bobHeight = 0.18f;
  /// Seconds of one bob.
  float bobPeriod = 1.4f;
  /// Share of the full colour and emission a dimmed marker shows.
  float dimFactor = 0.35f;
  /// Held: the star stops where it is and keeps its glow (the attempt is over:
  /// nothing is left to reach, and a still course should need no new frames).
  bool held = false;

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void update() override;

  /// Whether the marker currently shows at full strength.
  bool bright() const { return m_bright; }

private:
  void setBright(bool bright);

  struct Original {
    glm::vec4 color;
    float emission;
  };
  std::vector<Original> m_original;
  glm::vec3 m_rest{0.0f};
  float m_phase = 0.0f;
  bool m_bright = true;
};

} // namespace engine
