#pragma once
// The thumbs' controls step out of the way of what the car heads for: a
// driving control (pedal, arrow, wheel, tilt button) or the D/R switch that
// covers the next star's ring or the bay on the screen fades until the view
// has moved on. A faded control still works: only its picture gives way, so
// a thumb resting on it keeps driving. The controls are found by name and
// their rectangles read every frame, so any layout (mirrored, rescaled) is
// served alike.
#include "engine/core/Behaviour.h"

#include <glm/glm.hpp>

#include <array>
#include <vector>

namespace engine {
class Camera;
class GameObject;
struct Rect;
} // namespace engine

class ControlsStepAside : public engine::Behaviour {
public:
  /// The controls that give way, by object name.
  static const std::array<const char*, 7> kControls;
  /// Group alpha of a control over the target, and how fast it fades (1/s).
  static constexpr float kFadedAlpha = 0.28f;
  static constexpr float kFadeRate = 10.0f;
  /// Canvas units kept round a control: a ring just beside it still counts as under it.
  static constexpr float kMargin = 8.0f;

  void lateUpdate() override;

  /// What the car heads for as `lens` shows it now, as convex outlines in canvas
  /// units: the next marker's ring and the star over it, or the bay once every
  /// marker is passed; the part behind the lens cut off.
  using Outline = std::vector<glm::vec2>;
  static std::vector<Outline> targetOnScreen(const engine::Camera& lens);
  /// Whether a convex outline and a rectangle overlap (edges touching count).
  static bool overlaps(const Outline& outline, const engine::Rect& rect);
  /// Whether the control named `name` is fading out of the way now.
  bool steppingAside(const char* name) const;

private:
  struct Entry {
    engine::GameObject* object = nullptr;
    bool aside = false;
  };
  void findControls();
  std::array<Entry, 7> m_controls{};
  bool m_found = false;
};
