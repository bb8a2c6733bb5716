#pragma once
// A small arrow floating over the front of the player car's roof that turns
// to the current target: the live checkpoint marker, or the parking place
// once every marker is passed. When the target is on another floor of the car
// park it points the way to the ramp that leads there and tilts up or down.
// On the screen it turns as far as the target lies off the view's heading.
// In the in-car view a small pointer ahead of the driver's eye takes its
// place; both hide once the attempt is over. The drawing
// is a root object of its own with no collider, so ray casts (the chase
// camera's, the see-through fader's) never meet it.
#include "engine/core/Behaviour.h"

#include <glm/glm.hpp>

#include <optional>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

class GuideArrow : public engine::Behaviour {
public:
  /// Height of the arrow over the roof, and how far ahead of the car's middle it floats (m).
  static constexpr float kLift = 0.55f;
  static constexpr float kAhead = 0.35f;
  /// How quickly it turns to a new heading (1/s): about a fifth of a second.
  static constexpr float kTurnRate = 9.0f;
  /// Tilt toward a target on another floor (degrees).
  static constexpr float kFloorTilt = 18.0f;
  /// The in-car view's pointer: its size against the roof arrow's, and where it floats from the
  /// driver's eye (m ahead, and up: over the line of sight, so it hides neither the target straight
  /// ahead nor sits behind the dashboard's display, and under the windscreen's top edge).
  static constexpr float kPointerScale = 0.22f;
  static constexpr float kPointerAhead = 1.6f;
  static constexpr float kPointerRise = 0.25f;

  void lateUpdate() override;

  /// The marker or parking place it points at, or null when there is none (or the attempt is over).
  engine::GameObject* target() const;
  /// The point it steers toward: the target, or on another floor the way to it.
  std::optional<glm::vec3> aim() const;
  /// The arrow's world heading (yaw, degrees, 0 = +z) and tilt (degrees, up positive) now.
  float yaw() const { return m_yaw; }
  float tilt() const { return m_tilt; }
  /// Whether the drawing over the roof is shown.
  bool shown() const;
  /// The in-car view's small pointer, and whether it is shown (in that view only).
  engine::GameObject* pointer() const { return m_pointer; }
  bool pointerShown() const;
  /// Turns at once to the current heading (a new attempt, a rewind).
  void snap() { m_snap = true; }
  engine::GameObject* drawing() const { return m_drawing; }

  /// Where to head from `from` to reach `to` in the car park: `to` itself on the same floor,
  /// else the foot (or the top) of the ramp toward its floor, then the ramp's far end.
  static glm::vec3 wayPoint(glm::vec3 from, glm::vec3 to);

private:
  engine::Transform* car() const;
  void build();

  engine::GameObject* m_drawing = nullptr;
  engine::GameObject* m_pointer = nullptr;
  float m_yaw = 0.0f;
  float m_tilt = 0.0f;
  bool m_snap = true;
};
