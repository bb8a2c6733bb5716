// A traffic car on real physics: it follows its route at its speed limit,
// stops for the player car standing in its way and, if it stays there, backs
// off to make room.
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "vehicle/CarBuilder.h"
#include "world/AICarDriving.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Drives a complete car, built by buildCar, over a flat floor to check that route following and
// blocking hold up when wheels and torque really move the body. build sets up the floor, the
// looping route, the car and the trigger ahead of its nose; the tests then step simulated seconds
// and judge the outcome. Since the motion comes from the physics, the limits are ranges, not exact
// values.
constexpr double kFrame = 1.0 / 60.0;

struct TrafficDrivingTest : ::testing::Test {
  engine::Engine e;
  AICarDriving* car = nullptr;

  void build(std::vector<glm::vec3> route) {
    e.registerScene("t", [this, route](engine::Engine& eng) {
      auto& floor = eng.createObject("Ground");
      floor.transform().setPosition({0, -0.5f, 0});
      floor.addComponent<engine::BoxCollider>(glm::vec3(300.0f, 1.0f, 300.0f));
      auto& group = eng.createObject("Route");
      for (const auto& p : route) eng.createObject("wp", &group.transform()).transform().setPosition(p);

      auto& body = eng.createObject("Traffic");
      body.setTag("AICar");
      body.transform().setPosition({0, 0.3f, 0});
      vehicle::CarSettings settings;
      const auto parts = vehicle::buildCar(body, settings, false);
      auto& ahead = eng.createObject("AheadTrigger", &body.transform());
      ahead.transform().setLocalPosition({0, 0.8f, settings.bodySize.z / 2 + 1.6f});
      ahead.addComponent<engine::BoxCollider>(glm::vec3(1.6f, 1.0f, 3.0f)).setTrigger(true);
      auto& d = body.addComponent<AICarDriving>();
      d.WC = parts.wheels;
      d.PathGroup = &group.transform();
      d.TopSpeed = 15.0f;
      d.TurnSpeed = 8.0f;
      d.distance = 3.0f;
      d.maxTorque = 260.0f;
      d.deaccelarationSpeed = 450.0f;
      d.maxSteer = 40.0f;
      d.bodyHalfLength = settings.bodySize.z / 2;
      d.CurrentLoop = Loop::Yes;
      d.IsRunnable = true;
      car = &d;
    });
    e.loadSceneNow("t");
  }
  glm::vec3 pos() const { return car->transform().position(); }
};

TEST_F(TrafficDrivingTest, FollowsASquareRouteAtItsSpeedLimitAndStaysUpright) {
  build({{0, 0, 25}, {25, 0, 25}, {25, 0, 0}, {0, 0, 0}});
  int reached = 0;
  int last = car->currentObj;
  float topSpeed = 0.0f;
  for (int i = 0; i < 60 * 60; ++i) {
    e.step(kFrame);
    if (car->currentObj != last) {
      ++reached;
      last = car->currentObj;
    }
    topSpeed = std::max(topSpeed, car->Speed);
    ASSERT_GT(car->transform().up().y, 0.9f) << "rolled over at frame " << i;
  }
  // Four changes of index make one lap (0 to 1, 1 to 2, 2 to 3, 3 back to 0), so a fifth needs the
  // wrap to work.
  EXPECT_GE(reached, 5); // round the square and on into the second lap
  EXPECT_GT(topSpeed, 10.0f);
  // The brake comes on only once the limit is reached, so some overshoot is normal; 30 percent
  // allows up to 19.5.
  EXPECT_LT(topSpeed, 15.0f * 1.3f);
  // The corners lie about 17.7 m from the centre of the square, which leaves some 7 m for wide
  // turns.
  EXPECT_LT(glm::length(glm::vec2(pos().x, pos().z) - glm::vec2(12.5f, 12.5f)), 25.0f); // never ran off
}

// Stopped for a player car that stays in its way (head on in an aisle, waiting for the traffic to move), the car
// first waits, then backs off to make room, never into what is behind it, and drives on once the way is clear.
TEST_F(TrafficDrivingTest, StopsShortOfThePlayerCarBacksOffToMakeRoomAndDrivesOnWhenItLeaves) {
  build({{0, 0, 60}, {0, 0, 120}});
  auto& player = e.createObject("My_Car");
  player.setTag("Player");
  player.transform().setPosition({0, 0.75f, 30.0f});
  player.addComponent<engine::BoxCollider>(glm::vec3(1.7f, 1.5f, 3.9f));
  const auto gap = [&] { return 30.0f - 3.9f / 2 - (pos().z + car->bodyHalfLength); };
  int frame = 0;
  for (; frame < 60 * 20 && (car->IsRunnable || glm::length(car->myCarRB->velocity()) > 0.05f); ++frame) e.step(kFrame);
  ASSERT_FALSE(car->IsRunnable);
  EXPECT_GT(gap(), 0.3f); // its nose stays clear of the player car
  EXPECT_LT(gap(), 4.0f);
  const float stoppedGap = gap();
  // It waits where it stopped...
  for (int i = 0; i < 60 * 2; ++i) e.step(kFrame);
  EXPECT_NEAR(gap(), stoppedGap, 0.05f);
  EXPECT_FALSE(car->isYielding());
  // ...then backs off and waits while the player car is still in sight.
  for (int i = 0; i < 60 * 10; ++i) e.step(kFrame);
  EXPECT_TRUE(car->isYielding());
  EXPECT_FALSE(car->IsRunnable);
  EXPECT_GT(gap(), stoppedGap + AICarDriving::kBackOffDistance - 0.5f);
  EXPECT_LT(glm::length(car->myCarRB->velocity()), 0.1f);
  EXPECT_GT(car->transform().up().y, 0.95f);
  player.setActive(false);
  for (int i = 0; i < 60 * 5; ++i) e.step(kFrame);
  EXPECT_TRUE(car->IsRunnable);
  EXPECT_FALSE(car->isYielding());
  EXPECT_GT(pos().z, 30.0f);
}

TEST_F(TrafficDrivingTest, BacksOffNoFurtherThanWhatStandsBehindIt) {
  build({{0, 0, 60}, {0, 0, 120}});
  auto& player = e.createObject("My_Car");
  player.setTag("Player");
  player.transform().setPosition({0, 0.75f, 30.0f});
  player.addComponent<engine::BoxCollider>(glm::vec3(1.7f, 1.5f, 3.9f));
  for (int i = 0; i < 60 * 20 && (car->IsRunnable || glm::length(car->myCarRB->velocity()) > 0.05f); ++i) e.step(kFrame);
  ASSERT_FALSE(car->IsRunnable);
  ASSERT_FALSE(car->isYielding());
  // A wall two and a half metres behind its bumper, put there while it waits.
  const float tail = pos().z - car->bodyHalfLength;
  auto& wall = e.createObject("Wall");
  wall.transform().setPosition({0, 0.75f, tail - 2.5f - 0.25f});
  wall.addComponent<engine::BoxCollider>(glm::vec3(4.0f, 1.5f, 0.5f));
  float nearest = 1e9f;
  for (int i = 0; i < 60 * 10; ++i) {
    e.step(kFrame);
    nearest = std::min(nearest, pos().z - car->bodyHalfLength - (tail - 2.5f));
  }
  EXPECT_TRUE(car->isYielding());
  EXPECT_GT(nearest, 0.2f); // never touched the wall
  EXPECT_LT(nearest, 2.0f); // but did back off
}

} // namespace
