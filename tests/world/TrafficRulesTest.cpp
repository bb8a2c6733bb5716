#include "world/TrafficRules.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(TrafficRules, SteerIsMaxSteerTimesSineOfBearing) {
  struct Case {
    glm::vec3 rel;
    float expected;
  };
  const Case cases[] = {
      {{0, 0, 10}, 0.0f},                   // straight ahead
      {{0, 0, -10}, 0.0f},                  // straight behind
      {{5, 0, 0}, 50.0f},                   // directly right
      {{-5, 0, 0}, -50.0f},                 // directly left
      {{3, 0, 3}, 50.0f * std::sqrt(0.5f)}, // 45 degrees right
      {{0, 0, 0}, 0.0f},                    // on the car: no NaN
  };
  for (const auto& c : cases)
    EXPECT_NEAR(world::steerToward(c.rel, 50.0f), c.expected, 1e-4f) << c.rel.x << "," << c.rel.z;
}

TEST(TrafficRules, SharpTurnBandIsLopsided) {
  struct Case {
    float steer;
    float limit;
    float yaw;
  };
  // TopSpeed 30, TurnSpeed 5, TurnRotate 15, one 1/10 s frame.
  const Case cases[] = {
      {1.0f, 30.0f, 0.0f}, {-2.0f, 30.0f, 0.0f},  {0.0f, 30.0f, 0.0f}, {-1.99f, 30.0f, 0.0f},
      {1.01f, 5.0f, 1.5f}, {-2.01f, 5.0f, -1.5f}, {50.0f, 5.0f, 1.5f},
  };
  for (const auto& c : cases) {
    const auto s = world::chooseSpeed(c.steer, 30.0f, 5.0f, 15.0f, 0.1f);
    EXPECT_FLOAT_EQ(s.limit, c.limit) << c.steer;
    EXPECT_FLOAT_EQ(s.yawAssist, c.yaw) << c.steer;
  }
}

TEST(TrafficRules, WaypointExactlyAtReachDistanceIsReached) {
  EXPECT_TRUE(world::waypointReached(2.0f, 2.0f));
  EXPECT_FALSE(world::waypointReached(2.0001f, 2.0f));
  EXPECT_TRUE(world::waypointReached(0.0f, 0.0f)); // a zero reach needs the car on the point
}

TEST(TrafficRules, RouteEndStopsOrWraps) {
  struct Case {
    int index, count;
    bool reached, loop;
    int nextIndex;
    bool runnable;
  };
  const Case cases[] = {
      {0, 3, false, false, 0, true},  {1, 3, true, false, 2, true},
      {2, 3, true, false, 3, false},  // No: index stays past the end
      {2, 3, true, true, 0, true},    // Yes: back to the first waypoint
      {0, 0, false, false, 0, false}, // an empty route never drives
  };
  for (const auto& c : cases) {
    const auto s = world::advanceRoute(c.index, c.count, c.reached, c.loop);
    EXPECT_EQ(s.index, c.nextIndex) << c.index << " of " << c.count;
    EXPECT_EQ(s.runnable, c.runnable) << c.index << " of " << c.count;
  }
}

TEST(TrafficRules, SameSpotComparesRoundedXAndZOnly) {
  struct Case {
    glm::vec3 a, b;
    bool same;
  };
  const Case cases[] = {
      {{2.001f, 0, 1}, {2.004f, 0, 1}, true}, // within one rounding step
      {{2.0f, 0, 1}, {2.0f, 9.0f, 1}, true},  // height alone
      {{2.0f, 0, 1}, {2.01f, 0, 1}, false},   {{2.0f, 0, 1}, {2.0f, 0, 1.02f}, false},
      {{0.125f, 0, 0}, {0.12f, 0, 0}, true}, // exact half goes to the even neighbour 0.12
      {{0.375f, 0, 0}, {0.38f, 0, 0}, true}, // and 0.375 to 0.38
  };
  for (const auto& c : cases) EXPECT_EQ(world::sameSpot(c.a, c.b), c.same) << c.a.x << " vs " << c.b.x;
}

} // namespace
