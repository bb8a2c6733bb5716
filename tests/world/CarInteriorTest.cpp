// The in-car view: each car's own eye inside its own cabin, the cabin shown
// (and the solid body hidden) only while the in-car camera is on, a wheel
// that turns with the steering and a display that reads the speed and gear.
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "vehicle/VehicleController.h"
#include "vehicle/controls/InCarCamera.h"
#include "world/CarInterior.h"
#include "world/CarModels.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(CarInterior, EachCarHasItsOwnEyeInsideItsCabin) {
  // A set drops duplicates, so its size matches the model count at the end only if no two cars
  // share an eye position.
  std::set<std::tuple<float, float, float>> eyes;
  for (int m = 0; m < world::kPlayerCarModels; ++m) {
    const world::CabinShape c = world::cabinShape(m);
    const glm::vec3 e = world::driverEye(m);
    eyes.insert({e.x, e.y, e.z});
    EXPECT_LT(e.x, -0.2f) << m << ": in the driver's (left) seat";
    // Left is negative x, so half the cabin width, negated, is the left side the eye must stay
    // inside.
    EXPECT_GT(e.x, -c.cabinWidth / 2) << m;
    EXPECT_GT(e.y, c.belt + 0.15f) << m << ": over the door tops";
    EXPECT_LT(e.y, c.roof - 0.1f) << m << ": a hand under the roof";
    EXPECT_LT(e.z, c.screenTopZ - 0.4f) << m << ": well behind the windscreen";
  }
  EXPECT_EQ(eyes.size(), static_cast<size_t>(world::kPlayerCarModels));
}

struct Cabin : ::testing::Test {
  engine::Engine e;
  engine::GameObject* car = nullptr;
  vehicle::VehicleController* controller = nullptr;
  world::CarInterior* interior = nullptr;
  engine::Camera* eye = nullptr;

  void SetUp() override {
    auto& ground = e.createObject("Ground");
    // The box is 1 m thick and centred at -0.5, which puts its top at y = 0, just under the car's
    // start height of 0.05.
    ground.transform().setPosition({0, -0.5f, 0});
    ground.addComponent<engine::BoxCollider>(glm::vec3(100, 1, 100));
    car = &e.createObject("My_Car");
    car->transform().setPosition({0, 0.05f, 0});
    controller = world::buildPlayerCar(*car, 1).parts.controller;
    controller->startEngine();
    controller->setSemiAutomaticGear(true);
    // The eye must come from the same model (1) as the car built above. The camera is left off
    // here; each test turns it on itself.
    eye = &vehicle::addInCarCamera(*car, world::driverEye(1));
    interior = car->getComponent<world::CarInterior>();
    // Half a second for the car to settle on its wheels before a test reads its speed or gear.
    frames(30);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) e.step(1.0 / 60.0);
  }
  // Reads the cabin root's own active flag, so it tells whether the cabin itself is switched on.
  bool cabinShown() { return car->transform().find(world::CarInterior::kRootName)->gameObject().activeSelf(); }
};

TEST_F(Cabin, ShownOnlyWhileTheInCarCameraIsOn) {
  ASSERT_NE(interior, nullptr);
  EXPECT_FALSE(cabinShown());
  EXPECT_TRUE(car->getComponent<engine::MeshRenderer>()->enabled()) << "the car as seen from outside";
  eye->setEnabled(true);
  // The cabin follows the camera during a step, so one frame has to run between the switch and the
  // checks.
  frames(1);
  EXPECT_TRUE(interior->showing());
  EXPECT_TRUE(cabinShown());
  EXPECT_FALSE(car->getComponent<engine::MeshRenderer>()->enabled()) << "no solid roof or dark glass in the way";
  eye->setEnabled(false);
  frames(1);
  EXPECT_FALSE(cabinShown());
  EXPECT_TRUE(car->getComponent<engine::MeshRenderer>()->enabled());
}

TEST_F(Cabin, TheWheelTurnsWithTheSteeringAndTheDisplayReadsSpeedAndGear) {
  eye->setEnabled(true);
  frames(1);
  EXPECT_EQ(interior->display(), "0 D");
  // Half throttle, no brake, full right steering. The override stays in force through the
  // following frames until the next one replaces it.
  controller->setInputOverride(vehicle::DriverInput{0.5f, 0, 1, false});
  frames(120);
  EXPECT_GT(interior->wheelDegrees(), 300.0f) << "full right lock turns the wheel well over a turn, clockwise";
  // Rounded to the nearest whole number, as the display must do: 7.6 km/h has to read "8 D".
  const int kmh = static_cast<int>(std::lround(controller->forwardSpeedKmh()));
  // Makes sure the car really moved; otherwise a display stuck at 0 would pass the next check.
  EXPECT_GT(kmh, 3);
  EXPECT_EQ(interior->display(), std::to_string(kmh) + " D");
  // Full brake with full left lock: one run turns the wheel the other way and stops the car, ready
  // for the shift to reverse.
  controller->setInputOverride(vehicle::DriverInput{0, 1, -1, false});
  frames(120);
  EXPECT_LT(interior->wheelDegrees(), -300.0f);
  // The brake is still held by the override, so the speed stays at 0 and the gear letter alone
  // changes.
  controller->shiftTo(-1);
  frames(30);
  EXPECT_EQ(interior->display(), "0 R");
}

} // namespace
