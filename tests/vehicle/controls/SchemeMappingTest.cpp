#include "vehicle/controls/ControlScheme.h"
#include "vehicle/controls/TiltSteering.h"
#include "vehicle/controls/WheelSteering.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace vehicle;

TEST(ControlScheme, StoredNumbersMapToSchemesAndNonsenseToButtons) {
  EXPECT_EQ(controlSchemeFromIndex(0), ControlScheme::Buttons);
  EXPECT_EQ(controlSchemeFromIndex(1), ControlScheme::Tilt);
  EXPECT_EQ(controlSchemeFromIndex(2), ControlScheme::Wheel);
  EXPECT_EQ(controlSchemeFromIndex(3), ControlScheme::Buttons);
  EXPECT_EQ(controlSchemeFromIndex(-1), ControlScheme::Buttons);
}

glm::vec3 rolled(float degrees, float recline = 0.0f) {
  // A phone turned clockwise by `degrees`, its top leaned back by `recline`.
  const float r = glm::radians(degrees), l = glm::radians(recline);
  return {std::sin(r) * std::cos(l), -std::cos(r) * std::cos(l), -std::sin(l)};
}

TEST(TiltSteering, RollIsReadTheSameUprightOrReclined) {
  EXPECT_NEAR(tiltDegrees(rolled(0)), 0.0f, 1e-4f);
  EXPECT_NEAR(tiltDegrees(rolled(20)), 20.0f, 1e-3f);
  EXPECT_NEAR(tiltDegrees(rolled(-20, 50)), -20.0f * 1.0f, 8.0f); // reclined: same side, similar size
  EXPECT_NEAR(tiltDegrees(rolled(15) * 1.8f), 15.0f, 1e-3f);      // a shake changes the length only
  EXPECT_EQ(tiltDegrees({0, 0, 0}), 0.0f);
  EXPECT_EQ(tiltDegrees({NAN, 0, -1}), 0.0f);
}

struct TiltCase {
  float tilt, centre, steer;
};

TEST(TiltSteering, DeadZoneThenLinearThenClamped) {
  // Dead zone 3 degrees, full lock at 25: 14 degrees is halfway.
  const TiltCase cases[] = {
      {0, 0, 0},  {2.9f, 0, 0}, {-3, 0, 0},     {14, 0, 0.5f}, {-14, 0, -0.5f}, {25, 0, 1},
      {60, 0, 1}, {-90, 0, -1}, {24, 10, 0.5f}, {10, 10, 0},   {NAN, 0, 0},
  };
  for (const TiltCase& c : cases)
    EXPECT_NEAR(tiltToSteer(c.tilt, c.centre), c.steer, 1e-5f) << "tilt " << c.tilt << " centre " << c.centre;
}

glm::vec2 onRim(float degreesCounterClockwise, float radius = 50.0f) {
  const float a = glm::radians(degreesCounterClockwise);
  return {radius * std::cos(a), radius * std::sin(a)};
}

TEST(WheelSteering, DraggingClockwiseSteersRightByTheSweptAngle) {
  WheelSteering w; // full lock at 180 degrees
  w.press(onRim(90), {0, 0});
  for (float a = 90; a >= 0; a -= 10) w.drag(onRim(a), {0, 0});
  EXPECT_NEAR(w.angleDegrees(), 90.0f, 1e-3f);
  EXPECT_NEAR(w.steer(), 0.5f, 1e-5f);
  // On through the bottom (atan2 jumps from -180 to 180) to beyond the lock.
  for (float a = 0; a >= -300; a -= 10) w.drag(onRim(a), {0, 0});
  EXPECT_EQ(w.steer(), 1.0f);
  // Back the other way from the lock turns at once.
  w.drag(onRim(-290), {0, 0});
  EXPECT_NEAR(w.angleDegrees(), 170.0f, 1e-3f);
}

TEST(WheelSteering, AFingerNearTheHubIsIgnoredAndRegripsWithoutAJump) {
  WheelSteering w;
  w.press(onRim(90), {0, 0});
  w.drag(onRim(60), {0, 0});
  w.drag({1, -1}, {0, 0});     // through the middle
  w.drag(onRim(-120), {0, 0}); // out on the far side: new grip, no turn
  EXPECT_NEAR(w.angleDegrees(), 30.0f, 1e-3f);
  w.drag(onRim(-130), {0, 0});
  EXPECT_NEAR(w.angleDegrees(), 40.0f, 1e-3f);
}

TEST(WheelSteering, LetGoSpinsBackToTheCentreAndStops) {
  WheelSteering w; // 720 degrees per second back
  w.press(onRim(90) + glm::vec2(10, 10), {10, 10});
  for (float a = 90; a <= 180; a += 10) w.drag(onRim(a) + glm::vec2(10, 10), {10, 10});
  ASSERT_NEAR(w.angleDegrees(), -90.0f, 1e-3f);
  w.update(0.1f);
  EXPECT_NEAR(w.angleDegrees(), -90.0f, 1e-3f) << "still held";
  w.release();
  w.update(0.1f);
  EXPECT_NEAR(w.angleDegrees(), -18.0f, 1e-3f);
  w.update(0.1f);
  EXPECT_EQ(w.angleDegrees(), 0.0f);
}

} // namespace
