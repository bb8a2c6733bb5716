#pragma once
// The car as the planner sees it: its footprint about the rear axle (the
// point whose path is made of arcs), its turning radius, and a safety margin.
#include "autopilot/LayeredGrid.h"
#include "autopilot/Pose.h"

#include <array>
#include <vector>

namespace vehicle {
class VehicleController;
}

namespace autopilot {

struct CarShape {
  float front = 3.0f;      ///< rear axle to front bumper (m)
  float back = 0.8f;       ///< rear axle to rear bumper (m)
  float halfWidth = 0.85f; ///< m
  float wheelbase = 2.4f;  ///< m
  float halfTrack = 0.78f; ///< m
  float axleZ = -1.2f;     ///< rear axle along the car's forward axis from its origin (m)
  float minRadius = 4.5f;  ///< tightest turn the path may ask of the rear axle (m)
  float margin = 0.25f;    ///< kept clear round the body (m)

  /// Rear-axle pose of a car whose origin stands at `origin`, and back.
  Pose rearOf(const Pose& origin) const;
  Pose originOf(const Pose& rear) const;
  /// The four wheels' ground points (front left, front right, rear left, rear right) for a rear-axle pose.
  std::array<glm::vec2, 4> wheels(const Pose& rear) const;
};

/// The shape of the car a controller drives, from its settings and the scale of its object
/// (the smaller cars of one sub-mode are scaled down as a whole).
CarShape carShapeOf(const vehicle::VehicleController& car);

/// Answers whether the car, margin included, fits at a pose on a layer.
class FootprintChecker {
public:
  FootprintChecker(const LayeredGrid& grid, const CarShape& shape);
  bool fits(int layer, const Pose& rear) const;
  const CarShape& shape() const { return m_shape; }

private:
  bool exactFits(int layer, const Pose& rear) const;
  const LayeredGrid& m_grid;
  CarShape m_shape;
  std::vector<float> m_discs; // offsets along the car from the rear axle
  float m_discRadius = 0.0f;  // covers its slice of the inflated rectangle
  float m_inner = 0.0f;       // any obstacle nearer than this to a disc centre is inside the car
};

} // namespace autopilot
