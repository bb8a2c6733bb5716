#pragma once
// A car's pose on the ground plane and exact motion along arcs. Course axes:
// x right, z forward; yaw in radians about +y, positive turning right, so the
// heading vector is (sin yaw, cos yaw). Curvature is yaw change per metre
// driven forwards: positive curves to the right.
#include <cmath>

namespace autopilot {

inline constexpr float kPi = 3.14159265358979f;

struct Pose {
  float x = 0.0f;
  float z = 0.0f;
  float yaw = 0.0f; ///< radians
};

/// Angle wrapped into (-pi, pi].
inline float wrapAngle(float a) {
  a = std::fmod(a + kPi, 2.0f * kPi);
  if (a <= 0.0f) a += 2.0f * kPi;
  return a - kPi;
}

/// The pose after driving s metres (negative: backwards) at constant curvature.
inline Pose advance(const Pose& p, float s, float curvature) {
  if (std::fabs(curvature) < 1e-6f)
    return {p.x + s * std::sin(p.yaw), p.z + s * std::cos(p.yaw), p.yaw};
  const float yaw2 = p.yaw + curvature * s;
  return {p.x + (std::cos(p.yaw) - std::cos(yaw2)) / curvature, p.z + (std::sin(yaw2) - std::sin(p.yaw)) / curvature,
          wrapAngle(yaw2)};
}

} // namespace autopilot
