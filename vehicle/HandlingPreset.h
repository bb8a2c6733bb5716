#pragma once
// What the global handling preset changes on every car.
#include "engine/physics/WheelCollider.h"
#include "vehicle/VehicleSettings.h"

namespace vehicle {

struct HandlingTuning {
  engine::WheelFrictionCurve forward;
  engine::WheelFrictionCurve sideways;
  /// How fast the front wheels follow the steering input (full lock per second).
  float steerRate = 4.0f;
  /// Traction control: drive torque is held to what the tyre can put down, plus this share (<= 0: off).
  float tractionSlip = 0.0f;
  /// Anti-lock: brake torque eases on a wheel that stops turning while the car moves.
  bool antiLock = false;
  /// Yaw assist: share of the yaw-rate error (against the steering's intent) removed per second.
  float yawAssist = 0.0f;
  /// Hill hold: light brake when the car stands still with no pedal pressed.
  bool hillHold = false;
};

/// Tuning for a preset, with the car's own grip (1 = dry asphalt).
HandlingTuning handlingTuning(HandlingPreset preset, float grip);

} // namespace vehicle
