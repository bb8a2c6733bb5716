#include "vehicle/controls/TiltSteering.h"

#include <algorithm>
#include <cmath>

namespace vehicle {

float tiltDegrees(glm::vec3 a) {
  const float len = glm::length(a);
  if (!std::isfinite(len) || len < 1e-3f) return 0.0f;
  // The share of gravity along the screen's right axis is the sine of the
  // roll, whether the phone stands up or lies flat; shaking the phone changes
  // the length, not the share.
  return glm::degrees(std::asin(std::clamp(a.x / len, -1.0f, 1.0f)));
}

float tiltToSteer(float tilt, float centre, const TiltSettings& s) {
  if (!std::isfinite(tilt) || !std::isfinite(centre)) return 0.0f;
  const float d = tilt - centre;
  const float dead = std::max(s.deadZoneDegrees, 0.0f);
  const float span = s.fullLockDegrees - dead;
  if (std::abs(d) <= dead) return 0.0f;
  if (span <= 0.0f) return d > 0.0f ? 1.0f : -1.0f;
  const float steer = (std::abs(d) - dead) / span;
  return std::copysign(std::min(steer, 1.0f), d);
}

} // namespace vehicle
