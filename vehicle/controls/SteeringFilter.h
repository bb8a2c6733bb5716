#pragma once
// Turns a steering request into the steering the car gets: the value moves
// towards the request at a limited rate, and back to the centre faster, so a
// tapped arrow key gives a small correction instead of a full lock, and
// letting go straightens the wheels the way a real steering wheel unwinds.
#include <algorithm>

namespace vehicle {

struct SteeringFilterSettings {
  /// How fast the steering moves away from the centre, in full locks per second.
  float steerRate = 2.2f;
  /// How fast it moves back towards (and through) the centre, in full locks per second.
  float returnRate = 4.0f;
};

class SteeringFilter {
public:
  SteeringFilter() = default;
  explicit SteeringFilter(SteeringFilterSettings settings) : m_settings(settings) {}

  /// Moves towards `target` (-1..1, clamped) over dt seconds, steering away from
  /// the centre at `rateScale` x the steer rate (the car's speed slows it); returns the new value.
  float update(float target, float dt, float rateScale = 1.0f);
  float value() const { return m_value; }
  /// Straight ahead at once (a new attempt, control handed back).
  void reset() { m_value = 0.0f; }
  const SteeringFilterSettings& settings() const { return m_settings; }
  void setSettings(SteeringFilterSettings settings) { m_settings = settings; }

private:
  SteeringFilterSettings m_settings;
  float m_value = 0.0f;
};

/// A pedal that is pressed in and let off over time rather than at once.
struct PedalRampSettings {
  /// Full travel per second while pressing further in.
  float pressRate = 2.5f;
  /// Full travel per second while letting off.
  float releaseRate = 6.0f;
};

class PedalRamp {
public:
  PedalRamp() = default;
  explicit PedalRamp(PedalRampSettings settings) : m_settings(settings) {}

  /// Moves towards `target` (0..1, clamped) over dt seconds; returns the new value.
  float update(float target, float dt);
  float value() const { return m_value; }
  void reset() { m_value = 0.0f; }
  /// Goes straight to at least `value` (a foot put down where the pedal already has to be).
  void raiseTo(float value) { m_value = std::max(m_value, std::clamp(value, 0.0f, 1.0f)); }

private:
  PedalRampSettings m_settings;
  float m_value = 0.0f;
};

} // namespace vehicle
