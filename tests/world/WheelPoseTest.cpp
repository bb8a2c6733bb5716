/*
 * Checks the wheel pose calculation as plain functions, with no engine, scene or physics running.
 * Each test fills an input, passes a ground hit or no hit, and compares the returned position,
 * spin or rotation with values worked out by hand. The calculation keeps no state between calls:
 * the caller feeds the returned spin back in as the next frame's input.
 */
#include "world/WheelPose.h"

#include "engine/core/Transform.h"

#include <gtest/gtest.h>

namespace {

// Fields not set here keep their defaults, and the tests rely on these: scale 1, up along +Y, and
// no steering or rpm.
world::WheelPoseInput wheelAt(glm::vec3 centre) {
  world::WheelPoseInput in;
  in.centre = centre;
  in.suspensionDistance = 0.2f;
  in.radius = 0.3f;
  return in;
}

void expectNear(glm::vec3 a, glm::vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-5f);
  EXPECT_NEAR(a.y, b.y, 1e-5f);
  EXPECT_NEAR(a.z, b.z, 1e-5f);
}

TEST(WheelPose, SitsOnSolidGroundAndHangsOverTriggersAndAir) {
  const auto in = wheelAt({1, 1, 2});
  EXPECT_FLOAT_EQ(world::wheelRayLength(in), 0.5f);
  // The position is the hit point raised by the radius: 0.6 + 0.3 = 0.9.
  expectNear(world::wheelPose(in, world::WheelGroundHit{{1, 0.6f, 2}, false}).position, {1, 0.9f, 2});
  // The trigger is the first thing met: the suspension hangs fully extended.
  expectNear(world::wheelPose(in, world::WheelGroundHit{{1, 0.8f, 2}, true}).position, {1, 0.8f, 2});
  // No hit gives the same result as a trigger: the centre lowered by the suspension distance, 1 -
  // 0.2 = 0.8.
  expectNear(world::wheelPose(in, std::nullopt).position, {1, 0.8f, 2});
}

TEST(WheelPose, LargerWheelScalesRayAndOffsets) {
  auto in = wheelAt({0, 2, 0});
  in.scaleY = 2.0f;
  EXPECT_FLOAT_EQ(world::wheelRayLength(in), 1.0f);
  // The scale multiplies the radius offset too: 1.2 + 2 * 0.3 = 1.8. Without a hit the drop is 2 *
  // 0.2, which leaves 1.6.
  expectNear(world::wheelPose(in, world::WheelGroundHit{{0, 1.2f, 0}, false}).position, {0, 1.8f, 0});
  expectNear(world::wheelPose(in, std::nullopt).position, {0, 1.6f, 0});
}

TEST(WheelPose, UpDirectionOfATiltedWheelIsFollowed) {
  auto in = wheelAt({0, 0, 0});
  in.up = {1, 0, 0};
  // The suspension extends against `up`, not along world -Y, so with up = +X the wheel moves 0.2
  // towards -X.
  expectNear(world::wheelPose(in, std::nullopt).position, {-0.2f, 0, 0});
}

// 60 rpm is one turn, or 360 degrees, per second, so each of the 60 frames adds 6 degrees. The
// total is expected at 360 rather than 0, which means the spin is not wrapped after a full turn.
TEST(WheelPose, SpinFollowsRpmInGameTime) {
  auto in = wheelAt({0, 0, 0});
  in.rpm = 60.0f;
  float spin = 0.0f;
  for (int i = 0; i < 60; ++i) {
    in.spin = spin;
    in.frameTime = 1.0f / 60.0f;
    spin = world::wheelPose(in, std::nullopt).spin;
  }
  EXPECT_NEAR(spin, 360.0f, 1e-3f);
  in.spin = spin;
  in.frameTime = 0.0f; // paused
  // A frame time of zero must leave the spin as it was, even though rpm is still 60.
  EXPECT_FLOAT_EQ(world::wheelPose(in, std::nullopt).spin, spin);
}

TEST(WheelPose, RotationIsWheelOrientationThenSpinSteerAndTinyRoll) {
  auto in = wheelAt({0, 0, 0});
  in.orientation = engine::Transform::quatFromEuler({0, 90, 0}); // car facing +X
  in.steerAngle = 30.0f;
  in.spin = 0.0f;
  const auto pose = world::wheelPose(in, std::nullopt);
  // The wheel's rolling direction is turned 30 degrees right of the car's heading.
  const glm::vec3 fwd = pose.rotation * glm::vec3(0, 0, 1);
  // The car's yaw of 90 and the steer angle of 30 add up about the same vertical axis, hence 120.
  const glm::vec3 expected = engine::Transform::quatFromEuler({0, 120, 0}) * glm::vec3(0, 0, 1);
  EXPECT_NEAR(fwd.x, expected.x, 1e-3f);
  EXPECT_NEAR(fwd.z, expected.z, 1e-3f);
  // The roll term is the orientation's z component as degrees: 0 here.
  const glm::vec3 axle = pose.rotation * glm::vec3(1, 0, 0);
  // A pure yaw has a zero z component in its quaternion, so no roll is added and the axle must
  // stay level.
  EXPECT_NEAR(axle.y, 0.0f, 1e-4f);
}

// Pitch and yaw have to come back unchanged; only the third Euler angle is set to zero.
TEST(WheelPose, CamberClearsOnlyTheRoll) {
  const glm::vec3 e = world::withoutRoll({10, 20, 3});
  EXPECT_EQ(e, glm::vec3(10, 20, 0));
}

} // namespace
