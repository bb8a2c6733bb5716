#pragma once
// Fades one object that stands between the camera and the car, and puts its
// own look back a tenth of a second after it is out of the way. Added by
// ClearSight on demand; removes itself once the object is restored.
#include "engine/core/Behaviour.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {
class Shader;
class MeshRenderer;
} // namespace engine

class AutoTransparent : public engine::Behaviour {
public:
  /// The object's own shader, saved when fading begins; null until then.
  const engine::Shader* m_OldShader = nullptr;
  /// The object's own material colour, saved with the shader.
  glm::vec4 m_OldColor{0.0f, 0.0f, 0.0f, 1.0f};
  /// Current opacity, used as the colour's alpha.
  float m_Transparency = 0.3f;
  /// Opacity of an object in the way.
  static constexpr float m_TargetTransparancy = 0.3f;
  /// Seconds the opacity takes to climb from the target back to 1.
  static constexpr float m_FallOff = 0.1f;

  /// Keeps this object faded (or starts fading it).
  void BeTransparent();
  void update() override;

private:
  engine::MeshRenderer* renderer() const;

  // A renderer with several materials (a car: paint, glass, trim, lamps) fades as
  // a whole; the first material's look is also kept in m_OldShader and m_OldColor.
  struct Saved {
    const engine::Shader* shader;
    glm::vec4 color;
  };
  std::vector<Saved> m_saved;
  bool m_hadOwnMaterials = false; // its materials were its own before the fade (a car's brake lamps)
};
