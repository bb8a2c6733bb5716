#include "world/WheelPose.h"

#include "engine/core/Transform.h"

namespace world {

WheelPose wheelPose(const WheelPoseInput& in, const std::optional<WheelGroundHit>& hit) {
  WheelPose out;
  if (hit && !hit->isTrigger)
    out.position = hit->point + in.up * in.radius * in.scaleY;
  else
    out.position = in.centre - in.up * in.suspensionDistance * in.scaleY;
  // 6 = 360 degrees per revolution / 60 seconds per minute.
  out.spin = in.spin + in.rpm * 6.0f * in.frameTime;
  // The roll term is the orientation's z component read as degrees: it stays within one degree.
  const float roll = in.orientation.z;
  out.rotation = in.orientation * engine::Transform::quatFromEuler({out.spin, in.steerAngle, roll});
  return out;
}

glm::vec3 withoutRoll(glm::vec3 localEulerDegrees) { return {localEulerDegrees.x, localEulerDegrees.y, 0.0f}; }

} // namespace world
