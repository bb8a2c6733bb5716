/*
 * Driving arithmetic with no stored state, so each result follows from the arguments alone, apart
 * from the rounding mode.
 */
#include "world/TrafficRules.h"

#include <cmath>

namespace world {

float steerToward(glm::vec3 localTarget, float maxSteer) {
  const float len = glm::length(localTarget);
  // The negated test also catches NaN, which a plain len <= 0 would let through.
  if (!(len > 0.0f) || !std::isfinite(len)) return 0.0f;
  return maxSteer * localTarget.x / len;
}

SpeedChoice chooseSpeed(float steer, float topSpeed, float turnSpeed, float turnRotate, float dt) {
  if (steer > 1.0f) return {turnSpeed, turnRotate * dt};
  if (steer < -2.0f) return {turnSpeed, -turnRotate * dt};
  return {topSpeed, 0.0f};
}

double roundTo2(float value) {
  // nearbyint follows the current rounding mode, which is ties-to-even by default.
  return std::nearbyint(static_cast<double>(value) * 100.0) / 100.0;
}

// Rounding compares grid steps, not distance: 0.006 and 0.014 both give 0.01, while 0.004 and
// 0.006 differ.
bool sameSpot(glm::vec3 a, glm::vec3 b) { return roundTo2(a.x) == roundTo2(b.x) && roundTo2(a.z) == roundTo2(b.z); }

RouteStep advanceRoute(int index, int waypointCount, bool reached, bool loop) {
  RouteStep s{index, true};
  if (reached) ++s.index;
  if (s.index >= waypointCount) {
    if (loop)
      s.index = 0;
    else
      s.runnable = false;
  }
  return s;
}

} // namespace world
