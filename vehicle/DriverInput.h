#pragma once
// What the driver asks of the car this frame, whatever the control scheme.
// The input schemes produce it; the vehicle controller turns it into torques.

namespace vehicle {

struct DriverInput {
  /// Accelerator pedal, 0..1.
  float throttle = 0.0f;
  /// Foot brake, 0..1.
  float brake = 0.0f;
  /// Steering, -1 (full left) .. 1 (full right).
  float steer = 0.0f;
  /// Handbrake held.
  bool handbrake = false;
};

} // namespace vehicle
