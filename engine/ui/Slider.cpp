/*
 * Keeps a value inside its range, moves the fill and handle to match and tells listeners of
 * changes. Pointer input and setters all end in apply(), the one place where the value changes.
 */
#include "engine/ui/Slider.h"

#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Slider::setMinValue(float v) {
  if (std::isnan(v)) return;
  m_min = v;
  // The range is put in order before apply(), because std::clamp needs its lower bound not to
  // exceed the upper.
  if (m_max < m_min) m_max = m_min;
  apply(m_value, true);
  // Needed even when the value stays: 5 sits halfway in 0..10 but a quarter along in 0..20.
  refreshVisuals();
}

void Slider::setMaxValue(float v) {
  if (std::isnan(v)) return;
  m_max = v;
  if (m_min > m_max) m_min = m_max;
  apply(m_value, true);
  refreshVisuals();
}

void Slider::setValue(float v) {
  if (std::isnan(v)) return;
  apply(v, true);
}

void Slider::setValueWithoutNotify(float v) {
  if (std::isnan(v)) return;
  apply(v, false);
}

float Slider::normalizedValue() const {
  const float span = m_max - m_min;
  return span > 0.0f ? (m_value - m_min) / span : 0.0f;
}

void Slider::apply(float v, bool notify) {
  float c = std::clamp(v, m_min, m_max);
  // Clamped again because rounding can leave the range: with a maximum of 2.5, 2.5 rounds to 3 and
  // comes back to 2.5.
  if (wholeNumbers) c = std::clamp(std::round(c), m_min, m_max);
  if (c == m_value) return;
  m_value = c;
  refreshVisuals();
  if (!notify) return;
  // Copy: a listener may add or clear listeners.
  const std::vector<Listener> listeners = m_listeners;
  for (const Listener& l : listeners) l(m_value);
}

void Slider::refreshVisuals() {
  const float t = normalizedValue();
  if (fillRect) {
    fillRect->setAnchorMin({0.0f, fillRect->anchorMin().y});
    fillRect->setAnchorMax({t, fillRect->anchorMax().y});
  }
  if (handleRect) {
    handleRect->setAnchorMin({t, handleRect->anchorMin().y});
    handleRect->setAnchorMax({t, handleRect->anchorMax().y});
  }
}

void Slider::pointerDown(glm::vec2 canvasPoint) {
  // The base class counts the pointer as held, even if dragTo() then refuses the input.
  Selectable::pointerDown(canvasPoint);
  dragTo(canvasPoint);
}

void Slider::pointerDrag(glm::vec2 canvasPoint) { dragTo(canvasPoint); }

void Slider::dragTo(glm::vec2 canvasPoint) {
  if (!canReceive()) return;
  const Rect r = rectTransform().canvasRect();
  const float t = r.width > 0.0f ? std::clamp((canvasPoint.x - r.x) / r.width, 0.0f, 1.0f) : 0.0f;
  setValue(m_min + t * (m_max - m_min));
}

} // namespace engine
