#include "vehicle/controls/SteeringFilter.h"

#include <algorithm>
#include <cmath>

namespace vehicle {
namespace {

float finiteOr(float v, float fallback) { return std::isfinite(v) ? v : fallback; }

/// Moves `from` towards `to` by at most `step`.
float approach(float from, float to, float step) {
  if (from < to) return std::min(from + step, to);
  return std::max(from - step, to);
}

} // namespace

float SteeringFilter::update(float target, float dt, float rateScale) {
  target = std::clamp(finiteOr(target, 0.0f), -1.0f, 1.0f);
  dt = std::max(finiteOr(dt, 0.0f), 0.0f);
  rateScale = std::clamp(finiteOr(rateScale, 1.0f), 0.05f, 4.0f);
  // Moving towards the centre (or across it) unwinds at the faster rate up to
  // the centre; only the part beyond it is steering away again.
  const bool towardCentre = (m_value > 0.0f && target < m_value) || (m_value < 0.0f && target > m_value);
  if (towardCentre) {
    const float stop = (m_value > 0.0f) ? std::max(target, 0.0f) : std::min(target, 0.0f);
    const float unwind = std::abs(m_value - stop);
    const float unwindTime = m_settings.returnRate > 0.0f ? unwind / m_settings.returnRate : 0.0f;
    if (dt <= unwindTime) {
      m_value = approach(m_value, stop, m_settings.returnRate * dt);
      return m_value;
    }
    m_value = stop;
    dt -= unwindTime;
  }
  m_value = approach(m_value, target, m_settings.steerRate * rateScale * dt);
  return m_value;
}

float PedalRamp::update(float target, float dt) {
  target = std::clamp(finiteOr(target, 0.0f), 0.0f, 1.0f);
  dt = std::max(finiteOr(dt, 0.0f), 0.0f);
  const float rate = target > m_value ? m_settings.pressRate : m_settings.releaseRate;
  m_value = approach(m_value, target, rate * dt);
  return m_value;
}

} // namespace vehicle
