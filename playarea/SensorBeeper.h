#pragma once
// When the parking sensors beep: a short beep whose interval shortens as the
// obstacle comes nearer, a steady tone inside 0.3 m, only for the bumper the
// car travels towards, and silence once the car has stood still a moment.
// Plain logic, so its timing can be tested without a sound device.
namespace sensors {

enum class Side { None, Front, Rear };

class SensorBeeper {
public:
  /// Standing still longer than this silences the sensors (s).
  static constexpr float kQuietAfter = 1.2f;
  /// Inside this distance the beeps join into one tone (m).
  static constexpr float kToneBelow = 0.3f;

  /// Seconds from one beep's start to the next at that distance (m).
  static float interval(float distance);

  struct Out {
    bool beep = false; ///< start one beep now
    bool tone = false; ///< the steady tone should sound
    Side side = Side::None;
  };
  /// One frame: `dt` of game time, the distance on the side the car travels towards (negative: none).
  Out step(float dt, float distance, Side side, bool standing);

private:
  float m_wait = 0.0f;
  float m_standing = 0.0f;
};

} // namespace sensors
