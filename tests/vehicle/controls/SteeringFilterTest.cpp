#include "vehicle/controls/SteeringFilter.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using vehicle::PedalRamp;
using vehicle::SteeringFilter;

constexpr float kFrame = 1.0f / 60.0f;

/// Runs whole frames of dt for `seconds` (rounded to a frame).
float run(SteeringFilter& f, float target, float seconds, float dt = kFrame) {
  const int frames = static_cast<int>(std::lround(seconds / dt));
  for (int i = 0; i < frames; ++i) f.update(target, dt);
  return f.value();
}

TEST(SteeringFilter, ATappedKeyGivesOnlyASmallCorrection) {
  SteeringFilter f; // 2.2 locks per second
  EXPECT_NEAR(run(f, 1.0f, 0.1f), 0.22f, 1e-4f);
  EXPECT_NEAR(run(f, 1.0f, 1.0f), 1.0f, 1e-6f); // and a held key reaches full lock, no further
}

TEST(SteeringFilter, UnwindsToTheCentreFasterThanItSteers) {
  SteeringFilter f({.steerRate = 2.0f, .returnRate = 4.0f});
  run(f, 1.0f, 1.0f);
  EXPECT_NEAR(run(f, 0.0f, 0.125f, 1.0f / 64.0f), 0.5f, 1e-4f);
  EXPECT_EQ(run(f, 0.0f, 0.5f), 0.0f); // stops at the centre, never overshoots
}

TEST(SteeringFilter, CrossingTheCentreUnwindsThenSteersWithinOneStep) {
  // From +0.1 to full left in one 0.1 s step: 0.025 s to unwind at 4/s, then 0.075 s at 2/s.
  SteeringFilter f({.steerRate = 2.0f, .returnRate = 4.0f});
  f.update(0.1f, 0.05f);
  ASSERT_NEAR(f.value(), 0.1f, 1e-6f);
  EXPECT_NEAR(f.update(-1.0f, 0.1f), -0.15f, 1e-5f);
}

TEST(SteeringFilter, SameEndPointAtAnyFrameRate) {
  SteeringFilter a, b;
  run(a, 0.7f, 0.2f, 1.0f / 30.0f);
  run(b, 0.7f, 0.2f, 1.0f / 240.0f);
  EXPECT_NEAR(a.value(), b.value(), 1e-4f);
}

TEST(SteeringFilter, BadNumbersNeverReachTheCar) {
  SteeringFilter f;
  f.update(1.0f, 0.1f);
  const float before = f.value();
  EXPECT_EQ(f.update(1.0f, NAN), before);
  EXPECT_EQ(f.update(1.0f, -1.0f), before);
  EXPECT_LT(f.update(NAN, 0.1f), before); // an unreadable request means straight ahead
  EXPECT_EQ(f.update(5.0f, 10.0f), 1.0f);
}

TEST(PedalRamp, PressesInGraduallyAndLetsOffQuickly) {
  PedalRamp p; // 2.5 in, 6 out per second
  for (int i = 0; i < 6; ++i) p.update(1.0f, 0.02f);
  EXPECT_NEAR(p.value(), 0.3f, 1e-5f);
  EXPECT_NEAR(p.update(0.0f, 0.02f), 0.18f, 1e-5f);
  EXPECT_EQ(p.update(0.0f, 1.0f), 0.0f);
  EXPECT_EQ(p.update(3.0f, 10.0f), 1.0f);
}

} // namespace
