// Traffic cars on a kinematic body: the driver's rules without the car
// actually rolling, so every position in these tests is exact.
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ContactInfo.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "world/AICarDriving.h"
#include "world/StartCar.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <functional>
#include <vector>

namespace {

// Checks AICarDriving one rule at a time: steering, torque, route progress, blocking, the accident
// check and the reset. Every test first calls build, which loads a one-car scene and leaves car
// and waypoints pointing into it. After that a test either steps whole frames or calls a method or
// contact handler directly and reads the result from the car's fields and wheels. Because wheel
// torque cannot move the kinematic body, a position changes only when a test sets it or the car
// resets itself.
constexpr double kFrame = 1.0 / 60.0;

struct TrafficCarTest : ::testing::Test {
  engine::Engine e;
  // Null until build has run; the engine owns the component, as it does the transforms in
  // waypoints.
  AICarDriving* car = nullptr;
  // Same order as the route given to build. The car's Path holds these same transforms, so moving
  // one changes the route without another GetPath.
  std::vector<engine::Transform*> waypoints;

  // A car at the origin facing +Z with a route through the given points.
  void build(std::vector<glm::vec3> route, std::function<void(AICarDriving&)> tune = {}) {
    e.registerScene("t", [&, route, tune](engine::Engine& eng) {
      auto& group = eng.createObject("Route");
      for (size_t i = 0; i < route.size(); ++i) {
        auto& wp = eng.createObject("wp" + std::to_string(i), &group.transform());
        wp.transform().setPosition(route[i]);
        waypoints.push_back(&wp.transform());
      }
      auto& body = eng.createObject("Traffic");
      body.setTag("AICar");
      auto& rb = body.addComponent<engine::RigidBody>(900.0f);
      rb.setKinematic(true);
      body.addComponent<engine::BoxCollider>(glm::vec3(1.6f, 1.2f, 3.6f));
      auto& d = body.addComponent<AICarDriving>();
      // Front left, front right, rear left, rear right. The order matters because WC is filled by
      // index and the steering test expects entries 0 and 1 to turn and entry 2 to stay straight.
      const glm::vec3 corners[4] = {
          {-0.7f, -0.3f, 1.2f}, {0.7f, -0.3f, 1.2f}, {-0.7f, -0.3f, -1.2f}, {0.7f, -0.3f, -1.2f}};
      for (int i = 0; i < 4; ++i) {
        auto& w = eng.createObject("wheel" + std::to_string(i), &body.transform());
        w.transform().setLocalPosition(corners[i]);
        d.WC[static_cast<size_t>(i)] = &w.addComponent<engine::WheelCollider>();
      }
      d.PathGroup = &group.transform();
      d.TopSpeed = 30.0f;
      d.distance = 1.0f;
      // Runs after the defaults above, so a test can override them, and before the first frame, so
      // the car never drives a step with the wrong settings.
      if (tune) tune(d);
      car = &d;
    });
    e.loadSceneNow("t");
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) e.step(kFrame);
  }
  // All four wheels must agree: brake and motor torque go to the rear wheels as well as to the
  // steered ones.
  void expectTorques(float brake, float motor) {
    for (auto* w : car->WC) {
      EXPECT_FLOAT_EQ(w->brakeTorque(), brake);
      EXPECT_FLOAT_EQ(w->motorTorque(), motor);
    }
  }
  // Fills in nothing but the tag, which lets a test call a contact handler without placing a
  // second body.
  static engine::ContactInfo contact(const char* tag) {
    engine::ContactInfo c;
    c.tag = tag;
    return c;
  }
};

TEST_F(TrafficCarTest, RouteIsEveryActiveDescendantInHierarchyOrder) {
  build({{0, 0, 10}, {0, 0, 20}, {0, 0, 30}});
  // A nested waypoint comes right after its parent; an inactive one is left out.
  auto& nested = e.createObject("nested", waypoints[0]);
  auto& hidden = e.createObject("hidden", waypoints[1]->parent());
  hidden.setActive(false);
  // The route was already gathered once during loading, so this second call must replace the old
  // list, not append to it; the expected list has four entries, not seven.
  car->GetPath();
  const std::vector<engine::Transform*> expected{waypoints[0], &nested.transform(), waypoints[1], waypoints[2]};
  EXPECT_EQ(car->Path, expected);
  EXPECT_EQ(std::count(car->Path.begin(), car->Path.end(), &hidden.transform()), 0);
}

TEST_F(TrafficCarTest, SteersAtTheWaypointIgnoringItsHeight) {
  // The bearing is 90 degrees, so the steer is 50 * sin(90) = 50. Had the height of 7 counted
  // towards the distance, the result would be about 50 * 10 / 12.2 = 41.
  build({{10, 7, 0}}, [](AICarDriving& d) { d.IsRunnable = true; });
  frames(1);
  EXPECT_FLOAT_EQ(car->newSteer, 50.0f); // directly to the right, height ignored
  EXPECT_FLOAT_EQ(car->WC[0]->steerAngle(), 50.0f);
  EXPECT_FLOAT_EQ(car->WC[1]->steerAngle(), 50.0f);
  EXPECT_FLOAT_EQ(car->WC[2]->steerAngle(), 0.0f); // rear wheels never steer
}

TEST_F(TrafficCarTest, WaypointExactlyAtTheReachDistanceIsReachedAfterBeingSteeredAt) {
  // Waypoint 0 lies exactly 4 m ahead, equal to the reach, so it counts as reached. Steering comes
  // before the index moves on: waypoint 1 is at 45 degrees and would have given about 35 instead
  // of 0.
  build({{0, 0, 4}, {4, 0, 4}}, [](AICarDriving& d) {
    d.IsRunnable = true;
    d.distance = 4.0f;
  });
  frames(1);
  EXPECT_EQ(car->currentObj, 1);
  EXPECT_FLOAT_EQ(car->newSteer, 0.0f); // this frame still steered at waypoint 0
}

TEST_F(TrafficCarTest, LopsidedBandPicksLimitAndYawAssist) {
  struct Case {
    float steer;
    float topSpeed;
    float brake, motor;
    float yaw;
  };
  // Speed stays 0 on the kinematic body, so a TopSpeed of 0 shows which limit was picked. With
  // steer 1.01 the limit is 5, and the car drives; with steer 0 it is 0, and the car brakes. The
  // yaw is 15 degrees per second over one frame, or 0.25 degrees.
  const Case cases[] = {
      {1.0f, 30.0f, 0.0f, 20.0f, 0.0f}, // TopSpeed, no assist
      {-2.0f, 30.0f, 0.0f, 20.0f, 0.0f},
      {1.01f, 0.0f, 0.0f, 20.0f, 15.0f / 60}, // TurnSpeed 5 > 0: drives, body turns right
      {-2.01f, 0.0f, 0.0f, 20.0f, -15.0f / 60},
      {0.0f, 0.0f, 20.0f, 0.0f, 0.0f}, // at the limit (0 >= 0): brakes
  };
  build({{0, 0, 50}});
  // Gives the engine a frame time of 1/60 s before RunCar is called by hand, since the yaw assist
  // is scaled by it.
  frames(1);
  for (const auto& c : cases) {
    // Back to facing +Z, so the yaw measured below comes from this case alone and does not add up
    // over the table.
    car->transform().setRotation(glm::quat(1, 0, 0, 0));
    car->TopSpeed = c.topSpeed;
    car->newSteer = c.steer;
    car->RunCar();
    SCOPED_TRACE(c.steer);
    expectTorques(c.brake, c.motor);
    const glm::vec3 fwd = car->transform().forward();
    EXPECT_NEAR(glm::degrees(std::atan2(fwd.x, fwd.z)), c.yaw, 1e-3f);
  }
}

TEST_F(TrafficCarTest, NoRouteEndHoldsBrakeUntilTheStuckCheckSendsItBack) {
  // The only waypoint is 1 m away, equal to the reach set in build, so the first frame already
  // uses up the route.
  build({{0, 0, 1}}, [](AICarDriving& d) {
    d.IsRunnable = true;
    d.CurrentLoop = Loop::No;
  });
  frames(1);
  EXPECT_FALSE(car->IsRunnable);
  EXPECT_EQ(car->currentObj, 1); // left past the end
  frames(1);
  expectTorques(90000.0f, 0.0f);
  // A blocker leaving makes it runnable, but with no waypoint to steer at it stays braked.
  car->onTriggerExit(contact("Player"));
  EXPECT_TRUE(car->IsRunnable);
  frames(5);
  expectTorques(90000.0f, 0.0f);
  // The check started at creation finds it unmoved: back to its start pose, driving the route again.
  car->transform().setRotation(engine::Transform::quatFromEuler({0, 40, 0}));
  waypoints[0]->setPosition({0, 0, 20}); // so that it is not reached again at once
  frames(static_cast<int>(5.0 / kFrame));
  EXPECT_EQ(car->currentObj, 0);
  EXPECT_TRUE(car->IsRunnable);
  EXPECT_NEAR(car->transform().forward().z, 1.0f, 1e-5f);
  expectTorques(0.0f, 20.0f);
}

TEST_F(TrafficCarTest, YesRouteWrapsToTheFirstWaypoint) {
  // Both waypoints are inside the 1 m reach of a car that never moves, so each frame ticks off
  // one: index 0 to 1, then 1 back to 0.
  build({{0, 0, 0.5f}, {0, 0, 0.8f}}, [](AICarDriving& d) {
    d.IsRunnable = true;
    d.CurrentLoop = Loop::Yes;
  });
  frames(2);
  EXPECT_EQ(car->currentObj, 0);
  EXPECT_TRUE(car->IsRunnable);
}

TEST_F(TrafficCarTest, AMovedCarIsKeptAndAnUnmovedOneIsReset) {
  build({{0, 0, 50}}, [](AICarDriving& d) { d.resetTime = 1.0f; });
  car->currentObj = 0;
  car->startAccidentCheck();
  car->transform().setPosition({3.0f, 0.0f, 2.0f});
  // 61 frames are just over the resetTime of 1 s, enough for the check to run out.
  frames(61);
  EXPECT_EQ(car->transform().position(), glm::vec3(3.0f, 0.0f, 2.0f)); // it moved since creation
  EXPECT_EQ(car->MyLastPosition, glm::vec3(3.0f, 0.0f, 2.0f));
  // Within one rounding step and a change of height only: still "not moved".
  car->transform().setPosition({3.004f, 2.0f, 2.001f});
  car->currentObj = 0;
  car->startAccidentCheck();
  frames(61);
  EXPECT_EQ(car->transform().position(), glm::vec3(0.0f));
  EXPECT_TRUE(car->IsRunnable);
}

TEST_F(TrafficCarTest, ResetFalseNeverPutsTheCarBack) {
  build({{0, 0, 50}}, [](AICarDriving& d) { d.Reset = false; });
  car->transform().setPosition({1, 0, 1});
  // With Reset off the call does nothing at all: it neither moves the car nor sets IsRunnable,
  // which a normal reset would do.
  car->ResetMe();
  EXPECT_EQ(car->transform().position(), glm::vec3(1, 0, 1));
  EXPECT_FALSE(car->IsRunnable);
}

TEST_F(TrafficCarTest, CarsAndPlayerBlockAndReleaseOtherTagsDoNot) {
  build({{0, 0, 50}}, [](AICarDriving& d) { d.IsRunnable = true; });
  frames(1);
  expectTorques(0.0f, 20.0f);
  car->onTriggerEnter(contact("Obstacle"));
  EXPECT_TRUE(car->IsRunnable);
  car->onTriggerEnter(contact("AICar"));
  EXPECT_FALSE(car->IsRunnable);
  // No frame has run since the contact, so the handler itself must apply the brake instead of
  // leaving it to the next update.
  expectTorques(90000.0f, 0.0f);
  car->onTriggerExit(contact("AICar"));
  EXPECT_TRUE(car->IsRunnable);
  // While the rewind replays the car, contacts change nothing.
  car->isRewinding = true;
  car->onTriggerEnter(contact("Player"));
  EXPECT_TRUE(car->IsRunnable);
  frames(1);
  expectTorques(0.0f, 0.0f); // replayed: steering only, no torque
}

TEST_F(TrafficCarTest, ABodyInTheAheadTriggerStopsTheCarUntilItLeaves) {
  build({{0, 0, 50}}, [](AICarDriving& d) { d.IsRunnable = true; });
  auto& ahead = e.createObject("Ahead", &car->transform());
  // The trigger covers z 2.5 to 4.5. The player's box spans 2.2 to 5.8 when placed at z = 4, which
  // overlaps it, and 28.2 to 31.8 when placed at z = 30, which is well clear.
  ahead.transform().setLocalPosition({0, 0, 3.5f});
  ahead.addComponent<engine::BoxCollider>(glm::vec3(1.5f, 1.0f, 2.0f)).setTrigger(true);
  auto& player = e.createObject("Player");
  player.setTag("Player");
  player.transform().setPosition({0, 0, 30});
  auto& prb = player.addComponent<engine::RigidBody>(1000.0f);
  prb.setKinematic(true);
  player.addComponent<engine::BoxCollider>(glm::vec3(1.6f, 1.2f, 3.6f));
  frames(3);
  EXPECT_TRUE(car->IsRunnable);
  player.transform().setPosition({0, 0, 4.0f});
  frames(3);
  EXPECT_FALSE(car->IsRunnable);
  player.transform().setPosition({0, 0, 30});
  frames(3);
  EXPECT_TRUE(car->IsRunnable);
}

TEST_F(TrafficCarTest, TwoCarsNoseToNoseStopEachOtherAndBothDriveOnWhenApart) {
  build({{0, 0, 50}}, [](AICarDriving& d) { d.IsRunnable = true; });
  auto addAhead = [&](engine::GameObject& owner) {
    auto& ahead = e.createObject("Ahead", &owner.transform());
    ahead.transform().setLocalPosition({0, 0, 3.5f});
    ahead.addComponent<engine::BoxCollider>(glm::vec3(1.5f, 1.0f, 2.0f)).setTrigger(true);
  };
  addAhead(car->gameObject());
  // The other car 6 m ahead, facing this one: each ahead trigger reaches into the other's body.
  auto& other = e.createObject("Traffic2");
  other.setTag("AICar");
  // At 6 m the other body starts at z = 4.2, 0.3 m inside this car's trigger (2.5 to 4.5). Its own
  // trigger covers 1.5 to 3.5 and overlaps this car's nose at 1.8 by the same 0.3 m. A larger
  // distance would soon leave both cars unblocked.
  other.transform().setPosition({0, 0, 6.0f});
  other.transform().setRotation(engine::Transform::quatFromEuler({0, 180, 0}));
  auto& orb = other.addComponent<engine::RigidBody>(900.0f);
  orb.setKinematic(true);
  other.addComponent<engine::BoxCollider>(glm::vec3(1.6f, 1.2f, 3.6f));
  auto& d2 = other.addComponent<AICarDriving>();
  d2.PathGroup = waypoints[0]->parent();
  d2.GetPath();
  d2.IsRunnable = true;
  addAhead(other);
  frames(3);
  EXPECT_FALSE(car->IsRunnable);
  EXPECT_FALSE(d2.IsRunnable);
  orb.setPose({40, 0, 6}, other.transform().rotation());
  frames(3);
  EXPECT_TRUE(car->IsRunnable);
  EXPECT_TRUE(d2.IsRunnable);
}

TEST_F(TrafficCarTest, EachStartCarEntryLaunchesAndStartsOneMoreCheck) {
  build({{0, 0, 50}}, [](AICarDriving& d) { d.resetTime = 1.0f; });
  auto& trig = e.createObject("StartCar");
  auto& start = trig.addComponent<StartCar>();
  start.AICar = car;
  // Taken before any launch, so the count shows what the entries add: nothing for the AICar tag
  // and one check for each Player entry, even when the car is already running.
  const size_t before = e.runningSequenceCount();
  start.onTriggerEnter(contact("AICar"));
  EXPECT_FALSE(car->IsRunnable);
  start.onTriggerEnter(contact("Player"));
  start.onTriggerEnter(contact("Player"));
  EXPECT_TRUE(car->IsRunnable);
  EXPECT_EQ(e.runningSequenceCount(), before + 2);
  frames(61);
  EXPECT_EQ(e.runningSequenceCount(), before); // each checked once and ended
  car->stopSequence("AccidentCheck");
}

TEST_F(TrafficCarTest, StoppingAccidentCheckByNameStopsEveryOne) {
  build({{0, 0, 50}});
  const size_t before = e.runningSequenceCount();
  car->startAccidentCheck();
  car->startAccidentCheck();
  // Both checks share one name, and stopping by name must end them all, not just the first found.
  // No frame runs in this test, so neither could have ended by itself.
  car->stopSequence("AccidentCheck");
  EXPECT_EQ(e.runningSequenceCount(), before);
}

TEST_F(TrafficCarTest, ConsoleTextOfMembers) {
  build({{0, 0, 50}, {0, 0, 60}}, [](AICarDriving& d) { d.CurrentLoop = Loop::Yes; });
  EXPECT_EQ(car->memberText("CurrentLoop"), "Yes");
  // A list is shown as its number of entries. It is already 2 without a frame having run, because
  // the route is gathered while the scene loads.
  EXPECT_EQ(car->memberText("Path"), "2");
  EXPECT_EQ(car->memberText("IsRunnable"), "false");
  EXPECT_EQ(car->memberText("TopSpeed"), "30");
  EXPECT_EQ(car->memberText("nope"), std::nullopt);
}

} // namespace
