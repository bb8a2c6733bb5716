// The autopilot drives a real car on the test ground with the driver's
// controls only: up the ramp to a marker on the deck, down again and into a
// bay, for each of the three player cars, at full size and at the smaller
// scale of one sub-mode.
#include "autopilot/Autopilot.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ContactInfo.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "vehicle/VehicleController.h"
#include "world/CarModels.h"
#include "world/TestGround.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using autopilot::Goal;

// Goal headings are in radians; the transform's Euler angles, checked at the end, are in degrees.
constexpr float kDeg = 3.14159265f / 180.0f;

struct DriveCase {
  int model;
  float scale;
};

class AutopilotDrive : public ::testing::TestWithParam<DriveCase> {
protected:
  engine::Engine e;
};

// A goal to touch, 3 m by 1 m, with no heading asked for. The height y tells the deck from the
// ground below it.
Goal marker(glm::vec2 at, float y) {
  Goal g;
  g.center = at;
  g.halfExtents = {1.5f, 0.5f};
  g.y = y;
  g.name = "marker";
  return g;
}

// A goal to park in, 2.9 m by 5 m. The heading is a pair, the angle wanted and the tolerance: 180
// gives 160 to 200 degrees.
Goal bay(glm::vec2 at, float headingDeg) {
  Goal g;
  g.kind = Goal::Kind::Park;
  g.center = at;
  g.halfExtents = {1.45f, 2.5f};
  g.headings = {{headingDeg * kDeg, 20.0f * kDeg}};
  g.name = "bay";
  return g;
}

TEST_P(AutopilotDrive, UpTheRampToTheDeckAndBackIntoABay) {
  const DriveCase c = GetParam();
  const world::TestGroundLayout layout = world::buildTestGround(e);
  auto& car = e.createObject("My_Car");
  car.setTag("Player");
  car.transform().setPosition(layout.playerStart);
  car.transform().setLocalScale(glm::vec3(c.scale));
  const auto model = world::buildPlayerCar(car, c.model);
  model.parts.controller->setSemiAutomaticGear(true);
  model.parts.controller->startEngine();
  for (int i = 0; i < 30; ++i) e.step(1.0 / 60.0); // settle on the springs

  auto& pilot = car.addComponent<autopilot::Autopilot>();
  autopilot::Autopilot::Course course;
  course.goals = {marker({13.0f, -17.0f}, 2.0f), bay({-3.5f, 9.5f}, 180.0f)};
  course.grid.floors = {0.0f, 2.0f};
  pilot.setCourse(course);
  ASSERT_TRUE(pilot.engage());
  ASSERT_TRUE(pilot.awaitPlan()) << pilot.lastFailure();
  EXPECT_GE(pilot.route().reversals, 1); // backing into the bay
  if (getenv("AP_TRACE")) {
    const auto& r = pilot.route();
    printf("route %zu points, ends", r.points.size());
    for (auto e2 : r.goalEnds) printf(" %zu", e2);
    printf("\n");
    for (size_t i = 0; i < r.points.size(); i += 10)
      printf("  %zu: %.2f %.2f %.1f dir %d k %.3f L%d\n", i, r.points[i].rear.x, r.points[i].rear.z, r.points[i].rear.yaw * 57.3f, r.points[i].direction, r.points[i].curvature, r.points[i].layer);
  }

  bool touched = false;
  double t = 0.0;
  for (; t < 90.0 && !pilot.finished(); t += 1.0 / 60.0) {
    e.step(1.0 / 60.0);
    const glm::vec3 p = car.transform().position();
    if (getenv("AP_TRACE") && (static_cast<int>(t * 60) % 30 == 0 || t < 0.1)) {
      const auto& o = pilot.lastOutput();
      printf("t=%.1f p=%.2f,%.2f,%.2f yaw=%.1f v=%.2f vt=%.2f lat=%.2f head=%.2f thr=%.2f br=%.2f st=%.2f gear=%d want=%d prog=%zu/%zu\n", t, p.x, p.y, p.z,
             car.transform().eulerAngles().y, model.parts.controller->forwardSpeedKmh() / 3.6f, o.targetSpeed, o.lateralError,
             o.headingError, o.input.throttle, o.input.brake, o.input.steer, model.parts.controller->currentGear(), o.wantGear, (size_t)0, pilot.route().points.size());
    }
    if (std::fabs(p.x - 13.0f) < 2.0f && std::fabs(p.z + 17.0f) < 2.0f && p.y > 1.5f) touched = true;
  }
  EXPECT_TRUE(touched);
  EXPECT_TRUE(pilot.finished()) << "after " << t << " s";
  EXPECT_LT(model.parts.controller->speedKmh(), 0.5f);
  // All four wheels inside the painted bay, nose out.
  for (auto* w : model.parts.wheels) {
    const glm::vec3 p = w->transform().position();
    EXPECT_NEAR(p.x, -3.5f, 1.45f);
    EXPECT_NEAR(p.z, 9.5f, 2.5f);
  }
  const float yaw = car.transform().eulerAngles().y;
  EXPECT_NEAR(yaw, 180.0f, 20.0f);
  EXPECT_EQ(pilot.replans(), 1) << "planned again on the way";
}

INSTANTIATE_TEST_SUITE_P(Cars, AutopilotDrive,
                         ::testing::Values(DriveCase{0, 1.0f}, DriveCase{1, 1.0f}, DriveCase{2, 1.0f},
                                           DriveCase{0, 0.92f}, DriveCase{1, 0.92f}, DriveCase{2, 0.92f}),
                         [](const auto& info) {
                           // Gives names such as car0 and car0_small; they must differ, as
                           // GoogleTest rejects duplicates.
                           return "car" + std::to_string(info.param.model) + (info.param.scale < 1 ? "_small" : "");
                         });

// A bay walled in all round: the autopilot never spins on plans that fail. It holds the car, tries
// again after growing pauses, and after a few tries hands the car back.
TEST(AutopilotNoWay, AWalledInBayEndsInAHandBackAfterAFewPlans) {
  engine::Engine e;
  const world::TestGroundLayout layout = world::buildTestGround(e);
  for (float s : {-1.0f, 1.0f}) {
    for (auto [size, at] : {std::pair{glm::vec3(12.0f, 2.0f, 0.4f), glm::vec3(0.0f, 1.0f, 6.0f * s)},
                            std::pair{glm::vec3(0.4f, 2.0f, 12.0f), glm::vec3(6.0f * s, 1.0f, 0.0f)}}) {
      auto& wall = e.createObject("Wall");
      wall.transform().setPosition(at + glm::vec3(-3.5f, 0.0f, 9.5f));
      wall.addComponent<engine::BoxCollider>(size);
    }
  }
  auto& car = e.createObject("My_Car");
  car.setTag("Player");
  car.transform().setPosition(layout.playerStart);
  const auto model = world::buildPlayerCar(car, 0);
  model.parts.controller->startEngine();
  for (int i = 0; i < 30; ++i) e.step(1.0 / 60.0);

  auto& pilot = car.addComponent<autopilot::Autopilot>();
  autopilot::Autopilot::Course course;
  course.goals = {bay({-3.5f, 9.5f}, 180.0f)};
  course.grid.floors = {0.0f, 2.0f};
  pilot.setCourse(course);
  std::string told;
  int toldTimes = 0;
  pilot.onGiveUp = [&](const std::string& why) {
    told = why;
    ++toldTimes;
  };
  ASSERT_TRUE(pilot.engage());
  double t = 0.0, handedBack = -1.0;
  for (; t < 20.0; t += 1.0 / 60.0) {
    e.step(1.0 / 60.0);
    if (handedBack < 0.0 && pilot.gaveUp()) handedBack = t;
  }
  EXPECT_TRUE(pilot.gaveUp());
  EXPECT_FALSE(pilot.engaged()) << "the player has the car again";
  EXPECT_EQ(toldTimes, 1);
  EXPECT_EQ(told, "bay: no way round the obstacles");
  EXPECT_EQ(pilot.replans(), autopilot::Autopilot::kMaxFailedPlans);
  // The pauses between the tries: 0.5, 1 and 2 s.
  EXPECT_GE(handedBack, 3.4);
  EXPECT_LT(handedBack, 5.0);
  EXPECT_LT(model.parts.controller->speedKmh(), 0.5f);
}

} // namespace

namespace {

// A traffic car standing still across the route, kept out of the grid as the course keeps its cars.
// With room beside it the autopilot waits a little, plans round it and parks without touching it
// (the look-ahead that grazes it on the way past is no reason to stop); standing in the only gap
// into a walled bay it has the car handed back after a bounded wait and a bounded number of plans.
class AutopilotTraffic : public ::testing::TestWithParam<bool> {};

class Touches : public engine::Behaviour {
public:
  int count = 0;
  void onCollisionEnter(const engine::ContactInfo& other) override {
    if (other.tag == "AICar") ++count;
  }
};

TEST_P(AutopilotTraffic, ACarThatNeverMovesIsDrivenRoundOrTheCarIsHandedBack) {
  const bool gapFilled = GetParam();
  engine::Engine e;
  const world::TestGroundLayout layout = world::buildTestGround(e);
  auto& car = e.createObject("My_Car");
  car.setTag("Player");
  car.transform().setPosition(layout.playerStart);
  const auto model = world::buildPlayerCar(car, 0);
  model.parts.controller->setSemiAutomaticGear(true);
  model.parts.controller->startEngine();
  for (int i = 0; i < 30; ++i) e.step(1.0 / 60.0);
  auto& touches = car.addComponent<Touches>();

  // Filled: the bay walled in all round but for a gap the traffic car stands in.
  if (gapFilled) {
    for (auto [size, at] : {std::pair{glm::vec3(12.0f, 2.0f, 0.4f), glm::vec3(-3.5f, 1.0f, 15.5f)},
                            std::pair{glm::vec3(0.4f, 2.0f, 12.0f), glm::vec3(2.5f, 1.0f, 9.5f)},
                            std::pair{glm::vec3(0.4f, 2.0f, 12.0f), glm::vec3(-9.5f, 1.0f, 9.5f)},
                            std::pair{glm::vec3(4.5f, 2.0f, 0.4f), glm::vec3(-7.25f, 1.0f, 3.5f)},
                            std::pair{glm::vec3(4.5f, 2.0f, 0.4f), glm::vec3(0.25f, 1.0f, 3.5f)}}) {
      auto& wall = e.createObject("Wall");
      wall.transform().setPosition(at);
      wall.addComponent<engine::BoxCollider>(size);
    }
  }
  auto& pilot = car.addComponent<autopilot::Autopilot>();
  autopilot::Autopilot::Course course;
  course.goals = {bay({-3.5f, 9.5f}, 0.0f)};
  course.grid.floors = {0.0f, 2.0f};
  course.grid.include = [](const engine::Collider& c) {
    const engine::RigidBody* b = c.attachedRigidBody();
    return !c.gameObject().compareTag("AICar") && (!b || b->isKinematic());
  };
  pilot.setCourse(course);
  // The traffic car stands across the way a third of the way along it, or in the gap.
  const autopilot::RoutePlan way = pilot.plan();
  ASSERT_TRUE(way.ok) << way.reason;
  const autopilot::Pose at = gapFilled ? autopilot::Pose{-3.5f, 3.5f, 0.0f} : way.points[way.points.size() / 3].rear;
  auto& traffic = e.createObject("Traffic");
  traffic.setTag("AICar");
  traffic.transform().setPosition({at.x, 0.8f, at.z});
  traffic.transform().setEulerAngles({0.0f, at.yaw / kDeg + 90.0f, 0.0f});
  traffic.addComponent<engine::BoxCollider>(glm::vec3(1.8f, 1.5f, 4.4f));
  traffic.addComponent<engine::RigidBody>(1200.0f).setKinematic(true);
  pilot.rebuildGrid();
  ASSERT_TRUE(pilot.engage());
  double t = 0.0;
  for (; t < 60.0 && !pilot.finished() && !pilot.gaveUp(); t += 1.0 / 60.0) e.step(1.0 / 60.0);
  EXPECT_EQ(touches.count, 0) << "touched the traffic car";
  if (gapFilled) {
    // Waiting on behind it, a plan round it every 3 s, and no "no way from here" while it waits.
    EXPECT_TRUE(pilot.gaveUp()) << "after " << t << " s";
    EXPECT_EQ(pilot.lastFailure(), "traffic in the way does not move");
    EXPECT_LE(t, autopilot::Autopilot::kMaxTrafficWait + 10.0) << "waited too long";
    EXPECT_LE(pilot.replans(), static_cast<int>(autopilot::Autopilot::kMaxTrafficWait / 3.0f) + 2);
  } else {
    EXPECT_TRUE(pilot.finished()) << "after " << t << " s: " << pilot.lastFailure();
    EXPECT_LE(pilot.replans(), 3) << "stopped again beside the car it had planned round";
  }
}

INSTANTIATE_TEST_SUITE_P(Ways, AutopilotTraffic, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "GapFilled" : "RoomBeside"; });

} // namespace
