#pragma once
// Tuning of one car: plain data with defaults for a small hatchback. Units are
// in the comments. "world" sets up each player and traffic car model from one.
#include <glm/glm.hpp>

#include <array>
#include <vector>

namespace vehicle {

enum class DriveType { FrontWheel, RearWheel, AllWheel };

struct CarSettings {
  // Body.
  float mass = 1100.0f;                       ///< kg
  glm::vec3 bodySize{1.70f, 1.10f, 3.90f};    ///< box collider edge lengths, m
  glm::vec3 bodyCenter{0.0f, 0.85f, 0.0f};    ///< box collider centre in the car's frame, m
  glm::vec3 centerOfMass{0.0f, 0.45f, 0.05f}; ///< in the car's frame, m (low: cars do not tip)
  float drag = 0.0f;                          ///< rigid-body linear damping, 1/s (air drag is modelled apart)
  float airDrag = 0.38f;                      ///< 0.5 x air density x Cd x frontal area, N/(m/s)^2
  float angularDrag = 0.3f;                   ///< rigid-body angular damping, 1/s

  // Wheels: 0 front left, 1 front right, 2 rear left, 3 rear right.
  /// Wheel attachment points (top of the suspension travel) in the car's frame, m.
  std::array<glm::vec3, 4> wheelPositions{glm::vec3{-0.74f, 0.41f, 1.23f}, glm::vec3{0.74f, 0.41f, 1.23f},
                                          glm::vec3{-0.74f, 0.41f, -1.23f}, glm::vec3{0.74f, 0.41f, -1.23f}};
  float wheelRadius = 0.31f;        ///< m
  float wheelMass = 18.0f;          ///< kg
  float suspensionDistance = 0.20f; ///< travel, m
  float spring = 32000.0f;          ///< N/m per wheel
  float damper = 3200.0f;           ///< N s/m per wheel
  float suspensionTarget = 0.5f;    ///< rest point along the travel, 0 extended .. 1 compressed
  float tyreGrip = 1.0f;            ///< peak friction coefficient (dry asphalt ~1)
  float rollingResistance = 0.015f; ///< force / load

  // Engine (a simple torque curve: idle torque rising to the peak, falling to the limiter).
  float idleRpm = 850.0f;         ///< rpm
  float peakTorqueRpm = 3800.0f;  ///< rpm
  float maxRpm = 6500.0f;         ///< rev limiter, rpm
  float maxEngineTorque = 150.0f; ///< at peakTorqueRpm, N m
  float engineInertia = 0.25f;    ///< how fast revs rise with the clutch open, kg m^2
  /// Drag torque off throttle, as a share of max torque per (engineDragIdle + rpm/1000): the engine's
  /// own friction and pumping, so a car off the gas slows from a car park's pace within metres, as
  /// an automatic does. There is no idle creep: off the pedals the car comes to rest (and the
  /// semi-arcade preset holds it there); the creep is the key's first stage and the pedal's foot.
  float engineBraking = 0.08f;
  float engineDragIdle = 2.0f;
  DriveType drive = DriveType::FrontWheel;

  // Gearbox.
  std::vector<float> gearRatios{3.45f, 1.95f, 1.30f, 0.97f, 0.78f}; ///< forward gears, first gear is gear 0
  float reverseRatio = 3.20f;                                       ///< gear -1
  float finalDrive = 4.1f;                                          ///< differential ratio
  float shiftTime = 0.25f;                                          ///< s without drive while a gear changes
  float upshiftRpm = 5600.0f;                                       ///< automatic change up above, rpm
  float downshiftRpm = 2200.0f;                                     ///< automatic change down below, rpm

  // Brakes and limits.
  float maxBrakeTorque = 1600.0f;  ///< per wheel at full pedal, N m
  float handbrakeTorque = 2600.0f; ///< rear wheels, N m
  float topSpeedKmh = 40.0f;       ///< drive cut above, km/h (a car park's pace)
  float reverseSpeedKmh = 15.0f;   ///< drive cut above in reverse, km/h
  /// The accelerator asks for a speed as well as a torque: the drive fades out
  /// above topSpeedKmh (reverseSpeedKmh) x pedal^pedalSpeedExponent, so half
  /// the pedal holds a jogging pace and a light touch a creep into a bay.
  float pedalSpeedExponent = 2.0f;
  /// The same in reverse, where the top is lower: a flatter curve keeps a key's creep
  /// (about a third of the pedal) moving at walking pace backwards too.
  float reversePedalExponent = 1.5f;
  float speedFadeKmh = 2.5f; ///< width of the fade below each of those speeds, km/h

  // Steering.
  float maxSteerAngle = 36.0f;       ///< front wheels at full lock, degrees
  float highSpeedSteerAngle = 16.0f; ///< full lock at steerLimitSpeedKmh and above, degrees
  float steerLimitSpeedKmh = 60.0f;  ///< km/h
  /// How fast the wheels turn at steerLimitSpeedKmh, as a share of the rate at
  /// a standstill: quick to full lock in a bay, calm at speed.
  float highSpeedSteerRateShare = 0.45f;
};

/// The settings with every unusable value (non-finite, zero or negative where
/// that makes no sense, no forward gears) replaced by the default, one log
/// line per value naming `who`.
CarSettings validated(const CarSettings& settings, const char* who);

/// Camera configuration a chase camera reads from the car it follows.
struct CameraConfig {
  float distance = 6.0f; ///< behind the car, m
  float height = 2.2f;   ///< above the car, m
};

} // namespace vehicle
