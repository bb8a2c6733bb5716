/*
 * Measures a car from its controller's settings and tests whether its footprint fits on a grid
 * layer. Poses refer to the rear axle, and rearOf() and originOf() convert to and from the car's
 * origin. fits() first reads the clearance at a row of discs along the body and calls exactFits(),
 * which walks the cells, only when the discs leave the answer open.
 */
#include "autopilot/CarShape.h"

#include "engine/core/GameObject.h"
#include "vehicle/VehicleController.h"

#include <algorithm>
#include <cmath>

namespace autopilot {

// Yaw 0 looks along +z, so with axleZ -1.2 a car at (0, 0) has its rear axle at z = -1.2; at a yaw
// of 90 degrees it is at x = -1.2.
Pose CarShape::rearOf(const Pose& o) const { return {o.x + axleZ * std::sin(o.yaw), o.z + axleZ * std::cos(o.yaw), o.yaw}; }

Pose CarShape::originOf(const Pose& r) const {
  return {r.x - axleZ * std::sin(r.yaw), r.z - axleZ * std::cos(r.yaw), r.yaw};
}

std::array<glm::vec2, 4> CarShape::wheels(const Pose& r) const {
  const glm::vec2 f{std::sin(r.yaw), std::cos(r.yaw)}, right{std::cos(r.yaw), -std::sin(r.yaw)};
  const glm::vec2 p{r.x, r.z};
  return {p + f * wheelbase - right * halfTrack, p + f * wheelbase + right * halfTrack, p - right * halfTrack,
          p + right * halfTrack};
}

CarShape carShapeOf(const vehicle::VehicleController& car) {
  const vehicle::CarSettings& s = car.settings();
  const glm::vec3 scale = car.transform().lossyScale();
  // One factor serves length and width, so uneven x and z scales are averaged; the lower bound
  // keeps the footprint from shrinking to nothing.
  const float k = std::max(0.05f, (std::fabs(scale.x) + std::fabs(scale.z)) * 0.5f);
  CarShape c;
  const float frontAxle = s.wheelPositions[0].z * k, rearAxle = s.wheelPositions[2].z * k;
  c.axleZ = rearAxle;
  c.wheelbase = std::max(0.5f, frontAxle - rearAxle);
  c.halfTrack = std::fabs(s.wheelPositions[1].x) * k;
  c.halfWidth = s.bodySize.x * 0.5f * k;
  // Both lengths are measured from the rear axle: a 3.8 m body centred on the origin with the axle
  // at -1.2 gives front 3.1 and back 0.7.
  c.front = (s.bodyCenter.z + s.bodySize.z * 0.5f) * k - rearAxle;
  c.back = rearAxle - (s.bodyCenter.z - s.bodySize.z * 0.5f) * k;
  // Steering reaches its full lock only at a crawl and the tyres slip a little:
  // ask for four fifths of the lock.
  const float lock = std::clamp(s.maxSteerAngle * 0.8f, 10.0f, 60.0f) * kPi / 180.0f;
  // A 35 degree lock is cut to 28, and a 2.4 m wheelbase then gives about 4.5 m.
  c.minRadius = c.wheelbase / std::tan(lock);
  return c;
}

FootprintChecker::FootprintChecker(const LayeredGrid& grid, const CarShape& shape) : m_grid(grid), m_shape(shape) {
  const float len = shape.front + shape.back + 2.0f * shape.margin;
  const float hw = shape.halfWidth + shape.margin;
  const int n = std::max(2, static_cast<int>(std::ceil(len / (1.2f * hw))));
  const float slice = len / static_cast<float>(n);
  for (int i = 0; i < n; ++i) m_discs.push_back(-shape.back - shape.margin + slice * (static_cast<float>(i) + 0.5f));
  m_discRadius = std::sqrt(hw * hw + 0.25f * slice * slice);
  m_inner = hw;
}

bool FootprintChecker::fits(int layer, const Pose& r) const {
  const float s = std::sin(r.yaw), c = std::cos(r.yaw);
  bool sure = true;
  for (float d : m_discs) {
    const float cl = m_grid.clearance(layer, r.x + d * s, r.z + d * c);
    if (cl < m_inner) return false;
    // The disc reaches past the sides of its slice, so an obstacle inside it may still be beside
    // the car.
    if (cl < m_discRadius) sure = false;
  }
  return sure || exactFits(layer, r);
}

bool FootprintChecker::exactFits(int layer, const Pose& r) const {
  const float s = std::sin(r.yaw), c = std::cos(r.yaw);
  const float hw = m_shape.halfWidth + m_shape.margin;
  const float f = m_shape.front + m_shape.margin, b = m_shape.back + m_shape.margin;
  const float cs = m_grid.cell();
  const GridLayer& l = m_grid.layer(layer);
  // Walk the rectangle in half-cell steps; every cell touched must be free.
  for (float u = -b; u <= f + 1e-4f; u += cs * 0.5f)
    for (float v = -hw; v <= hw + 1e-4f; v += cs * 0.5f) {
      // u runs along the car and v to its right: at yaw 0, u = 2 and v = 0.5 give (x + 0.5, z +
      // 2). A point off the grid counts as blocked.
      const int cell = m_grid.cellAt(r.x + u * s + v * c, r.z + u * c - v * s);
      if (cell < 0 || !l.free[static_cast<size_t>(cell)]) return false;
    }
  return true;
}

} // namespace autopilot
