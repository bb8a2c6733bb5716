#pragma once
// Drives a car built from a RigidBody and four WheelColliders: the engine and
// its torque curve, a gearbox (automatic or semi-automatic, timed shifts),
// brakes, steering and the handling assists of the global preset. The input
// schemes hand it a DriverInput each frame; the console may hold an override.
#include "engine/core/Behaviour.h"
#include "vehicle/CarSettings.h"
#include "vehicle/DriverInput.h"

#include <array>
#include <optional>

namespace engine {
class RigidBody;
class WheelCollider;
} // namespace engine

namespace vehicle {

class VehicleController : public engine::Behaviour {
public:
  VehicleController() = default;
  explicit VehicleController(const CarSettings& settings) : m_settings(settings) {}

  /// Control scheme of the on-screen controls: 0 buttons, 1 tilt, 2 steering wheel.
  int controlScheme = 0;
  /// This car's chase-camera distance and height.
  CameraConfig cameraConfig;

  const CarSettings& settings() const { return m_settings; }
  /// New tuning; takes effect at the next physics step (wheel geometry too).
  void setSettings(const CarSettings& settings);

  /// The car's parts; found at start among the object and its children when not set.
  void setParts(engine::RigidBody* body, const std::array<engine::WheelCollider*, 4>& wheels);
  engine::RigidBody* body() const { return m_body; }
  const std::array<engine::WheelCollider*, 4>& wheels() const { return m_wheels; }

  // Engine. A car starts with its engine off.
  void startEngine();
  void stopEngine();
  /// Starts a stopped engine, stops a running one.
  void startStopEngine();
  bool engineRunning() const { return m_engineRunning; }
  /// Engine speed (rpm): 0 when off, idle and up when running.
  float engineRpm() const { return m_engineRpm; }

  /// With player control off the driver's input is ignored and the brakes hold.
  void setCanControl(bool on) { m_canControl = on; }
  bool canControl() const { return m_canControl; }

  // Gearbox. Gears: -1 reverse, 0 first forward gear, up to gearCount() - 1.
  /// Semi-automatic: the driver picks drive (0) or reverse (-1) and forward gears
  /// change up and down by themselves. Automatic (off): in addition, holding the
  /// brake at a standstill selects reverse and throttle at a standstill selects drive.
  void setSemiAutomaticGear(bool on) { m_semiAutomatic = on; }
  bool semiAutomaticGear() const { return m_semiAutomatic; }
  /// Starts a timed shift (CarSettings::shiftTime without drive); out-of-range gears are clamped.
  void shiftTo(int gear);
  int currentGear() const { return m_gear; }
  /// The gear being shifted into, or the current one.
  int targetGear() const { return m_shifting ? m_targetGear : m_gear; }
  bool isShifting() const { return m_shifting; }
  int gearCount() const;
  /// In neutral the engine is disconnected from the wheels.
  void setNeutral(bool on) { m_neutral = on; }
  bool neutral() const { return m_neutral; }

  // Driver input.
  /// The control scheme's input for this frame (ignored while an override is held).
  void setDriverInput(const DriverInput& input);
  /// Input that wins over every scheme until cleared (the console's drive command).
  void setInputOverride(std::optional<DriverInput> input) { m_override = input; }
  bool hasInputOverride() const { return m_override.has_value(); }
  /// The input the car acts on now.
  const DriverInput& driverInput() const { return m_override ? *m_override : m_input; }

  // Read-outs.
  /// Speed of the body (km/h, not signed).
  float speedKmh() const;
  /// Speed along the car's forward axis (km/h, negative backwards).
  float forwardSpeedKmh() const;
  /// The accelerator travel (0..1) whose asked-for speed still drives at `forwardKmh` in the gear engaged.
  float pedalForSpeed(float forwardKmh) const;
  /// Largest tyre slip of the grounded wheels (0 rolling .. ~1 sliding), for skid sounds and marks.
  float wheelSlip() const { return m_wheelSlip; }
  /// Drive torque the engine gives at the wheels this step (N m, all driven wheels).
  float driveTorque() const { return m_driveTorque; }
  /// Steer angle of the front wheels now (degrees, positive right).
  float steerAngle() const { return m_steerAngle; }

  void awake() override;
  void start() override;
  void fixedUpdate() override;

private:
  void findParts();
  void updateGearbox(float dt, float forwardKmh, const DriverInput& in);
  float engineTorqueAt(float rpm) const;
  void applyToWheels(float dt, float forwardKmh, const DriverInput& in);
  void applyHandling();
  float drivenWheelRpm() const;
  float gearRatio(int gear) const;

  CarSettings m_settings;
  engine::RigidBody* m_body = nullptr;
  std::array<engine::WheelCollider*, 4> m_wheels{};
  DriverInput m_input;
  std::optional<DriverInput> m_override;
  bool m_engineRunning = false;
  bool m_canControl = true;
  bool m_semiAutomatic = false;
  bool m_neutral = false;
  int m_gear = 0;
  int m_targetGear = 0;
  bool m_shifting = false;
  float m_shiftLeft = 0.0f;
  float m_sinceShift = 10.0f; // s since the last shift ended: no automatic shift right after one
  float m_engineRpm = 0.0f;
  float m_wheelSlip = 0.0f;
  float m_driveTorque = 0.0f;
  float m_steerAngle = 0.0f;
  float m_steerInput = 0.0f; // smoothed steering -1..1
  bool m_settingsDirty = true;
  int m_appliedPreset = -1; // preset the wheels were last tuned for
};

} // namespace vehicle
