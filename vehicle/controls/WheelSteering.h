#pragma once
// The on-screen steering wheel's turning, apart from any widget: a finger
// that went down on the wheel turns it by the angle it sweeps around the
// wheel's centre; the wheel stops at its lock and, when let go, spins back to
// the centre. Positions are in any 2D units with y up (canvas units).
#include <glm/glm.hpp>

namespace vehicle {

struct WheelSteeringSettings {
  /// Wheel rotation (degrees, either way) that gives full lock.
  float maxAngleDegrees = 180.0f;
  /// Spin back to the centre after release, degrees per second.
  float returnRateDegrees = 720.0f;
  /// A finger closer than this to the centre does not turn the wheel (its angle is unstable there).
  float innerRadius = 10.0f;
};

class WheelSteering {
public:
  WheelSteering() = default;
  explicit WheelSteering(WheelSteeringSettings settings) : m_settings(settings) {}

  /// A finger went down at `point` on the wheel centred at `centre`.
  void press(glm::vec2 point, glm::vec2 centre);
  /// The held finger moved to `point`.
  void drag(glm::vec2 point, glm::vec2 centre);
  /// The finger lifted (or was lost).
  void release() { m_held = false; }
  /// Spins back towards the centre while not held.
  void update(float dt);

  bool held() const { return m_held; }
  /// Clockwise rotation in degrees (positive turns right).
  float angleDegrees() const { return m_angle; }
  /// Steer -1..1.
  float steer() const;
  const WheelSteeringSettings& settings() const { return m_settings; }

private:
  WheelSteeringSettings m_settings;
  bool m_held = false;
  bool m_haveGrip = false;  // the last finger angle is valid (not too near the centre)
  float m_gripAngle = 0.0f; // the finger's last angle around the centre, degrees counter-clockwise
  float m_angle = 0.0f;
};

} // namespace vehicle
