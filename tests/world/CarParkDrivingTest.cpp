// Cars in the car park as the game loads it: every level's car, put on its
// start spot by the level's set-up, stands on four wheels on its floor and
// holds still; every car climbs every ramp from a standstill and holds on it
// braked, both ways.
#include "app/GameSetup.h"
#include "engine/core/Engine.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/store/PreferenceStore.h"
#include "flow/LevelCatalogue.h"
#include "vehicle/VehicleController.h"
#include "world/CarParkLayout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using namespace world::carpark;

struct Course {
  std::unique_ptr<engine::Engine> e = std::make_unique<engine::Engine>();
  engine::GameObject* car = nullptr;
  vehicle::VehicleController* controller = nullptr;

  Course(int mode, int level, int model) {
    app::registerGame(*e);
    e->prefs().setInt("Mode", mode);
    e->prefs().setInt("Level", level);
    e->prefs().setInt("SubMode", 1);
    e->prefs().setInt("My_Car", model);
    e->loadSceneNow("ParkingCity");
    car = e->find("My_Car");
    if (car) controller = car->getComponent<vehicle::VehicleController>();
  }
  void seconds(float s) {
    for (int i = 0; i < static_cast<int>(s * 60.0f + 0.5f); ++i) e->step(1.0 / 60.0);
  }
  void drive(float throttle, float brake) { controller->setInputOverride(vehicle::DriverInput{throttle, brake, 0.0f, false}); }
  glm::vec3 at() const { return car->transform().position(); }
  /// Drives until `arrived` (then brakes to a stop) or the time runs out.
  template <typename F> void driveUntil(float throttle, F arrived, float maxSeconds) {
    drive(throttle, 0.0f);
    for (int i = 0; i < static_cast<int>(maxSeconds * 60.0f) && !arrived(at()); ++i) e->step(1.0 / 60.0);
    drive(0.0f, 1.0f);
    seconds(2.0f);
  }
  int grounded() const {
    int n = 0;
    for (const auto* w : controller->wheels()) n += w && w->isGrounded() ? 1 : 0;
    return n;
  }
  void placeOnRamp(int ramp, float x, float z, float yaw) {
    auto* body = car->getComponent<engine::RigidBody>();
    body->setPose({x, rampHeight(ramp, x) + 0.25f, z}, engine::Transform::quatFromEuler({0.0f, yaw, 0.0f}));
    body->setVelocity(glm::vec3(0.0f));
    body->setAngularVelocity(glm::vec3(0.0f));
  }
};

TEST(CarParkDriving, EveryLevelsCarSettlesOnItsFloorAndHoldsStill) {
  for (int mode = 1; mode <= 3; ++mode)
    for (int level = 1; level <= 10; ++level) {
      SCOPED_TRACE(testing::Message() << "mode " << mode << " level " << level);
      const auto row = flow::levelRow(mode, level);
      ASSERT_TRUE(row.has_value());
      Course c(mode, level, row->car);
      ASSERT_NE(c.controller, nullptr);
      c.seconds(1.0f);
      const int floor = nearestFloor(c.at().y);
      EXPECT_NEAR(c.at().y, kFloorHeight[floor], 0.05f) << "on its floor";
      EXPECT_EQ(c.grounded(), 4);
      EXPECT_GT(c.car->transform().up().y, 0.99f);
      const glm::vec3 settled = c.at();
      c.seconds(5.0f);
      EXPECT_LT(glm::length(c.at() - settled), 0.02f) << "moved from where it settled";
      EXPECT_EQ(c.grounded(), 4);
    }
}

// Each car on each ramp: braked on the slope it holds without creeping, then from that standstill it
// climbs to the floor above; turned round, it holds braked facing down and rolls down to the floor below.
TEST(CarParkDriving, EveryCarClimbsEveryRampFromAStandstillAndHoldsOnItBraked) {
  const Rect& s = kRampStrip;
  const float upLane = (s.z0 + s.centerZ()) / 2, downLane = (s.z1 + s.centerZ()) / 2;
  for (int model = 0; model < 3; ++model)
    for (int ramp = 0; ramp < static_cast<int>(kRamps.size()); ++ramp) {
      SCOPED_TRACE(testing::Message() << "car " << model << " ramp " << ramp);
      Course c(2, 1, model); // a level starting on another floor: the ramps are free
      ASSERT_NE(c.controller, nullptr);
      c.seconds(0.5f);

      // Up: braked a third of the way up.
      c.placeOnRamp(ramp, s.x0 + (s.x1 - s.x0) / 3, upLane, kRamps[ramp].climbHeading);
      c.drive(0.0f, 1.0f);
      c.seconds(2.0f);
      const glm::vec3 held = c.at();
      EXPECT_EQ(c.grounded(), 4);
      c.seconds(5.0f);
      EXPECT_LT(glm::length(c.at() - held), 0.01f) << "crept up the ramp braked";
      c.driveUntil(0.8f, [&](glm::vec3 p) { return p.x > s.x1 + 3.0f; }, 15.0f);
      EXPECT_GT(c.at().x, s.x1 + 2.0f) << "did not reach the top";
      EXPECT_NEAR(c.at().y, kFloorHeight[kRamps[ramp].toFloor], 0.1f);

      // Down: braked two thirds of the way up, facing down, then let roll on a light throttle.
      c.placeOnRamp(ramp, s.x0 + 2 * (s.x1 - s.x0) / 3, downLane, kRamps[ramp].climbHeading + 180.0f);
      c.drive(0.0f, 1.0f);
      c.seconds(2.0f);
      const glm::vec3 heldDown = c.at();
      c.seconds(5.0f);
      EXPECT_LT(glm::length(c.at() - heldDown), 0.01f) << "crept down the ramp braked";
      c.driveUntil(0.3f, [&](glm::vec3 p) { return p.x < s.x0 - 3.0f; }, 15.0f);
      EXPECT_LT(c.at().x, s.x0 - 2.0f) << "did not reach the bottom";
      EXPECT_NEAR(c.at().y, kFloorHeight[kRamps[ramp].fromFloor], 0.1f);
    }
}

} // namespace
