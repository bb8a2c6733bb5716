#pragma once
// Follows a planned path with the driver's controls: pure pursuit on the
// rear axle for the steering (mirrored when reversing), and a speed that
// keeps the sideways grip in curves and brakes in time for every change of
// direction and for the end. Pure logic: the autopilot behaviour feeds it
// the car's state each physics step and applies what it asks.
#include "autopilot/HybridAStar.h"
#include "vehicle/DriverInput.h"

#include <vector>

namespace autopilot {

struct TrackerSettings {
  float cruise = 10.5f;        ///< m/s forwards on straights
  float reverseSpeed = 3.9f;   ///< m/s
  float lateralAccel = 3.0f;   ///< m/s^2 kept in curves
  float braking = 2.8f;        ///< m/s^2 planned for stops
  float creep = 0.8f;          ///< m/s for the last stretch before a stop
  float stopWithin = 0.2f;     ///< m from a stop: brake to a standstill
  float lookahead = 1.3f;      ///< m at a standstill, growing with speed
  float lookaheadPerSpeed = 0.22f;
};

struct CarState {
  Pose rear;
  float speed = 0.0f;       ///< m/s along the car's forward axis (negative backwards)
  int gear = 0;             ///< -1 reverse, 0 and up forwards
  bool shifting = false;
  float steerLock = 0.6f;   ///< front wheels' full lock now (radians)
  float wheelbase = 2.5f;
  /// The accelerator asks for a speed: limit x pedal^exponent (m/s in the gear's direction);
  /// a limit of 0 means a plain torque pedal.
  float pedalLimit = 0.0f;
  float pedalExponent = 2.0f;
  float pedalFade = 0.7f; ///< m/s below the asked speed where the drive fades out
};

struct TrackerOutput {
  vehicle::DriverInput input;
  int wantGear = 0;           ///< -1 or 0: the gear the next stretch needs
  bool finished = false;      ///< at the end, standing
  bool nextStretch = false;   ///< standing at the end of a stretch, the next one begins now
  float targetSpeed = 0.0f;   ///< m/s
  float lateralError = 0.0f;  ///< m from the path
  float headingError = 0.0f;  ///< radians
};

class PathTracker {
public:
  explicit PathTracker(TrackerSettings s = {}) : m_set(s) {}
  void setPath(std::vector<PathPoint> points);
  const std::vector<PathPoint>& path() const { return m_path; }
  bool hasPath() const { return m_path.size() >= 2; }
  /// Index of the path point the car has reached.
  size_t progress() const { return m_index; }

  TrackerOutput update(const CarState& car, float dt);

private:
  size_t legEnd(size_t from) const;
  TrackerSettings m_set;
  std::vector<PathPoint> m_path;
  std::vector<float> m_s; // distance along the path
  size_t m_index = 0;
};

} // namespace autopilot
