#pragma once
// Where a visible wheel goes, given its physics wheel: on the ground under
// the wheel, or hanging at full suspension travel when nothing solid is
// within reach; spun by the wheel's rpm and turned by its steer angle.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <optional>

namespace world {

struct WheelPoseInput {
  glm::vec3 centre{0.0f};                        // physics wheel centre, world
  glm::vec3 up{0.0f, 1.0f, 0.0f};                // physics wheel object's up, world
  glm::quat orientation{1.0f, 0.0f, 0.0f, 0.0f}; // physics wheel object's world rotation
  float suspensionDistance = 0.0f;
  float radius = 0.0f;
  float scaleY = 1.0f; // visible wheel's own local scale along y
  float rpm = 0.0f;
  float steerAngle = 0.0f; // degrees
  float frameTime = 0.0f;  // game seconds
  float spin = 0.0f;       // accumulated spin before this frame, degrees
};

/// The first thing the ground ray met.
struct WheelGroundHit {
  glm::vec3 point{0.0f};
  bool isTrigger = false;
};

struct WheelPose {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  float spin = 0.0f; // new accumulated spin, degrees
};

/// Length of the ground ray for that wheel.
inline float wheelRayLength(const WheelPoseInput& in) { return (in.suspensionDistance + in.radius) * in.scaleY; }

/// The visible wheel's pose this frame; hit is the first hit of the ground ray, if any.
WheelPose wheelPose(const WheelPoseInput& in, const std::optional<WheelGroundHit>& hit);

/// Local rotation of the physics wheel object with its roll cleared.
glm::vec3 withoutRoll(glm::vec3 localEulerDegrees);

} // namespace world
