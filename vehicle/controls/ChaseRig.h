#pragma once
// Where the chase camera stands, apart from any scene object: it orbits the
// car at a distance and height, turned by a yaw and tilted down by a pitch,
// and follows the car's heading and position with damping that gives the same
// path at any frame rate. Between the car and the camera it keeps a clear
// line of sight: when something solid is in the way the camera moves in at
// once, and it eases back out once the way is clear.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <functional>
#include <optional>

namespace vehicle {

/// The view the course sets; angles in degrees, lengths in metres.
struct ChaseView {
  /// Behind the car, along the ground.
  float distance = 6.0f;
  /// Above the car.
  float height = 2.2f;
  /// Turn of the view about the car, relative to its heading (0 looks along it, positive turns right).
  float yawAngle = 0.0f;
  /// Downward tilt (90 looks straight down).
  float pitchAngle = 20.0f;
  /// An additional turn about the car, added to the yaw.
  float viewAngle = 0.0f;

  bool operator==(const ChaseView&) const = default;
};

/// How the camera follows; rates are per second, lengths in metres.
struct ChaseFollowSettings {
  /// How fast the view swings round after the car's heading.
  float yawRate = 4.0f;
  /// How fast it catches up with the car's position.
  float positionRate = 12.0f;
  /// How fast it eases back out after being pulled in by a wall.
  float reachOutRate = 2.5f;
  /// The line of sight starts this far above the car (about its roof).
  float sightHeight = 1.0f;
  /// Kept between the camera and whatever blocks the line of sight.
  float wallMargin = 0.3f;
  /// The camera never comes closer than this to the start of the line of sight.
  float minReach = 0.5f;
  /// A car that jumps further than this in one frame (a reset, a teleport) is met, not chased.
  float snapDistance = 12.0f;
};

struct CameraPose {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

/// Distance from `from` to the first solid thing on the way to `to`, or nothing when the way is clear.
using SightProbe = std::function<std::optional<float>(glm::vec3 from, glm::vec3 to)>;

class ChaseRig {
public:
  ChaseRig() = default;
  explicit ChaseRig(ChaseFollowSettings settings) : m_settings(settings) {}

  /// The camera pose after dt seconds following a car at `carPosition` heading `carYaw` degrees.
  /// Without a probe nothing ever blocks the view.
  CameraPose update(glm::vec3 carPosition, float carYaw, const ChaseView& view, float dt, const SightProbe& probe = {});
  /// The next update goes straight to the car (a new target, a restart).
  void snap() { m_haveState = false; }
  /// The pose with no damping and nothing in the way.
  static CameraPose idealPose(glm::vec3 carPosition, float carYaw, const ChaseView& view);

  const ChaseFollowSettings& settings() const { return m_settings; }
  void setSettings(const ChaseFollowSettings& s) { m_settings = s; }
  /// Current length of the line of sight (m).
  float reach() const { return m_reach; }

private:
  ChaseFollowSettings m_settings;
  bool m_haveState = false;
  glm::vec3 m_followed{0.0f}; // damped car position
  float m_yaw = 0.0f;         // damped car heading
  float m_reach = 0.0f;
  ChaseView m_lastView;
};

} // namespace vehicle
