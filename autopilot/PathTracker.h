#pragma once
// Follows a planned path with the driver's controls: the path's curvature
// with the rear axle's error beside it and its heading fed back for the
// steering (mirrored when reversing), and a speed that keeps the sideways
// grip in curves, brakes in time for every change of direction, and falls
// with the distance left on the last stretch into the bay. Pure logic: the autopilot behaviour feeds it
// the car's state each physics step and applies what it asks.
#include "autopilot/HybridAStar.h"
#include "vehicle/DriverInput.h"

#include <vector>

namespace autopilot {

struct TrackerSettings {
  float cruise = 10.5f;        ///< m/s forwards on straights
  float reverseSpeed = 3.9f;   ///< m/s
  float lateralAccel = 2.4f;   ///< m/s^2 kept in curves (at full lock the tyres hold little more)
  float braking = 2.8f;        ///< m/s^2 planned for stops
  float creep = 0.8f;          ///< m/s for the last stretch before a stop
  float stopWithin = 0.06f;    ///< m from a stop: brake to a standstill (from a creep it stops in a few centimetres)
  float lockShare = 0.85f;     ///< of the full lock the speed leaves the steering at most, for feedback
  float steerPreview = 0.3f;   ///< m ahead where the path's curvature is taken
  float steerSwing = 1.6f;     ///< steering travel (of -1..1) the curvature is averaged for
  float swingDistance = 1.2f;  ///< m the wheels may take to swing across where the path's curvature jumps
  float headingGain = 1.4f;    ///< 1/m: heading error fed back at a crawl (the lateral gain follows)
  float gainFadePerSpeed = 0.12f; ///< the gains fall as 1 / (1 + this x speed)
  float parkSpeed = 0.45f;     ///< m/s on the last stretch at its very end
  float parkSpeedPerMetre = 0.3f; ///< and more per metre left
  float drySteerBelow = 0.1f;  ///< m/s: slower than this the wheels are set before the car moves
  float drySteerGap = 0.1f;    ///< steering travel (of -1..1) they may still lack when it does
};

struct CarState {
  Pose rear;
  float speed = 0.0f;       ///< m/s along the car's forward axis (negative backwards)
  int gear = 0;             ///< -1 reverse, 0 and up forwards
  bool shifting = false;
  float steerLock = 0.6f;   ///< front wheels' full lock now (radians)
  float steerRate = 4.0f;   ///< how fast the steering input can change now (per second)
  float steerNow = 0.0f;    ///< where the steering stands now, -1..1 of steerLock
  /// Full lock at a standstill and at lockFadeSpeed and above (radians; it falls evenly between).
  float steerLockSlow = 0.6f, steerLockFast = 0.6f;
  float lockFadeSpeed = 16.0f; ///< m/s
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
