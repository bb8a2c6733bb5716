#include "playarea/RearGuide.h"

#include "vehicle/CarSettings.h"

#include <algorithm>
#include <cmath>

namespace rearview {
namespace {

// Pieces of a track line (m): short enough that the line reads as a curve at full lock.
constexpr float kPiece = 0.2f;

glm::vec3 onRoad(const Axles& a, glm::vec2 p) { return {p.x, a.groundY, p.y}; }

} // namespace

Axles axlesOf(const vehicle::CarSettings& s, float bumperZ) {
  Axles a;
  const auto& w = s.wheelPositions;
  const float front = 0.5f * (w[0].z + w[1].z), rear = 0.5f * (w[2].z + w[3].z);
  a.wheelbase = std::max(0.5f, front - rear);
  a.rearAxleZ = rear;
  a.halfTrack = 0.5f * std::abs(w[3].x - w[2].x);
  a.bumperZ = bumperZ;
  const float lowest = std::min({w[0].y, w[1].y, w[2].y, w[3].y});
  a.groundY = lowest - s.suspensionDistance * (1.0f - s.suspensionTarget) - s.wheelRadius;
  return a;
}

Pose afterBacking(const Axles& a, float steerDegrees, float metres) {
  // The rear axle's middle runs on a circle of radius wheelbase / tan(steer), turning
  // the car by the distance over that radius; backing runs the circle the other way.
  const float curvature = std::tan(glm::radians(std::clamp(steerDegrees, -80.0f, 80.0f))) / a.wheelbase;
  const float u = -metres;
  const float turn = curvature * u;
  Pose p;
  if (std::abs(curvature) < 1e-5f) {
    p.axle = {0.0f, a.rearAxleZ + u};
  } else {
    p.axle = {(1.0f - std::cos(turn)) / curvature, a.rearAxleZ + std::sin(turn) / curvature};
  }
  p.heading = glm::degrees(turn);
  return p;
}

std::array<glm::vec2, 2> rearWheelsAfter(const Axles& a, float steerDegrees, float metres) {
  const Pose p = afterBacking(a, steerDegrees, metres);
  const float h = glm::radians(p.heading);
  const glm::vec2 right(std::cos(h), -std::sin(h));
  return {p.axle - right * a.halfTrack, p.axle + right * a.halfTrack};
}

std::vector<Stroke> guideStrokes(const Axles& a, float steerDegrees) {
  std::vector<Stroke> strokes;
  // The wheels reach the bumper's line after backing the overhang behind the rear axle.
  const float overhang = std::max(0.0f, a.rearAxleZ - a.bumperZ);
  const auto bandOf = [](float behind) {
    int b = 0;
    while (b < 2 && behind >= kMarks[static_cast<std::size_t>(b)] - 1e-4f) ++b;
    return b;
  };
  const float reach = kMarks.back();
  for (float d = 0.0f; d < reach - 1e-4f; d += kPiece) {
    const float next = std::min(reach, d + kPiece);
    const auto from = rearWheelsAfter(a, steerDegrees, overhang + d);
    const auto to = rearWheelsAfter(a, steerDegrees, overhang + next);
    for (std::size_t side = 0; side < 2; ++side)
      strokes.push_back({onRoad(a, from[side]), onRoad(a, to[side]), bandOf(d + 0.5f * kPiece)});
  }
  for (std::size_t m = 0; m < kMarks.size(); ++m) {
    const auto at = rearWheelsAfter(a, steerDegrees, overhang + kMarks[m]);
    strokes.push_back({onRoad(a, at[0]), onRoad(a, at[1]), static_cast<int>(m)});
  }
  return strokes;
}

} // namespace rearview
