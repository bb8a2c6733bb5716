#pragma once
// The player car's sounds: the engine, whose pitch and loudness follow the
// revs and the accelerator; the tyres squealing while they slide; a thud when
// the car hits something. The sources live under the car's child object
// "All Audio Sources", which the course switches off to mute the car: while
// that object is inactive nothing of the car is heard.
// Clips by name: "engine" (looped), "skid" (looped), "crash".
#include "engine/core/Behaviour.h"

#include <glm/glm.hpp>

namespace engine {
class AudioSource;
class GameObject;
} // namespace engine

namespace vehicle {

class VehicleController;

struct CarSoundSettings {
  /// Engine pitch at idle and at the rev limiter (1 = the clip as recorded).
  float idlePitch = 0.7f;
  float maxPitch = 2.1f;
  /// Engine loudness off and on the accelerator (0..1).
  float idleVolume = 0.35f;
  float fullVolume = 0.85f;
  /// Tyre slip (0 rolling .. 1 sliding) where the squeal starts and where it is loudest.
  float skidStartSlip = 0.35f;
  float skidFullSlip = 0.8f;
  /// Below this speed (km/h) tyres do not squeal, however they slip.
  float skidMinSpeedKmh = 4.0f;
  /// Impact speed (m/s) heard at all, and heard at full loudness.
  float crashMinSpeed = 1.2f;
  float crashFullSpeed = 9.0f;
  /// One thud per this many seconds at most (a scrape is not a drum roll).
  float crashInterval = 0.35f;
};

class CarSound : public engine::Behaviour {
public:
  /// Name of the child holding the car's sound sources.
  static constexpr const char* kContainerName = "All Audio Sources";

  CarSoundSettings settings;

  /// What the car's sources are set to now.
  float enginePitch() const { return m_enginePitch; }
  float engineVolume() const { return m_engineVolume; }
  float skidVolume() const { return m_skidVolume; }
  engine::AudioSource* engineSource() const { return m_engine; }
  engine::AudioSource* skidSource() const { return m_skid; }
  engine::AudioSource* crashSource() const { return m_crash; }
  /// False while the course has switched the car's sounds off.
  bool audible() const;

  void awake() override;
  void update() override;
  void onDisable() override;
  void fixedUpdate() override;
  void onCollisionEnter(const engine::ContactInfo& other) override;

private:
  void stopAll();

  VehicleController* m_car = nullptr;
  engine::GameObject* m_container = nullptr;
  engine::AudioSource* m_engine = nullptr;
  engine::AudioSource* m_skid = nullptr;
  engine::AudioSource* m_crash = nullptr;
  float m_enginePitch = 0.0f;
  float m_engineVolume = 0.0f;
  float m_skidVolume = 0.0f;
  double m_lastCrash = -1e9;
  glm::vec3 m_velocityBefore{0.0f}; // the car's velocity before this physics step
};

} // namespace vehicle
