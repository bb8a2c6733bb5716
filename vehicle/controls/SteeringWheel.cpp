#include "vehicle/controls/SteeringWheel.h"

#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace vehicle {

float SteeringWheel::steer() const { return canReceive() ? m_wheel.steer() : 0.0f; }

glm::vec2 SteeringWheel::centre() const { return rectTransform().canvasRect().center(); }

namespace {
/// Further than this (canvas units) from the turning finger's last point, a point belongs to another finger.
constexpr float kOtherFinger = 90.0f;
} // namespace

void SteeringWheel::pointerDown(glm::vec2 p) {
  Selectable::pointerDown(p);
  ++m_fingers;
  // A second finger on the wheel does not take it over from the first.
  if (m_fingers > 1) {
    m_other = p;
    return;
  }
  m_wheel.press(p, centre());
  m_grip = p;
  m_regrip = false;
}

void SteeringWheel::pointerDrag(glm::vec2 p) {
  if (m_regrip) {
    // Keeps the angle and measures on from where the remaining finger was.
    m_wheel.press(glm::length(p - m_other) <= kOtherFinger ? m_other : p, centre());
    m_regrip = false;
  } else if (m_fingers > 1 && glm::length(p - m_grip) > kOtherFinger) {
    m_other = p;
    return;
  }
  m_wheel.drag(p, centre());
  m_grip = p;
}

void SteeringWheel::pointerUp(glm::vec2 p, bool inside) {
  Selectable::pointerUp(p, inside);
  if (m_fingers > 0) --m_fingers;
  if (m_fingers == 0) {
    m_wheel.release();
  } else if (glm::length(p - m_grip) <= kOtherFinger) {
    m_regrip = true;
  }
}

void SteeringWheel::pointerCancel() {
  Selectable::pointerCancel();
  m_fingers = 0;
  m_regrip = false;
  m_wheel.release();
}

void SteeringWheel::update() {
  m_wheel.update(engine().time().deltaTime());
  placeKnob();
}

void SteeringWheel::placeKnob() {
  if (!m_knob) return;
  // The knob sits at the top of the rim and goes round clockwise with the wheel.
  const glm::vec2 size = rectTransform().rect().width > 0.0f
                             ? glm::vec2(rectTransform().rect().width, rectTransform().rect().height)
                             : glm::vec2(0.0f);
  const float radius = 0.30f * std::min(size.x, size.y); // on the rim of the wheel picture
  const float a = glm::radians(m_wheel.angleDegrees());
  m_knob->setAnchoredPosition({radius * std::sin(a), radius * std::cos(a)});
}

} // namespace vehicle
