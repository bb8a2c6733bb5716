#include "vehicle/controls/ChaseRig.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace vehicle;

void expectNear(glm::vec3 a, glm::vec3 b, float tol, const char* what = "") {
  EXPECT_LT(glm::length(a - b), tol) << what << " (" << a.x << "," << a.y << "," << a.z << ") vs (" << b.x << "," << b.y
                                     << "," << b.z << ")";
}

CameraPose follow(ChaseRig& rig, glm::vec3 car, float yaw, const ChaseView& view, float seconds, float dt,
                  const SightProbe& probe = {}) {
  CameraPose p;
  const int frames = static_cast<int>(std::lround(seconds / dt));
  for (int i = 0; i < frames; ++i) p = rig.update(car, yaw, view, dt, probe);
  return p;
}

TEST(ChaseRig, ChaseViewSitsBehindAndAboveLookingDown) {
  const ChaseView v{.distance = 6, .height = 2, .yawAngle = 0, .pitchAngle = 20};
  const CameraPose p = ChaseRig::idealPose({10, 0, 5}, 90.0f, v); // car heading +X
  expectNear(p.position, {10 - 6, 2, 5}, 1e-4f);
  expectNear(p.rotation * glm::vec3(0, 0, 1), {std::cos(glm::radians(20.0f)), -std::sin(glm::radians(20.0f)), 0},
             1e-4f);
  // The extra view angle swings the camera round the car: 180 looks back at its front.
  const CameraPose front = ChaseRig::idealPose({10, 0, 5}, 90.0f, {.distance = 6, .height = 2, .viewAngle = 180});
  EXPECT_NEAR(front.position.x, 16.0f, 1e-3f);
}

TEST(ChaseRig, TopViewLooksStraightDownWithTheCarPointingRight) {
  const ChaseView top{.distance = 0, .height = 5, .yawAngle = 270, .pitchAngle = 90};
  const CameraPose p = ChaseRig::idealPose({1, 2, 3}, 0.0f, top);
  expectNear(p.position, {1, 7, 3}, 1e-4f);
  expectNear(p.rotation * glm::vec3(0, 0, 1), {0, -1, 0}, 1e-4f, "forward");
  expectNear(p.rotation * glm::vec3(1, 0, 0), {0, 0, 1}, 1e-4f, "screen right is the car's nose");
}

TEST(ChaseRig, ConvergesOnAStillCarTheSameWayAtAnyFrameRate) {
  const ChaseView v;
  ChaseRig slow, fast;
  slow.update({0, 0, 0}, 0, v, 0.0f);
  fast.update({0, 0, 0}, 0, v, 0.0f);
  // The car turns to 120 degrees and moves 3 m: both rigs swing after it.
  const CameraPose a = follow(slow, {3, 0, 0}, 120, v, 0.4f, 1.0f / 30.0f);
  const CameraPose b = follow(fast, {3, 0, 0}, 120, v, 0.4f, 1.0f / 240.0f);
  expectNear(a.position, b.position, 2e-3f, "same path at 30 and 240 fps");
  const CameraPose ideal = ChaseRig::idealPose({3, 0, 0}, 120, v);
  EXPECT_GT(glm::length(a.position - ideal.position), 0.5f) << "still swinging round after 0.4 s";
  expectNear(follow(slow, {3, 0, 0}, 120, v, 4.0f, 1.0f / 30.0f).position, ideal.position, 1e-3f, "settled");
}

TEST(ChaseRig, FollowsTheHeadingTheShortWayRound) {
  const ChaseView v{.distance = 6, .height = 2, .pitchAngle = 0};
  ChaseRig rig;
  rig.update({0, 0, 0}, 350, v, 0.0f);
  const CameraPose p = follow(rig, {0, 0, 0}, 10, v, 0.1f, 1.0f / 60.0f);
  const glm::vec3 f = p.rotation * glm::vec3(0, 0, 1);
  const float yaw = glm::degrees(std::atan2(f.x, f.z));
  EXPECT_GT(yaw, -10.0f);
  EXPECT_LT(yaw, 0.0f); // between 350 and 360, never through 180
}

TEST(ChaseRig, AWallPullsTheCameraInAtOnceAndItEasesBackOut) {
  const ChaseView v{.distance = 6, .height = 1, .pitchAngle = 0}; // line of sight 6 m straight back
  bool wall = true;
  const SightProbe probe = [&wall](glm::vec3, glm::vec3) -> std::optional<float> {
    if (wall) return 2.5f;
    return std::nullopt;
  };
  ChaseRig rig;
  follow(rig, {0, 0, 0}, 0, v, 1.0f, 1.0f / 60.0f);
  EXPECT_NEAR(rig.reach(), 6.0f, 1e-4f);
  CameraPose p = rig.update({0, 0, 0}, 0, v, 1.0f / 60.0f, probe);
  EXPECT_NEAR(rig.reach(), 2.2f, 1e-4f) << "in front of the wall by the margin, in the same frame";
  expectNear(p.position, {0, 1, -2.2f}, 1e-3f);
  wall = false;
  rig.update({0, 0, 0}, 0, v, 1.0f / 60.0f, probe);
  EXPECT_LT(rig.reach(), 2.4f) << "no jump back out";
  // It waits out the look-ahead and the hold (1.1 s) before it eases out.
  follow(rig, {0, 0, 0}, 0, v, 4.0f, 1.0f / 60.0f, probe);
  EXPECT_NEAR(rig.reach(), 6.0f, 0.01f);
  // Out all the way, exactly, not stopped a float step short where any nudge
  // creeps it on, each step a new frame to draw.
  const CameraPose a = follow(rig, {0, 0, 0}, 0, v, 6.0f, 1.0f / 60.0f, probe);
  EXPECT_EQ(rig.reach(), 6.0f);
  EXPECT_EQ(rig.update({0, 0, 0}, 0, v, 1.0f / 60.0f, probe).position, a.position);
}

TEST(ChaseRig, WaitingToEaseOutItSaysSoAndOnceOutItStandsExactlyStill) {
  // Drawing on demand shows a frame only when the picture changes: the rig
  // must say when it stands still only for now, and once settled it must not
  // creep by float steps, each of which would be a new frame.
  const ChaseView v{.distance = 6, .height = 1, .pitchAngle = 0};
  float wallAt = 2.5f;
  const SightProbe probe = [&wallAt](glm::vec3, glm::vec3) -> std::optional<float> { return wallAt; };
  ChaseRig rig;
  follow(rig, {0, 0, 0}, 0, v, 1.0f, 1.0f / 60.0f, probe);
  EXPECT_FALSE(rig.waiting()) << "held in by the wall, nothing to wait for";
  wallAt = 4.0f; // the wall steps back: the camera waits, then eases out to it
  const CameraPose held = rig.update({0, 0, 0}, 0, v, 1.0f / 60.0f, probe);
  EXPECT_TRUE(rig.waiting());
  EXPECT_EQ(rig.update({0, 0, 0}, 0, v, 1.0f / 60.0f, probe).position, held.position) << "still, for now";
  for (int i = 0; i < 600 && rig.waiting(); ++i) rig.update({0, 0, 0}, 0, v, 1.0f / 60.0f, probe);
  EXPECT_FALSE(rig.waiting());
  follow(rig, {0, 0, 0}, 0, v, 10.0f, 1.0f / 60.0f, probe);
  EXPECT_NEAR(rig.reach(), 3.7f, 0.05f) << "out to the wall, less its margin";
  const CameraPose a = rig.update({0, 0, 0}, 0, v, 1.0f / 60.0f, probe);
  for (int i = 0; i < 600; ++i) {
    const CameraPose b = rig.update({0, 0, 0}, 0, v, 1.0f / 60.0f, probe);
    ASSERT_EQ(b.position, a.position) << "frame " << i;
    ASSERT_EQ(b.rotation, a.rotation) << "frame " << i;
  }
}

TEST(ChaseRig, AWallRightAtTheCarStillLeavesTheMinimumReach) {
  const SightProbe probe = [](glm::vec3, glm::vec3) -> std::optional<float> { return 0.05f; };
  ChaseRig rig;
  rig.update({0, 0, 0}, 0, {.distance = 6, .height = 1, .pitchAngle = 0}, 1.0f / 60.0f, probe);
  EXPECT_NEAR(rig.reach(), 0.5f, 1e-5f);
}

TEST(ChaseRig, ATeleportedCarIsMetNotChased) {
  const ChaseView v;
  ChaseRig rig;
  follow(rig, {0, 0, 0}, 0, v, 1.0f, 1.0f / 60.0f);
  const CameraPose p = rig.update({100, 0, 0}, 90, v, 1.0f / 60.0f);
  expectNear(p.position, ChaseRig::idealPose({100, 0, 0}, 90, v).position, 1e-3f);
}

TEST(ChaseRig, ACutAwayViewCutsUnderTheCeilingAndLiftsTheCutHalfASecondAfterItEnds) {
  const ChaseView v{.distance = 0, .height = 11, .yawAngle = 270, .pitchAngle = 90, .cutAway = true};
  // A ceiling 2.8 m up while the car is under it, and nothing else.
  bool under = true;
  const SightProbe probe = [&under](glm::vec3 a, glm::vec3 b) -> std::optional<float> {
    if (!under || b.y <= a.y || a.y >= 2.8f || b.y < 2.8f) return std::nullopt;
    return (2.8f - a.y) / glm::normalize(b - a).y;
  };
  ChaseFollowSettings s;
  s.carLength = 4.0f;
  s.carHeight = 1.4f;
  ChaseRig rig(s);
  const CameraPose p = rig.update({0, 0, 0}, 0, v, 1.0f / 60.0f, probe);
  EXPECT_NEAR(p.cutHeight, 2.3f, 1e-4f) << "half a metre under the ceiling";
  EXPECT_NEAR(p.position.y, 11.0f, 1e-3f) << "nothing under the cut holds it down";
  under = false;
  int frames = 0;
  while (std::isfinite(rig.update({0, 0, 0}, 0, v, 1.0f / 60.0f, probe).cutHeight) && frames < 600) {
    EXPECT_TRUE(rig.waiting()) << "frame " << frames;
    ++frames;
  }
  EXPECT_NEAR(static_cast<float>(frames) / 60.0f, s.holdSeconds, 0.02f);
  EXPECT_FALSE(rig.waiting());
  under = true; // a ceiling again: cut at once
  EXPECT_NEAR(rig.update({0, 0, 0}, 0, v, 1.0f / 60.0f, probe).cutHeight, 2.3f, 1e-4f);
}

} // namespace
