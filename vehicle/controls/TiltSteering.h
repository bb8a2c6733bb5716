#pragma once
// Steering from the phone's tilt: the phone is turned like a steering wheel
// (rolled about the axis out of the screen). A small dead zone keeps a car
// straight in an unsteady hand; beyond the full-lock angle the steer is full.
#include <glm/glm.hpp>

namespace vehicle {

struct TiltSettings {
  /// Tilt (degrees) around the calibrated centre that still means "straight".
  float deadZoneDegrees = 3.0f;
  /// Tilt (degrees) from the centre that gives full lock.
  float fullLockDegrees = 25.0f;
};

/// Roll of the phone in degrees from an accelerometer reading in g (screen
/// axes: x right, y up, z out); positive when turned clockwise (to the right).
/// Works for a phone held upright or lying flat; a reading of zero gives 0.
float tiltDegrees(glm::vec3 acceleration);

/// Steer -1..1 for a tilt, measured from the calibrated centre.
float tiltToSteer(float tiltDegrees, float centreDegrees, const TiltSettings& settings = {});

} // namespace vehicle
