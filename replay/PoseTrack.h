#pragma once
// One car's poses over a run, sampled at a steady rate of the run's own clock
// and quantised as they are kept: positions to a centimetre, angles to a
// 65536th of a turn. What is played back is exactly what would be stored, so a
// ghost from the store and one from the run just driven move alike.
#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace replay {

/// Samples a second: enough that a car turning at parking speeds strays a
/// centimetre or two from the straight line between two samples.
inline constexpr int kSamplesPerSecond = 10;

/// A car's place: world position (m) and Euler angles (degrees, as Transform gives them).
struct Pose {
  glm::vec3 position{0.0f};
  glm::vec3 euler{0.0f};
};

/// A pose as kept: centimetres and 65536ths of a turn.
struct QuantisedPose {
  std::int32_t x = 0, y = 0, z = 0;
  std::uint16_t pitch = 0, yaw = 0, roll = 0;
  bool operator==(const QuantisedPose&) const = default;
};

QuantisedPose quantise(const Pose& pose);
Pose unquantise(const QuantisedPose& pose);

class PoseTrack {
public:
  /// Adds the pose the car has at time t (s) of the run; every sample time
  /// passed since the last call gets the pose between the last call's and this
  /// one's, so the samples do not depend on the frame rate. A time before the
  /// last one (a clock started again) starts the track afresh.
  void record(float t, const Pose& pose);
  void clear();

  /// The pose at time t: between the two samples around it, held at the ends.
  Pose at(float t) const;
  /// Time of the last sample (s); 0 with none.
  float duration() const;
  bool empty() const { return m_samples.empty(); }
  int size() const { return static_cast<int>(m_samples.size()); }

  const std::vector<QuantisedPose>& samples() const { return m_samples; }
  /// Replaces the samples (a decoded track).
  void setSamples(std::vector<QuantisedPose> samples);

private:
  std::vector<QuantisedPose> m_samples;
  float m_lastTime = -1.0f;
  Pose m_lastPose;
};

} // namespace replay
