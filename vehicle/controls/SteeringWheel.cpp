#include "vehicle/controls/SteeringWheel.h"

#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace vehicle {

float SteeringWheel::steer() const { return canReceive() ? m_wheel.steer() : 0.0f; }

glm::vec2 SteeringWheel::centre() const { return rectTransform().canvasRect().center(); }

void SteeringWheel::pointerDown(glm::vec2 p) {
  Selectable::pointerDown(p);
  // A second finger on the wheel does not take it over from the first.
  if (!m_wheel.held()) m_wheel.press(p, centre());
}

void SteeringWheel::pointerDrag(glm::vec2 p) { m_wheel.drag(p, centre()); }

void SteeringWheel::pointerUp(glm::vec2 p, bool inside) {
  Selectable::pointerUp(p, inside);
  if (!pointerHeld()) m_wheel.release();
}

void SteeringWheel::pointerCancel() {
  Selectable::pointerCancel();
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
