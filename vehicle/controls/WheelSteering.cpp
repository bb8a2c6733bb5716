#include "vehicle/controls/WheelSteering.h"

#include <algorithm>
#include <cmath>

namespace vehicle {
namespace {

bool finite(glm::vec2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }

} // namespace

void WheelSteering::press(glm::vec2 point, glm::vec2 centre) {
  m_held = true;
  m_haveGrip = false;
  drag(point, centre);
}

void WheelSteering::drag(glm::vec2 point, glm::vec2 centre) {
  if (!m_held || !finite(point) || !finite(centre)) return;
  const glm::vec2 d = point - centre;
  if (glm::length(d) < m_settings.innerRadius) {
    // Too near the middle to tell an angle: wait until the finger is out again.
    m_haveGrip = false;
    return;
  }
  const float a = glm::degrees(std::atan2(d.y, d.x));
  if (m_haveGrip) {
    // The shorter way round between two samples; atan2 counts counter-clockwise,
    // the wheel clockwise.
    float sweep = a - m_gripAngle;
    sweep -= 360.0f * std::round(sweep / 360.0f);
    const float lock = std::max(m_settings.maxAngleDegrees, 0.0f);
    m_angle = std::clamp(m_angle - sweep, -lock, lock);
  }
  m_gripAngle = a;
  m_haveGrip = true;
}

void WheelSteering::update(float dt) {
  if (m_held || !(dt > 0.0f) || !std::isfinite(dt)) return;
  const float step = m_settings.returnRateDegrees * dt;
  m_angle = m_angle > 0.0f ? std::max(m_angle - step, 0.0f) : std::min(m_angle + step, 0.0f);
}

float WheelSteering::steer() const {
  if (m_settings.maxAngleDegrees <= 0.0f) return 0.0f;
  return std::clamp(m_angle / m_settings.maxAngleDegrees, -1.0f, 1.0f);
}

} // namespace vehicle
