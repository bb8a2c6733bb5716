#pragma once
// The reversing camera's guide lines: where the rear wheels go when the car
// backs at the steer angle it has now (a circle about the point the rear axle
// turns round, as a car rolling without slip turns), and the marks across that
// path 0.5, 1 and 2 m behind the rear bumper. All in the car's own frame
// (+x right, +z forward, metres), so the picture depends on the steer alone.
#include <glm/glm.hpp>

#include <array>
#include <vector>

namespace vehicle {
struct CarSettings;
}

namespace rearview {

/// What the path depends on, in the car's frame.
struct Axles {
  float wheelbase = 2.46f;  ///< front to rear axle, m
  float rearAxleZ = -1.23f; ///< m
  float halfTrack = 0.74f;  ///< rear wheel centre from the middle, m
  float bumperZ = -1.95f;   ///< the rear bumper's back face, m
  float groundY = -0.0f;    ///< the road under the wheels at rest, m
};

/// The car's axles and the road under them from its tuning; `bumperZ` from its body.
Axles axlesOf(const vehicle::CarSettings& s, float bumperZ);

/// Where the rear axle's middle is and which way the car heads (degrees, positive right)
/// after backing `metres` at a steady `steerDegrees` (front wheels, positive right).
struct Pose {
  glm::vec2 axle; ///< (x, z)
  float heading;
};
Pose afterBacking(const Axles& a, float steerDegrees, float metres);

/// The distance marks behind the bumper (m) and how far the lines reach.
inline constexpr std::array<float, 3> kMarks{0.5f, 1.0f, 2.0f};

/// One line on the road: from, to (car frame, on the road) and which band it is in
/// (0 nearer than the first mark, 1 and 2 the next ones).
struct Stroke {
  glm::vec3 from;
  glm::vec3 to;
  int band;
};

/// The two wheel tracks from the bumper out to the last mark, in short pieces so they bend,
/// and a cross line at each mark.
std::vector<Stroke> guideStrokes(const Axles& a, float steerDegrees);

/// The rear wheels' points (left, right) with the car backed `metres` from now.
std::array<glm::vec2, 2> rearWheelsAfter(const Axles& a, float steerDegrees, float metres);

} // namespace rearview
