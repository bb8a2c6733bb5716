#pragma once
// The on-screen steering wheel: a finger that goes down on it turns it (see
// WheelSteering); let go, it spins back to the centre. Our interface cannot
// turn a picture, so the wheel shows its rotation with a knob that travels
// round its rim, as the top of a real steering wheel does.
#include "engine/ui/Selectable.h"
#include "vehicle/controls/WheelSteering.h"

namespace engine {
class RectTransform;
}

namespace vehicle {

class SteeringWheel : public engine::Selectable {
public:
  SteeringWheel() = default;
  explicit SteeringWheel(WheelSteeringSettings settings) : m_wheel(settings) {}

  /// Steer -1..1 as the wheel stands now (0 while it cannot receive input).
  float steer() const;
  const WheelSteering& wheel() const { return m_wheel; }
  /// The rim marker moved with the rotation (a child object's rectangle), or null.
  void setKnob(engine::RectTransform* knob) { m_knob = knob; }

  void pointerDown(glm::vec2 canvasPoint) override;
  void pointerDrag(glm::vec2 canvasPoint) override;
  void pointerUp(glm::vec2 canvasPoint, bool inside) override;
  void pointerCancel() override;
  void update() override;

private:
  glm::vec2 centre() const;
  void placeKnob();

  WheelSteering m_wheel;
  engine::RectTransform* m_knob = nullptr;
  // Presses and drags do not say which finger they come from; the wheel
  // follows the finger whose last point is nearest, so a second thumb resting
  // on the wheel does not make it jump.
  glm::vec2 m_grip{0.0f};
  glm::vec2 m_other{0.0f}; // the last point of a finger the wheel is not following
  int m_fingers = 0;
  bool m_regrip = false; // the turning finger lifted while another stays: take the next move as a new grip
};

} // namespace vehicle
