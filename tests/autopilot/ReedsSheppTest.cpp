#include "autopilot/ReedsShepp.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using autopilot::Pose;

// Every pair of poses is joined, and the path found really ends at the goal.
TEST(ReedsShepp, JoinsRandomPosesExactly) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> pos(-15.0f, 15.0f), ang(-3.14f, 3.14f);
  int withCusps = 0;
  for (int i = 0; i < 2000; ++i) {
    const Pose a{pos(rng), pos(rng), ang(rng)}, b{pos(rng), pos(rng), ang(rng)};
    const auto p = autopilot::reedsSheppShortest(a, b, 4.0f);
    ASSERT_FALSE(p.segments.empty()) << i;
    const Pose e = autopilot::drive(a, p.segments);
    EXPECT_NEAR(e.x, b.x, 0.01f);
    EXPECT_NEAR(e.z, b.z, 0.01f);
    EXPECT_NEAR(autopilot::wrapAngle(e.yaw - b.yaw), 0.0f, 0.002f);
    // Never longer than turning on the spot-free detour bound: a straight line plus two full turns.
    EXPECT_LE(p.length(), std::hypot(a.x - b.x, a.z - b.z) + 4.0f * 4.0f * 3.1416f);
    if (p.cusps() > 0) ++withCusps;
  }
  EXPECT_GT(withCusps, 100); // the reversing words take part
}

struct Case {
  const char* name;
  Pose from, to;
  float length;
  int cusps;
};

// Known answers: straight ahead, straight back, a quarter turn, and a sideways shift.
TEST(ReedsShepp, KnownShortestPaths) {
  const Case cases[] = {
      {"ahead", {0, 0, 0}, {0, 10, 0}, 10.0f, 0},
      {"back", {0, 0, 0}, {0, -6, 0}, 6.0f, 0},
      {"quarter right", {0, 0, 0}, {4, 4, 1.5707963f}, 4.0f * 1.5707963f, 0},
      {"quarter left", {0, 0, 0}, {-4, 4, -1.5707963f}, 4.0f * 1.5707963f, 0},
  };
  for (const Case& c : cases) {
    const auto p = autopilot::reedsSheppShortest(c.from, c.to, 4.0f);
    EXPECT_NEAR(p.length(), c.length, 1e-3f) << c.name;
    EXPECT_EQ(p.cusps(), c.cusps) << c.name;
  }
  // One car length to the side: shorter with a change of direction than any forward-only way.
  const auto side = autopilot::reedsSheppShortest({0, 0, 0}, {2, 0, 0}, 4.0f);
  EXPECT_GE(side.cusps(), 1);
}

} // namespace
